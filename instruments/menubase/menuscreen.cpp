/*
 * Builds the widgets of a menu page and supplies default answers for the main buttons. A page is
 * built in order: createMainAndDetailContent empties the content panel and lays out the main and
 * detail columns, the add methods put fields into the main column, and finishContent closes the
 * columns and lays out the window. Most add methods hand a small factory to addEditorField, which
 * gives it the parent to build in. The pointers to columns, subtitles and the current row refer to
 * widgets that the panel owns, so they are reset whenever this page empties the panel.
 */
#include "menuscreen.h"

#include "application/debug.h"
#include "client/ovlibmode.h"
#include "config/channelmode/channelcombination.h"
#include "datamodel/attribute.h"
#include "datamodel/boolattribute.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "menubase/activefieldmenu.h"
#include "menubase/activefieldsmenu.h"
#include "menubase/attributeidentifiercoloredit.h"
#include "menubase/attributeinstrumentcoloredit.h"
#include "menubase/booleditmenu.h"
#include "menubase/boolonoffmenu.h"
#include "menubase/colorfieldmenu.h"
#include "menubase/colorfieldsmenu.h"
#include "menubase/colorsmenu.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/intlistmenu.h"
#include "menubase/intmenuitem.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"
#include "menubase/numbereditmenu.h"
#include "menubase/numbersliderinfo.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/stringattributeedit.h"
#include "menubase/stringlistmenu.h"
#include "menubase/subtitle.h"
#include "menubase/textmenuitem.h"
#include "menubase/verticallayout.h"
#include "menubase/verticalline.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int PageBorder = 6;
constexpr int SeparatorWidth = 2;
// Choice buttons per row of a switch's and a compact field's choices.
constexpr int CompactChoicesPerRow = 2;

} // namespace

MenuScreen::MenuScreen()
{
    TRACE_FUNCTION();
}

// The widgets belong to the content panel; only the radio list is the page's.
MenuScreen::~MenuScreen()
{
    TRACE_FUNCTION();
}

MenuScreen* MenuScreen::boundToPreset(MenuScreen* page)
{
    TRACE_FUNCTION();
    // The page is returned so that the call can be wrapped around its creation. A null page passes
    // through unmarked.
    if (page)
        page->setBoundToPreset(true);
    return page;
}

QString MenuScreen::getAttributeHelpName(Attribute* attribute)
{
    TRACE_FUNCTION();
    return attribute ? attribute->getName() : QString();
}

QString MenuScreen::getHelpPath()
{
    TRACE_FUNCTION();
    // The name is returned as it is, with no folder or language put in front of it.
    return getHelpName();
}

void MenuScreen::createMainSubtitle(Widget* parent)
{
    TRACE_FUNCTION();
    mainSubtitle = new Subtitle(parent, QString());
}

bool MenuScreen::isPageValid()
{
    TRACE_FUNCTION();
    // updateMainButtons shows Back by this answer, so a page that returns false keeps its Back
    // button hidden.
    return true;
}

bool MenuScreen::onBack()
{
    TRACE_FUNCTION();
    return true;
}

bool MenuScreen::onSave()
{
    TRACE_FUNCTION();
    return true;
}

bool MenuScreen::onCancel()
{
    TRACE_FUNCTION();
    return true;
}

QString MenuScreen::getCancelButtonName()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("Menu", "Cancel");
}

QString MenuScreen::getSaveButtonName()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("Menu", "Save");
}

QString MenuScreen::getBackButtonName()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("Menu", "Back");
}

void MenuScreen::updateMainButtons()
{
    TRACE_FUNCTION();
    // Back stands for all four buttons here: the others are used below without a test, so the
    // frame must have created them together.
    if (!g_menuFrame || !g_menuFrame->getBackButton())
        return;
    const bool valid = isPageValid();
    g_menuFrame->getBackButton()->setVisible(valid);
    // The main menu does not report its Back state. While no main menu test is registered
    // isMainMenu is false, so then the main menu reports it as well.
    if (!MenuPages::isMainMenu(this))
        OvLibMode::emitBackButton(valid);
    // Back depends on this page alone, while Save asks the frame about all pages. Save can
    // therefore be hidden while Back is shown.
    g_menuFrame->getSaveButton()->setVisible(g_menuFrame->isAllPageValid());
    g_menuFrame->getHelpButton()->setVisible(true);
    g_menuFrame->getCancelButton()->setVisible(true);
    // A page that held them back while it worked may have gone without giving them back.
    g_menuFrame->getBackButton()->setEnabled(true);
    g_menuFrame->getHelpButton()->setEnabled(true);
}

