/*
 * Builds the row button and the pane behind it, and leaves to the subclass which entries, previews
 * and colours fill them. A press runs process(): openPane() empties the detail content,
 * startPane() picks the first entry, the rows are built, and the slider's event is attached at the
 * end. After that a slider step reaches the subclass through onColorChangeEvent(), and the
 * subclass moves the slider the other way with showCurrentColor(). The slider pointer and the
 * three lists belong to the latest pane, and process() replaces them each time.
 */
#include "colorfieldeditor.h"

#include "application/debug.h"
#include "datamodel/instrumentcolorattribute.h"
#include "menubase/buttongroup.h"
#include "menubase/colorchangeevent.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/instrumentcolorselectionslider.h"
#include "menubase/labeledbutton.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/sharedevent.h"
#include "menubase/verticallayout.h"

#include <QCoreApplication>

namespace {

constexpr int ColorGridCellsPerRow = 4;

// A grid cell's preview, or the space of a missing one, is one button high.
void keepPreviewHeight(Widget* preview)
{
    preview->setVerticalSizePolicy(SizePolicyFixed);
    preview->setHeight(g_menuFrame ? g_menuFrame->getButtonHeight() : 0);
}

// Hands every selection of the pane's slider to the editor. The slider owns it and
// goes with the pane, before or together with the editor.
class ChannelColorChangeEvent : public ColorChangeEvent
{
public:
    explicit ChannelColorChangeEvent(ColorFieldEditor* menu)
        : menu(menu)
    {
    }
    void process() override
    {
        TRACE_FUNCTION();
        menu->onColorChangeEvent(colorIndex);
    }

private:
    ColorFieldEditor* menu;
};

} // namespace

ColorFieldEditor::ColorFieldEditor(Widget* parent, MenuScreen* screen, bool compact)
    : parent(parent)
    , screen(screen)
    , compact(compact)
{
    TRACE_FUNCTION();
}

ColorFieldEditor::~ColorFieldEditor() = default;

MenuButton* ColorFieldEditor::init()
{
    TRACE_FUNCTION();
    if (!parent)
        return nullptr;
    const QString title = getRowTitle();
    const QString text = compact ? title : translated(getSharedTexts().configure);
    button = LabeledButton::createRowButton(parent, title, text, !compact);
    button->addEvent(sharedEvent(this));
    // The null test matters: an editor with nothing to edit would otherwise match a page whose
    // focus is null too, and open an empty pane.
    Attribute* focus = getFocusAttribute();
    if (focus && screen && screen->getFocus() == focus)
        process();
    return button;
}

void ColorFieldEditor::process()
{
    TRACE_FUNCTION();
    // Dropped before openPane() empties the detail content, because the slider is deleted with it
    // and the pointer would dangle. They also stay null when the pane turns out to be empty.
    slider = nullptr;
    colorKindList.reset();
    entryList.reset();
    trackList.reset();
    Widget* pane = openPane();
    if (!pane)
        return;
    // Must come before the rows are built: the preview, the marked colour kind and the slider's
    // first value all depend on the entry and kind chosen here.
    if (!startPane()) {
        new ExpandingSpacer(pane);
        pane->doLayout();
        repaintPane();
        return;
    }
    Group* top = new Group(pane, new HorizontalLayout(0, 0, 0, 0));
    addPreview(top);
    auto* kinds = new ButtonGroup(top);
    kinds->setLayout(new VerticalLayout(0, 0, 0, 0));
    colorKindList = std::make_shared<RadioButtonList>();
    addColorKindButtons(kinds, colorKindList);
    Group* column = new Group(top, new VerticalLayout(0, 0, 0, 0));
    addGrid(column);
    addTrackRow(column);
    new ExpandingSpacer(pane);

    // Used without a null check, because startPane() has just reported that there is a colour to
    // edit.
    InstrumentColorAttribute* color = getCurrentColor();
    slider = InstrumentColorSelectionSlider::create(pane, color->getValue(), color->getDefaultValue());
    showCurrentColor();
    // Worked out from the stored colours at each opening, so "off" is not remembered: if it was
    // chosen but no colour was changed afterwards, the pane opens with "on" again.
    trackAll = isAllColorsTracked();
    markTrack(trackAll);
    addMoreRows(column);
    // Set last, so that nothing the pane's build selects is reported.
    slider->setColorChangeEvent(new ChannelColorChangeEvent(this));
    pane->doLayout();
    repaintPane();
}

// Writes no colour: the entries keep the equal colours they have, and only later changes can make
// them differ.
void ColorFieldEditor::onTrackChannel1Off()
{
    TRACE_FUNCTION();
    trackAll = false;
}

void ColorFieldEditor::addMoreRows(Widget*)
{
    TRACE_FUNCTION();
}

// The texts are plain literals marked for extraction, so the lookup happens here, in the
// subclass's context and in the language active at the time of the call.
QString ColorFieldEditor::translated(const char* text) const
{
    TRACE_FUNCTION();
    return QCoreApplication::translate(getContext(), text);
}

void ColorFieldEditor::showCurrentColor()
{
    TRACE_FUNCTION();
    InstrumentColorAttribute* color = getCurrentColor();
    if (!slider || !color)
        return;
    slider->showColorIndex(color->getValue());
    slider->selectColorRectDefault(color->getDefaultValue());
}

