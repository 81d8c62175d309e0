#pragma once

#include "datamodel/dataattribute.h"
#include "datamodel/enumattribute.h"
#include "instrument/colorfieldattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/event.h"
#include "menubase/keyboard.h"
#include "menubase/menubutton.h"
#include "utility/enumitem.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Attribute;
class AudioGroup;
class BarConfig;
class BoolAttribute;
class ChannelCombination;
class FieldAttribute;
class Group;
class IdentifierColorAttribute;
class InstrumentColorAttribute;
class MenuItemList;
class RadioButtonList;
class StringAttribute;
class Subtitle;
class Widget;
template <typename T>
class NumericAttribute;

// One page of the menu. A page is not a widget: it builds its widgets into the menu
// frame's content panel each time it is shown, and the panel owns them. The frame's
// history owns the page.
class MenuScreen
{
public:
    MenuScreen();
    virtual ~MenuScreen();
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    virtual QString getAttributeHelpName(Attribute* attribute);
    virtual void show() = 0;
    virtual QString getTitle() = 0;
    virtual QString getHelpName() = 0;
    // The help folder of the page and of its fields.
    virtual QString getHelpPath();
    virtual void createMainSubtitle(Widget* parent);
    virtual bool isPageValid();
    virtual bool onBack();
    virtual bool onSave();
    virtual bool onCancel();
    virtual QString getCancelButtonName();
    virtual QString getSaveButtonName();
    virtual QString getBackButtonName();
    virtual void updateMainButtons();

    // Clears the content panel and builds the main and the detail column.
    void createMainAndDetailContent(bool withSeparator);
    void setMainSubtitle(const QString& text);
    void setDetailSubtitle(const QString& text);
    void newRow();
    Widget* getCurrentRow() const { return currentRow; }
    DetailContentWidget* getDetailContent() const { return detailContent; }
    Group* getMainContent() const { return mainContent; }
    void startLocalToolbarAdd();
    void addLocalToolbarListButton(MenuButton* button);
    std::shared_ptr<RadioButtonList> getLocalToolbarList() const { return localToolbarList; }
    void finishContent();
    Attribute* getFocus() const { return focus; }
    void setFocus(Attribute* attribute) { focus = attribute; }
    // Rebuilds the page later in the same pass of the event queue, never at once.
    void showThis();
    // Forgets the widgets of the last build; the frame calls it whenever it clears
    // the content panel, so no pointer outlives its widget.
    void clearContentPointers();

    static QString getButtonsMenuName();

    // A page that edits the loaded preset's groups or instruments: a preset load closes
    // it before those go (MenuFrame::closePresetPages). Returns the page; null passes.
    static MenuScreen* boundToPreset(MenuScreen* page);
    void setBoundToPreset(bool bound) { presetBound = bound; }
    bool isBoundToPreset() const { return presetBound; }

    // The row builders: one call per setting inside show(), after
    // createMainAndDetailContent and startLocalToolbarAdd. Each makes the setting's
    // editor with its field button, either full width in the main content or in the
    // current compact row, and returns the button, which is menu-focus deselectable and
    // in the page's radio list; null without a main content. A field whose setting is
    // the page's focus opens its editor during the build. A compact field added before
    // newRow in the present build starts a row itself.