void MenuScreen::createMainAndDetailContent(bool withSeparator)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return;
    // clearContentPanel uses the frame and its window without testing them, so the test above has
    // to come first.
    Group* panel = clearContentPanel();
    // Read once, so that the panel's layout and the separator agree. Upright, the detail column
    // goes below the main column; otherwise it goes beside it.
    const bool portrait = MenuFrame::isPortrait();
    if (portrait)
        panel->setLayout(new VerticalLayout(PageBorder, PageBorder, PageBorder, PageBorder));
    else
        panel->setLayout(new HorizontalLayout(PageBorder, PageBorder, PageBorder, PageBorder));

    Group* mainColumn = new Group(panel, new VerticalLayout(0, 0, 0, 0));
    // Widgets are created in the order in which they are to appear: the subtitle above its
    // content, and the separator between the two columns. Moving one of these lines moves the
    // widget on the screen.
    createMainSubtitle(mainColumn);
    mainContent = new Group(mainColumn, new VerticalLayout(PageBorder, PageBorder, PageBorder, PageBorder));
    // Upright, the columns are stacked and a vertical line has nothing to separate.
    if (withSeparator && !portrait)
        new VerticalLine(panel, SeparatorWidth);
    Group* detailColumn = new Group(panel, new VerticalLayout(0, 0, 0, 0));
    detailSubtitle = new Subtitle(detailColumn, QString());
    detailContent = new DetailContentWidget(detailColumn);
    detailContent->setLayout(new VerticalLayout(PageBorder, PageBorder, PageBorder, PageBorder));
}

void MenuScreen::setMainSubtitle(const QString& text)
{
    TRACE_FUNCTION();
    // Text set before the columns exist, or after the pointers were reset, is dropped and not kept
    // for later, so a page sets its subtitles after createMainAndDetailContent. The same holds for
    // the detail subtitle.
    if (mainSubtitle)
        mainSubtitle->setText(text);
}

void MenuScreen::setDetailSubtitle(const QString& text)
{
    TRACE_FUNCTION();
    if (detailSubtitle)
        detailSubtitle->setText(text);
}

void MenuScreen::newRow()
{
    TRACE_FUNCTION();
    if (!mainContent)
        return;
    auto* row = new Group(mainContent);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    // Only the target for later compact fields moves. The previous row stays in the main content
    // with the fields it has.
    currentRow = row;
}

void MenuScreen::startLocalToolbarAdd()
{
    TRACE_FUNCTION();
    // Replacing the list starts a new radio group, so buttons added from now on are grouped apart
    // from those added before.
    localToolbarList = std::make_shared<RadioButtonList>();
}

void MenuScreen::addLocalToolbarListButton(MenuButton* button)
{
    TRACE_FUNCTION();
    // The list is made on first use, so a page may add fields without calling
    // startLocalToolbarAdd. Toolbar tabs and field buttons both come through here and share one
    // group unless startLocalToolbarAdd is called between them.
    if (!localToolbarList)
        startLocalToolbarAdd();
    localToolbarList->addButton(button);
}

void MenuScreen::finishContent()
{
    TRACE_FUNCTION();
    // The spacers take up the spare height below the last widget, so they must be added last: a
    // field added afterwards would end up beneath the spacer.
    if (mainContent)
        new ExpandingSpacer(mainContent);
    if (detailContent)
        new ExpandingSpacer(detailContent);
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return;
    // The layout comes before the repaint so that the widgets are painted at their final places.
    g_menuFrame->getMenuWindow()->doLayout();
    g_menuFrame->getMenuWindow()->repaint();
}

void MenuScreen::showThis()
{
    TRACE_FUNCTION();
    // The re-show comes from the event queue and not from within this call. A handler of one of
    // the page's own buttons may therefore call this, although the rebuild deletes that button.
    if (g_menuFrame)
        g_menuFrame->postShowThis(this);
}