// Relies on the order in addTrackRow(): button 0 is "on" and button 1 is "off". Without a complete
// pair it does nothing.
void ColorFieldEditor::markTrack(bool on)
{
    TRACE_FUNCTION();
    if (!trackList || trackList->getButtonCount() < 2)
        return;
    trackList->deselectAll();
    trackList->getButton(on ? 0 : 1)->setSelected(true);
}

void ColorFieldEditor::markFirstEntry()
{
    TRACE_FUNCTION();
    if (!entryList || entryList->getButtonCount() == 0)
        return;
    entryList->deselectAll();
    entryList->getButton(0)->setSelected(true);
}

void ColorFieldEditor::repaintPane()
{
    TRACE_FUNCTION();
    if (Widget* detail = screen ? screen->getDetailContent() : nullptr)
        detail->repaint();
}

MenuButton* ColorFieldEditor::prepareColorSelectButton(MenuButton* button,
                                                       const std::shared_ptr<RadioButtonList>& list)
{
    TRACE_FUNCTION();
    button->setHorizontalSizePolicy(SizePolicyFixed);
    button->setWidth(g_menuFrame ? 3 * g_menuFrame->getButtonHeight() : 0);
    list->addButton(button);
    return button;
}

int ColorFieldEditor::leftLabelPercent()
{
    TRACE_FUNCTION();
    return g_menuFrame ? g_menuFrame->getLeftLabelPercentWidth() : 0;
}

// The row button is selected even when there is no screen and so no pane to open.
Widget* ColorFieldEditor::openPane()
{
    TRACE_FUNCTION();
    if (button)
        button->setSelected(true);
    if (!screen)
        return nullptr;
    // init() compares against this focus, which is how a row made again for the same page opens
    // its pane by itself.
    screen->setFocus(getFocusAttribute());
    Widget* detail = screen->getDetailContent();
    if (!detail)
        return nullptr;
    clearDetailPane(detail);
    screen->setDetailSubtitle(translated(getSharedTexts().subtitle));
    return detail;
}

// Whole rows of four cells; in each a small preview stands centred above the entry's
// button, and a hidden entry or a cell past the last keeps its place empty. A preview is
// one button high, so that the grid keeps its height and the column under it its place
// whatever the colour-kind buttons beside it leave.
void ColorFieldEditor::addGrid(Widget* column)
{
    TRACE_FUNCTION();
    auto* grid = new ButtonGroup(column);
    grid->setLayout(new VerticalLayout(0, 0, 0, 0));
    entryList = std::make_shared<RadioButtonList>();
    const int count = getEntryCount();
    // Rounds up to whole rows: 6 entries give (6 + 3) / 4 * 4 = 8 cells, so two are fillers; 8
    // entries stay 8, and none give 0 and no row.
    const int cells = (count + ColorGridCellsPerRow - 1) / ColorGridCellsPerRow * ColorGridCellsPerRow;
    Group* row = nullptr;
    for (int cell = 0; cell < cells; ++cell) {
        if (cell % ColorGridCellsPerRow == 0)
            row = new Group(grid, new HorizontalLayout(0, 0, 0, 0));
        Group* box = new Group(row, new VerticalLayout(0, 0, 0, 0));
        Group* inner = new Group(box, new HorizontalLayout(0, 2, 0, 0));
        new ExpandingSpacer(inner);
        if (cell >= count || !isEntryShown(cell)) {
            keepPreviewHeight(new ExpandingSpacer(inner));
            (new MenuButton(box, QString()))->setVisible(false);
            continue;
        }
        addEntryPreview(inner, cell);
        // addEntryPreview() returns nothing, so the preview is fetched as the box's last child. It
        // must therefore add its widget last, and the closing spacer may only follow after this
        // line.
        keepPreviewHeight(inner->getChild(inner->getChildCount() - 1));
        new ExpandingSpacer(inner);
        MenuButton* entryButton = addEntryButton(box, getEntryLabel(cell), cell);
        // Hidden entries are not in the list, so a position in it equals the entry's number only
        // while no earlier entry is hidden.
        entryList->addButton(entryButton);
        entryButton->setSelected(cell == getFirstEntry());
    }
}

void ColorFieldEditor::addTrackRow(Widget* column)
{
    TRACE_FUNCTION();
    const SharedTexts& texts = getSharedTexts();
    // The label names the first entry: if that is called "L", the row reads "All track L".
    const QString text = translated(texts.allTrack).arg(getEntryLabel(getFirstEntry()));
    auto* row = new LeftLabel(column, text, leftLabelPercent());
    Group* pair = new Group(row, new HorizontalLayout(0, 0, 0, 0));
    trackList = std::make_shared<RadioButtonList>();
    // The handlers run through the virtual call, so each editor's own "on" runs.
    using TrackEvent = CommandEvent<ColorFieldEditor>;
    trackList->addButton(createCommandButton(pair, translated(texts.on),
                                             std::make_shared<TrackEvent>(this, &ColorFieldEditor::onTrackChannel1On)));
    trackList->addButton(createCommandButton(pair, translated(texts.off),
                                             std::make_shared<TrackEvent>(this, &ColorFieldEditor::onTrackChannel1Off)));
}