    // Choice fields: the choices open as buttons in the detail content; a switch rebuilds
    // the page after each choice.
    MenuButton* addField(BoolAttribute* attribute, const QString& onText, const QString& offText);
    MenuButton* addCompactFieldRow(BoolAttribute* attribute, const QString& onText, const QString& offText);
    MenuButton* addField(StringAttribute* attribute, const QStringList& values, bool rebuildOnChange, int itemsPerRow);
    // The values are scale names, shown by their long names.
    MenuButton* addScaleField(StringAttribute* attribute, const QStringList& scaleNames, bool rebuildOnChange,
                              int itemsPerRow);
    MenuButton* addCompactFieldRow(StringAttribute* attribute, const QStringList& values, bool rebuildOnChange);
    MenuButton* addCompactScaleFieldRow(StringAttribute* attribute, const QStringList& scaleNames,
                                        bool rebuildOnChange);
    // The setting takes the index of the chosen combination of the group's channels.
    MenuButton* addCompactFieldRow(AudioGroup* group, NumericAttribute<int>* attribute,
                                   const std::vector<ChannelCombination>& combinations);
    // The offered values in the caller's order.
    template <class T>
    MenuButton* addField(EnumAttribute<T>* attribute, const std::vector<T>& values, bool rebuildOnChange)
    {
        return addEnumField(attribute, values, rebuildOnChange, false);
    }
    template <class T>
    MenuButton* addCompactFieldRow(EnumAttribute<T>* attribute, const std::vector<T>& values, bool rebuildOnChange)
    {
        return addEnumField(attribute, values, rebuildOnChange, true);
    }
    // Every value of the setting's item table, in table order.
    template <class T>
    MenuButton* addField(EnumAttribute<T>* attribute, bool rebuildOnChange)
    {
        return addField(attribute, EnumItem<T>::toList(attribute->getEnumItemList()), rebuildOnChange);
    }
    template <class T>
    MenuButton* addCompactFieldRow(EnumAttribute<T>* attribute)
    {
        return addCompactFieldRow(attribute, false);
    }
    template <class T>
    MenuButton* addCompactFieldRow(EnumAttribute<T>* attribute, bool rebuildOnChange)
    {
        return addCompactFieldRow(attribute, EnumItem<T>::toList(attribute->getEnumItemList()), rebuildOnChange);
    }

    // Text and number fields: the keyboard or a number slider opens in the detail
    // content.
    MenuButton* addField(StringAttribute* attribute, Keyboard::Type type);
    MenuButton* addCompactFieldRow(StringAttribute* attribute, Keyboard::Type type);
    MenuButton* addIpField(StringAttribute* attribute);
    // Typed on the digit pad.
    MenuButton* addNumericField(NumericAttribute<int>* attribute, bool zeroPadded);
    // A slider in steps of 1.
    MenuButton* addField(NumericAttribute<int>* attribute);
    MenuButton* addCompactFieldRow(NumericAttribute<int>* attribute, bool rebuildOnChange);
    MenuButton* addField(NumericAttribute<float>* attribute, float step, bool numberVisible);
    // Without showValue the button shows only the label and the slider no number.
    MenuButton* addCompactFieldRow(NumericAttribute<float>* attribute, float step, bool showValue);

    // Colour, bar and field editors.
    MenuButton* addField(IdentifierColorAttribute* attribute);
    MenuButton* addField(InstrumentColorAttribute* attribute);
    // Opens during the build when any colour of the list is the page's focus.
    MenuButton* addColorsButtonRow(const std::vector<InstrumentColorAttribute*>& colors, const QString& title,
                                   const QString& label);
    // The limiting configuration may be null: every bar is offered.
    MenuButton* addActiveField(DataAttribute<BarConfig>* barConfig, const QString& label, BarConfig* limit);
    MenuButton* addCompactActiveFieldRow(DataAttribute<BarConfig>* barConfig, const QString& label, BarConfig* limit);
    // Exclusive: at most one field of the list on.
    MenuButton* addCompactActiveFieldRow(std::vector<FieldAttribute*>* fields, const QString& label, bool exclusive);
    // A labelled field in the current row.
    MenuButton* addActiveFieldRow(std::vector<FieldAttribute*>* fields, const QString& label, bool exclusive);
    MenuButton* addCompactActiveFieldRow(std::vector<ColorFieldAttribute>* fields, const QString& label);
    // A labelled field in the current row.
    MenuButton* addActiveFieldRow(std::vector<ColorFieldAttribute>* fields, const QString& label);
    MenuButton* addColorField(DataAttribute<BarConfig>* barConfig);
    MenuButton* addCompactColorFieldRow(DataAttribute<BarConfig>* barConfig);