// Has to run whenever the panel's widgets are deleted, since these pointers own nothing and would
// be left dangling. Dropping the radio list as well makes the next build start with an empty
// group.
void MenuScreen::clearContentPointers()
{
    TRACE_FUNCTION();
    mainContent = nullptr;
    mainSubtitle = nullptr;
    detailContent = nullptr;
    detailSubtitle = nullptr;
    currentRow = nullptr;
    localToolbarList.reset();
}

// The caller must have made sure that the frame and its window exist. Afterwards the panel is
// empty and has whatever layout it had before, so the caller sets a new one.
Group* MenuScreen::clearContentPanel()
{
    TRACE_FUNCTION();
    Group* panel = g_menuFrame->getMenuWindow()->getContentPanel();
    panel->removeAllChildren();
    clearContentPointers();
    return panel;
}

QString MenuScreen::getButtonsMenuName()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("MenuScreen", "Keys");
}

MenuButton* MenuScreen::addLocalToolbarTab(const QString& text, const EventPtr& event, bool selected)
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return nullptr;
    MenuButton* button = g_menuFrame->createLocalToolbarButton();
    if (!button)
        return nullptr;
    button->setVisible(true);
    button->setText(text);
    // The button joins the radio list before it is selected, so that the list already knows it
    // when the selection changes.
    addLocalToolbarListButton(button);
    button->addEvent(event);
    if (selected)
        button->setSelected(true);
    return button;
}

Widget* MenuScreen::getFieldParent(bool compact)
{
    TRACE_FUNCTION();
    if (!mainContent) {
        // Reached when a field is added before createMainAndDetailContent or after the pointers
        // were reset. Null tells the caller to leave the field out.
        std::printf("warning: MenuScreen::getFieldParent: the page has no main content\n");
        return nullptr;
    }
    // A full-width request leaves currentRow as it is, so the next compact request gets the same
    // row again unless newRow is called in between.
    if (!compact)
        return mainContent;
    // The first compact field opens a row by itself. newRow cannot fail here, because the main
    // content was tested above.
    if (!currentRow)
        newRow();
    return currentRow;
}

MenuButton* MenuScreen::addFieldButton(MenuButton* button)
{
    TRACE_FUNCTION();
    if (!button)
        return nullptr;
    button->setMenuFocusDeselectable(true);
    // Field buttons join the same list as the toolbar tabs, which makes them radio buttons of one
    // group.
    addLocalToolbarListButton(button);
    return button;
}

MenuButton* MenuScreen::initChoiceField(MenuItemList* editor, Attribute* attribute, bool compact)
{
    TRACE_FUNCTION();
    // Focus is compared by address, so the page opens the field of that very attribute object, not
    // of one with an equal name or value. A full-width field gets a row label; a compact one does
    // not and carries the label inside its button. The editor arrives as a raw pointer and belongs
    // to its field button once init has run.
    return editor->init(focus == attribute, !compact);
}

MenuButton* MenuScreen::addField(BoolAttribute* attribute, const QString& onText, const QString& offText)
{
    TRACE_FUNCTION();
    return addBoolField(attribute, onText, offText, false);
}

MenuButton* MenuScreen::addCompactFieldRow(BoolAttribute* attribute, const QString& onText, const QString& offText)
{
    TRACE_FUNCTION();
    return addBoolField(attribute, onText, offText, true);
}

MenuButton* MenuScreen::addBoolField(BoolAttribute* attribute, const QString& onText, const QString& offText,
                                     bool compact)
{
    TRACE_FUNCTION();
    // The factory captures the arguments by reference, here and in the methods below, so
    // addEditorField must run it before it returns and must not keep it.
    return addEditorField(compact, [&](Widget* parent) {
        // The flag after the attribute asks for a rebuild, so a write to a switch shows the page
        // again and fields that depend on the switch are built from its new value.
        return initChoiceField(new BoolOnOffMenu(parent, detailContent, attribute->getLabel(), onText, offText, this,
                                                 attribute, true, CompactChoicesPerRow, compact),
                               attribute, compact);
    });
}

MenuButton* MenuScreen::addField(StringAttribute* attribute, const QStringList& values, bool rebuildOnChange,
                                 int itemsPerRow)
{
    TRACE_FUNCTION();
    return addStringListField(attribute, values, rebuildOnChange, itemsPerRow, false, false);
}

MenuButton* MenuScreen::addScaleField(StringAttribute* attribute, const QStringList& scaleNames, bool rebuildOnChange,
                                      int itemsPerRow)
{
    TRACE_FUNCTION();
    return addStringListField(attribute, scaleNames, rebuildOnChange, itemsPerRow, false, true);
}

MenuButton* MenuScreen::addCompactFieldRow(StringAttribute* attribute, const QStringList& values, bool rebuildOnChange)
{
    TRACE_FUNCTION();
    return addStringListField(attribute, values, rebuildOnChange, CompactChoicesPerRow, true, false);
}

MenuButton* MenuScreen::addCompactScaleFieldRow(StringAttribute* attribute, const QStringList& scaleNames,
                                                bool rebuildOnChange)
{
    TRACE_FUNCTION();
    return addStringListField(attribute, scaleNames, rebuildOnChange, CompactChoicesPerRow, true, true);
}

// Common end of four public methods, told apart by the last two flags: addField passes false and
// false, addScaleField false and true, addCompactFieldRow true and false, addCompactScaleFieldRow
// true and true. The compact ones fix the choices per row at two, while the full-width ones leave
// that to the caller.
MenuButton* MenuScreen::addStringListField(StringAttribute* attribute, const QStringList& values, bool rebuildOnChange,
                                           int itemsPerRow, bool compact, bool showScaleNames)
{
    TRACE_FUNCTION();
    return addEditorField(compact, [&](Widget* parent) {
        return initChoiceField(new StringListMenu(parent, detailContent, attribute->getLabel(), values, this,
                                                  attribute, rebuildOnChange, itemsPerRow, compact, showScaleNames),
                               attribute, compact);
    });
}

MenuButton* MenuScreen::addCompactFieldRow(AudioGroup* group, NumericAttribute<int>* attribute,
                                           const std::vector<ChannelCombination>& combinations)
{
    TRACE_FUNCTION();
    // This field exists in compact form only, and writing a combination does not rebuild the page.
    return addEditorField(true, [&](Widget* parent) {
        return initChoiceField(new IntListMenu(group, parent, detailContent, attribute->getLabel(), combinations, this,
                                               attribute, false, CompactChoicesPerRow, true),
                               attribute, true);
    });
}

MenuButton* MenuScreen::addField(StringAttribute* attribute, Keyboard::Type type)
{
    TRACE_FUNCTION();
    return addTextField(attribute, type, false);
}

MenuButton* MenuScreen::addCompactFieldRow(StringAttribute* attribute, Keyboard::Type type)
{
    TRACE_FUNCTION();
    return addTextField(attribute, type, true);
}

MenuButton* MenuScreen::addIpField(StringAttribute* attribute)
{
    TRACE_FUNCTION();
    return addField(attribute, Keyboard::TypeIpAddress);
}

MenuButton* MenuScreen::addTextField(StringAttribute* attribute, Keyboard::Type type, bool compact)
{
    TRACE_FUNCTION();
    // A text field is given the page but no detail content, unlike the list and number fields,
    // which show their editor there.
    return addEditorField(compact, [&](Widget* parent) {
        return (new TextMenuItem(this, parent, attribute, type, compact))->init();
    });
}

MenuButton* MenuScreen::addNumericField(NumericAttribute<int>* attribute, bool zeroPadded)
{
    TRACE_FUNCTION();
    // The value is typed in with the digits keyboard type. addField for the same attribute type
    // opens a number editor in the detail content instead.
    return addEditorField(false, [&](Widget* parent) {
        return (new IntMenuItem(this, parent, attribute, Keyboard::TypeDigits, false, zeroPadded))->init();
    });
}

MenuButton* MenuScreen::addField(NumericAttribute<int>* attribute)
{
    TRACE_FUNCTION();
    return addIntNumberField(attribute, false, false);
}

MenuButton* MenuScreen::addCompactFieldRow(NumericAttribute<int>* attribute, bool rebuildOnChange)
{
    TRACE_FUNCTION();
    return addIntNumberField(attribute, true, rebuildOnChange);
}