    // A read-only full-width row: its button is disabled and stays out of the page's
    // radio list.
    MenuButton* addInfoButton(const QString& label, const QString& text);
    // An empty place in the current row.
    void addEmptyCompactFieldRow();
    // The setting's label with an "on" and an "off" button beside it, in the parent;
    // outside the page's radio list.
    void addShortField(BoolAttribute* attribute, Widget* parent);
    // The setting's label with one button per value beside it, in the main content;
    // outside the page's radio list.
    void addShortField(StringAttribute* attribute, const QStringList& values);

    // The choice field of an enumerated setting (menubase/enumitemlistmenu.h).
    template <class T>
    class EnumItemListMenu;

protected:
    // A page tab in the frame's local toolbar that runs the page's member when pressed.
    template <class X>
    MenuButton* createLocalToolbarButton(const QString& text, void (X::*member)(), bool selected)
    {
        return addLocalToolbarTab(text, std::make_shared<CommandEvent<X>>(static_cast<X*>(this), member), selected);
    }

    Group* mainContent = nullptr;
    Subtitle* mainSubtitle = nullptr;
    DetailContentWidget* detailContent = nullptr;
    Subtitle* detailSubtitle = nullptr;
    std::shared_ptr<RadioButtonList> localToolbarList;
    Attribute* focus = nullptr;
    Widget* currentRow = nullptr;
    bool presetBound = false;

    // Deletes the widgets of the window's content panel and forgets them; the frame
    // must be initialised.
    Group* clearContentPanel();

private:
    MenuButton* addLocalToolbarTab(const QString& text, const EventPtr& event, bool selected);
    // Where a field goes: the main content, or the current row, started when the present
    // build has none; null without a main content.
    Widget* getFieldParent(bool compact);
    // The last steps of every builder: the field button menu-focus deselectable and in
    // the page's radio list; null passes through.
    MenuButton* addFieldButton(MenuButton* button);
    // Makes a field in the parent that getFieldParent gives, with the last steps of every
    // builder; make takes the parent and returns the field button.
    template <class Make>
    MenuButton* addEditorField(bool compact, const Make& make)
    {
        Widget* parent = getFieldParent(compact);
        return parent ? addFieldButton(make(parent)) : nullptr;
    }
    // Initialises a choice editor made with new; focused when its setting is the focus.
    MenuButton* initChoiceField(MenuItemList* editor, Attribute* attribute, bool compact);
    MenuButton* addBoolField(BoolAttribute* attribute, const QString& onText, const QString& offText, bool compact);
    MenuButton* addStringListField(StringAttribute* attribute, const QStringList& values, bool rebuildOnChange,
                                   int itemsPerRow, bool compact, bool showScaleNames);
    MenuButton* addTextField(StringAttribute* attribute, Keyboard::Type type, bool compact);
    MenuButton* addIntNumberField(NumericAttribute<int>* attribute, bool compact, bool rebuildOnChange);
    MenuButton* addFloatNumberField(NumericAttribute<float>* attribute, float step, bool numberVisible, bool compact,
                                    bool showValue);
    MenuButton* addActiveBarsField(DataAttribute<BarConfig>* barConfig, const QString& label, BarConfig* limit,
                                   bool compact);
    // Both shapes go into the current row.
    MenuButton* addActiveFieldsRow(std::vector<FieldAttribute*>* fields, const QString& label, bool exclusive,
                                   bool compact);
    MenuButton* addColorFieldsRow(std::vector<ColorFieldAttribute>* fields, const QString& label, bool compact);
    MenuButton* addBarColorField(DataAttribute<BarConfig>* barConfig, bool compact);
    template <class T>
    MenuButton* addEnumField(EnumAttribute<T>* attribute, const std::vector<T>& values, bool rebuildOnChange,
                             bool compact);
};

#include "menubase/enumitemlistmenu.h"

template <class T>
MenuButton* MenuScreen::addEnumField(EnumAttribute<T>* attribute, const std::vector<T>& values, bool rebuildOnChange,
                                     bool compact)
{
    return addEditorField(compact, [&](Widget* parent) {
        return initChoiceField(new EnumItemListMenu<T>(parent, detailContent, attribute->getLabel(), values, this,
                                                       attribute, compact, rebuildOnChange),
                               attribute, compact);
    });
}