MenuButton* MenuScreen::addIntNumberField(NumericAttribute<int>* attribute, bool compact, bool rebuildOnChange)
{
    TRACE_FUNCTION();
    // Whole numbers move in steps of 1 with the number visible. The last argument is a fixed
    // false, where the float version asks the attribute whether it may be off.
    const NumberSliderInfo info = createNumberSliderInfo<int>(attribute, 1.0f, true, false);
    return addEditorField(compact, [&](Widget* parent) {
        // The local pointer ends with the factory, so the editor lives on only through the share
        // of it that init hands out. That is why it is created with make_shared and not on the
        // stack.
        auto editor = std::make_shared<NumberEditMenu<int>>(parent, detailContent, info, this, attribute, compact,
                                                            true, rebuildOnChange);
        return editor->init(focus == attribute, !compact);
    });
}

MenuButton* MenuScreen::addField(NumericAttribute<float>* attribute, float step, bool numberVisible)
{
    TRACE_FUNCTION();
    // A full-width field always shows its value, and numberVisible affects the slider alone. With
    // numberVisible false the slider's number is hidden while the value is still shown.
    return addFloatNumberField(attribute, step, numberVisible, false, true);
}

MenuButton* MenuScreen::addCompactFieldRow(NumericAttribute<float>* attribute, float step, bool showValue)
{
    TRACE_FUNCTION();
    // One flag serves both places here: with showValue false, neither the slider's number nor the
    // field's value is shown.
    return addFloatNumberField(attribute, step, showValue, true, showValue);
}

MenuButton* MenuScreen::addFloatNumberField(NumericAttribute<float>* attribute, float step, bool numberVisible,
                                            bool compact, bool showValue)
{
    TRACE_FUNCTION();
    const NumberSliderInfo info =
        createNumberSliderInfo<float>(attribute, step, numberVisible, attribute->isOffAllowed());
    return addEditorField(compact, [&](Widget* parent) {
        // The last argument is the rebuild flag. It is fixed at false, so a write to a float field
        // does not show the page again.
        auto editor = std::make_shared<NumberEditMenu<float>>(parent, detailContent, info, this, attribute, compact,
                                                              showValue, false);
        return editor->init(focus == attribute, !compact);
    });
}

MenuButton* MenuScreen::addField(IdentifierColorAttribute* attribute)
{
    TRACE_FUNCTION();
    return addEditorField(false, [&](Widget* parent) {
        auto editor = std::make_shared<AttributeIdentifierColorEdit>(parent, detailContent, this, attribute);
        return editor->init(focus == attribute);
    });
}

MenuButton* MenuScreen::addField(InstrumentColorAttribute* attribute)
{
    TRACE_FUNCTION();
    return addEditorField(false, [&](Widget* parent) {
        auto editor = std::make_shared<AttributeInstrumentColorEdit>(parent, detailContent, this, attribute);
        return editor->init(focus == attribute);
    });
}

MenuButton* MenuScreen::addColorsButtonRow(const std::vector<InstrumentColorAttribute*>& colors, const QString& title,
                                           const QString& label)
{
    TRACE_FUNCTION();
    // Several settings share this one button, so the field counts as focused when the page's focus
    // is any of them: with three colours and the focus on the second, the row opens. Testing focus
    // first keeps a page without a focus from matching a null entry.
    const bool focused = focus && std::find(colors.begin(), colors.end(), focus) != colors.end();
    return addEditorField(true, [&](Widget* parent) {
        auto editor = std::make_shared<ColorsMenu>(title, label, parent, detailContent, colors, this);
        return editor->init(focused);
    });
}

MenuButton* MenuScreen::addActiveField(DataAttribute<BarConfig>* barConfig, const QString& label, BarConfig* limit)
{
    TRACE_FUNCTION();
    return addActiveBarsField(barConfig, label, limit, false);
}

MenuButton* MenuScreen::addCompactActiveFieldRow(DataAttribute<BarConfig>* barConfig, const QString& label,
                                                 BarConfig* limit)
{
    TRACE_FUNCTION();
    return addActiveBarsField(barConfig, label, limit, true);
}

MenuButton* MenuScreen::addActiveBarsField(DataAttribute<BarConfig>* barConfig, const QString& label,
                                           BarConfig* limit, bool compact)
{
    TRACE_FUNCTION();
    // The compact flag is used twice: it picks the current row or the main content as parent, and
    // it tells the editor which form to take.
    return addEditorField(compact, [&](Widget* parent) {
        return (new ActiveFieldMenu(parent, label, barConfig, limit, this, compact))->init();
    });
}

MenuButton* MenuScreen::addCompactActiveFieldRow(std::vector<FieldAttribute*>* fields, const QString& label,
                                                 bool exclusive)
{
    TRACE_FUNCTION();
    return addActiveFieldsRow(fields, label, exclusive, true);
}

MenuButton* MenuScreen::addActiveFieldRow(std::vector<FieldAttribute*>* fields, const QString& label, bool exclusive)
{
    TRACE_FUNCTION();
    return addActiveFieldsRow(fields, label, exclusive, false);
}

MenuButton* MenuScreen::addActiveFieldsRow(std::vector<FieldAttribute*>* fields, const QString& label, bool exclusive,
                                           bool compact)
{
    TRACE_FUNCTION();
    // The field goes into the current row in both forms, hence the fixed true. The compact flag
    // reaches the editor only, so addActiveFieldRow shares a row with compact fields as well.
    return addEditorField(true, [&](Widget* parent) {
        return (new ActiveFieldsMenu(parent, label, fields, this, exclusive, compact))->init();
    });
}

MenuButton* MenuScreen::addCompactActiveFieldRow(std::vector<ColorFieldAttribute>* fields, const QString& label)
{
    TRACE_FUNCTION();
    return addColorFieldsRow(fields, label, true);
}

MenuButton* MenuScreen::addActiveFieldRow(std::vector<ColorFieldAttribute>* fields, const QString& label)
{
    TRACE_FUNCTION();
    return addColorFieldsRow(fields, label, false);
}

MenuButton* MenuScreen::addColorFieldsRow(std::vector<ColorFieldAttribute>* fields, const QString& label,
                                          bool compact)
{
    TRACE_FUNCTION();
    // As with the active fields, both forms sit in the current row and compact changes the editor
    // alone.
    return addEditorField(true, [&](Widget* parent) {
        return (new ColorFieldsMenu(parent, label, fields, this, compact))->init();
    });
}

MenuButton* MenuScreen::addColorField(DataAttribute<BarConfig>* barConfig)
{
    TRACE_FUNCTION();
    return addBarColorField(barConfig, false);
}

MenuButton* MenuScreen::addCompactColorFieldRow(DataAttribute<BarConfig>* barConfig)
{
    TRACE_FUNCTION();
    return addBarColorField(barConfig, true);
}

MenuButton* MenuScreen::addBarColorField(DataAttribute<BarConfig>* barConfig, bool compact)
{
    TRACE_FUNCTION();
    // Unlike the row of colour fields above, the full-width form takes the main content as its
    // parent and not the current row.
    return addEditorField(compact, [&](Widget* parent) {
        return (new ColorFieldMenu(parent, barConfig, this, compact))->init();
    });
}

MenuButton* MenuScreen::addInfoButton(const QString& label, const QString& text)
{
    TRACE_FUNCTION();
    Widget* parent = getFieldParent(false);
    if (!parent)
        return nullptr;
    MenuButton* button = (new LabeledButton(label, text, parent))->getButton();
    button->setMenuFocusDeselectable(true);
    // The button only displays its text. It bypasses addFieldButton, so it is not part of the
    // radio group and cannot take the selection from a real field.
    button->setEnabled(false);
    return button;
}

void MenuScreen::addEmptyCompactFieldRow()
{
    TRACE_FUNCTION();
    // The spacer takes the place of a field, so that the other fields in the row do not spread
    // over the gap. If no row is open yet, one is started.
    if (Widget* parent = getFieldParent(true))
        new ExpandingSpacer(parent);
}

void MenuScreen::addShortField(BoolAttribute* attribute, Widget* parent)
{
    TRACE_FUNCTION();
    // The caller chooses the parent, so a short switch can sit in any widget, and a null parent
    // adds nothing. No button is returned and the switch does not join the page's radio list here.
    if (parent)
        (new BoolEditMenu(parent, this, attribute))->init();
}

void MenuScreen::addShortField(StringAttribute* attribute, const QStringList& values)
{
    TRACE_FUNCTION();
    // Unlike the short switch, this one takes no parent from the caller and goes straight into the
    // main content. Without main content a warning is printed and nothing is added.
    if (Widget* parent = getFieldParent(false))
        (new StringAttributeEdit(parent, attribute->getLabel(), this, attribute, values))->init();
}
