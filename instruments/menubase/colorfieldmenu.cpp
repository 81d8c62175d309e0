/*
 * Edits the colours of a configuration's bars. Two values decide which colour is current:
 * currentBar picks the bar and colorGetter the colour kind. The entry and kind buttons change one
 * of them and call updateSlider(), which writes nothing; a slider step goes the other way and is
 * written to the bars that getEditedBars() returns. Peak hold is special, since its index can also
 * mean that it follows the bar, so handlers that may change this state finish with
 * updatePeakholdTracking(), which also repaints the pane.
 */
#include "colorfieldmenu.h"

#include "application/debug.h"
#include "instrument/barattribute.h"
#include "instrument/barconfig.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubar.h"
#include "menubase/menuframe.h"
#include "menubase/radiobuttonlist.h"

#include <QCoreApplication>

namespace {

struct ColorKind
{
    // Null: the label of the configuration's operation-range setting.
    const char* text;
    // A pointer to a member function instead of an attribute, so that one table row serves every
    // bar.
    ColorFieldMenu::ColorGetter getter;
};

// The colour kinds in the order of their buttons.
const ColorKind s_colorKinds[] = {
    {QT_TRANSLATE_NOOP("ColorFieldMenu", "Background"), &BarAttribute::getBackgroundColorIndexAttribute},
    {QT_TRANSLATE_NOOP("ColorFieldMenu", "Peakhold"), &BarAttribute::getPeakholdColorIndexAttribute},
    {QT_TRANSLATE_NOOP("ColorFieldMenu", "Headroom"), &BarAttribute::getOverColorIndexAttribute},
    {nullptr, &BarAttribute::getOperationColorIndexAttribute},
    {QT_TRANSLATE_NOOP("ColorFieldMenu", "Normal"), &BarAttribute::getNormalColorIndexAttribute},
};

// Stored in place of a palette index; updatePeakholdTracking() recognises the "on" state by it.
constexpr int PeakholdFollowsZone = -1;

} // namespace

ColorFieldMenu::ColorFieldMenu(Widget* parent, DataAttribute<BarConfig>* barConfigAttribute, MenuScreen* screen,
                               bool compact)
    : ColorFieldEditor(parent, screen, compact)
    , barConfigAttribute(barConfigAttribute)
    , colorGetter(&BarAttribute::getBackgroundColorIndexAttribute)
{
    TRACE_FUNCTION();
}

ColorFieldMenu::~ColorFieldMenu() = default;

BarConfig* ColorFieldMenu::getBarConfig() const
{
    TRACE_FUNCTION();
    return barConfigAttribute ? barConfigAttribute->getValue() : nullptr;
}

QList<BarAttribute*> ColorFieldMenu::getBars() const
{
    TRACE_FUNCTION();
    BarConfig* config = getBarConfig();
    return config ? config->getBarAttributes() : QList<BarAttribute*>();
}

// With four bars and currentBar 2, tracking gives all four, otherwise only the third. The list is
// empty when there is no bar to edit.
QList<BarAttribute*> ColorFieldMenu::getEditedBars() const
{
    TRACE_FUNCTION();
    if (trackAll)
        return getBars();
    BarAttribute* bar = getCurrentBarAttribute();
    return bar ? QList<BarAttribute*>{bar} : QList<BarAttribute*>();
}

// QList::value() returns null for an index outside the list, so a missing configuration or a
// shorter list needs no check of its own here.
BarAttribute* ColorFieldMenu::getCurrentBarAttribute() const
{
    TRACE_FUNCTION();
    return getBars().value(currentBar, nullptr);
}

// Tied to the first bar whatever bar is current, so the page's focus still matches after the
// operator has moved to another bar.
Attribute* ColorFieldMenu::getFocusAttribute()
{
    TRACE_FUNCTION();
    const QList<BarAttribute*> bars = getBars();
    return bars.isEmpty() ? nullptr : bars.first()->getNormalColorIndexAttribute();
}

// Compares all five kinds of each bar with the first bar's. Without bars the loop does not run and
// the answer is true; inside it the list cannot be empty, which makes first() valid.
bool ColorFieldMenu::isAllColorsTracked()
{
    TRACE_FUNCTION();
    const QList<BarAttribute*> bars = getBars();
    for (BarAttribute* bar : bars) {
        for (const ColorKind& kind : s_colorKinds) {
            if ((bar->*kind.getter)()->getValue() != (bars.first()->*kind.getter)()->getValue())
                return false;
        }
    }
    return true;
}

void ColorFieldMenu::onColorChangeEvent(int colorIndex)
{
    TRACE_FUNCTION();
    for (BarAttribute* bar : getEditedBars())
        (bar->*colorGetter)()->setValue(colorIndex);
    // A step on the peak-hold colour ends "Peakhold = Bar".
    updatePeakholdTracking();
}

// The slider can be moved before the copying, because the first bar is the source and its own
// values do not change. The peak-hold index is copied like the others, so a first bar that follows
// its zone makes every bar do so.
void ColorFieldMenu::onTrackChannel1On()
{
    TRACE_FUNCTION();
    currentBar = 0;
    updateSlider();
    trackAll = true;
    const QList<BarAttribute*> bars = getBars();
    for (BarAttribute* bar : bars) {
        for (const ColorKind& kind : s_colorKinds)
            (bar->*kind.getter)()->setValue((bars.first()->*kind.getter)()->getValue());
    }
    markFirstEntry();
    updatePeakholdTracking();
}

void ColorFieldMenu::onColorSelect(ColorGetter getter)
{
    TRACE_FUNCTION();
    colorGetter = getter;
    updateSlider();
}

// Choosing a bar ends the tracking, otherwise the next slider step would still be written to every
// bar. The stored colours stay as they are until such a step.
void ColorFieldMenu::onColorChannel(int bar)
{
    TRACE_FUNCTION();
    // The number was fixed when the button was made, so it is checked against the bars present
    // now.
    if (bar < 0 || bar >= getBars().size())
        return;
    trackAll = false;
    currentBar = bar;
    updateSlider();
    markTrack(false);
    updatePeakholdTracking();
}

void ColorFieldMenu::onTrackPeakholdOn()
{
    TRACE_FUNCTION();
    for (BarAttribute* bar : getEditedBars())
        bar->setPeakholdColorIndex(PeakholdFollowsZone);
    updateSlider();
    updatePeakholdTracking();
}

// Goes back to each bar's default, not to the colour it had before "on", since that index was
// overwritten by -1.
void ColorFieldMenu::onTrackPeakholdOff()
{
    TRACE_FUNCTION();
    for (BarAttribute* bar : getEditedBars())
        bar->setPeakholdColorIndex(bar->getPeakholdColorIndexAttribute()->getDefaultValue());
    updateSlider();
    updatePeakholdTracking();
}

// Takes the state from the current bar alone, also while all bars are tracked. While peak hold
// follows the bar, its colour-kind button is disabled. The three buttons exist only once
// addMoreRows() has run, hence the null tests.
void ColorFieldMenu::updatePeakholdTracking()
{
    TRACE_FUNCTION();
    BarAttribute* bar = getCurrentBarAttribute();
    if (bar && peakholdColorButton && peakholdOnButton && peakholdOffButton) {
        const bool followsZone = bar->getPeakholdColorIndex() == PeakholdFollowsZone;
        peakholdColorButton->setEnabled(!followsZone);
        peakholdOnButton->setSelected(followsZone);
        peakholdOffButton->setSelected(!followsZone);
    }
    // Outside the condition, because the callers also rely on it to show the moved slider and the
    // new marks.
    repaintPane();
}

void ColorFieldMenu::updateSlider()
{
    TRACE_FUNCTION();
    showCurrentColor();
    if (previewBar)
        previewBar->setBarAttribute(getCurrentBarAttribute());
}

const char* ColorFieldMenu::getContext() const
{
    TRACE_FUNCTION();
    return "ColorFieldMenu";
}

// The context is spelled out in every macro because the extraction tool reads the source text and
// cannot call getContext(); the two must stay the same, or translated() finds no translation.
const ColorFieldEditor::SharedTexts& ColorFieldMenu::getSharedTexts() const
{
    static const SharedTexts texts = {
        QT_TRANSLATE_NOOP("ColorFieldMenu", "Configure"), QT_TRANSLATE_NOOP("ColorFieldMenu", "Selection: Colors"),
        QT_TRANSLATE_NOOP("ColorFieldMenu", "All track %1"), QT_TRANSLATE_NOOP("ColorFieldMenu", "on"),
        QT_TRANSLATE_NOOP("ColorFieldMenu", "off"),
    };
    return texts;
}

QString ColorFieldMenu::getRowTitle()
{
    TRACE_FUNCTION();
    return translated(QT_TRANSLATE_NOOP("ColorFieldMenu", "Colors"));
}

// By now openPane() has emptied the detail content, so the widget pointers of the previous pane
// are stale and must be cleared before any handler tests them. The result is read last, as it
// depends on the bar and kind set above; without bars it is false.
bool ColorFieldMenu::startPane()
{
    TRACE_FUNCTION();
    currentBar = 0;
    colorGetter = &BarAttribute::getBackgroundColorIndexAttribute;
    previewBar = nullptr;
    peakholdColorButton = nullptr;
    peakholdOnButton = nullptr;
    peakholdOffButton = nullptr;
    peakholdList.reset();
    return getCurrentColor() != nullptr;
}

void ColorFieldMenu::addPreview(Widget* row)
{
    TRACE_FUNCTION();
    previewBar = new MenuBar(row, getCurrentBarAttribute(), g_menuFrame ? g_menuFrame->getButtonHeight() / 2 : 0);
}

// The configuration is used unchecked because the pane is only built after startPane() has found a
// bar, and bars come from that configuration.
void ColorFieldMenu::addColorKindButtons(Widget* column, const std::shared_ptr<RadioButtonList>& list)
{
    TRACE_FUNCTION();
    BarConfig* config = getBarConfig();
    for (const ColorKind& kind : s_colorKinds) {
        const QString text =
            kind.text ? translated(kind.text) : config->getOperationIndicatorAreaAttribute()->getLabel();
        MenuButton* kindButton = addColorSelectButton(column, list, text, kind.getter);
        // startPane() has reset the getter, so a fresh pane marks "Background".
        kindButton->setSelected(kind.getter == colorGetter);
        if (kind.getter == &BarAttribute::getPeakholdColorIndexAttribute)
            peakholdColorButton = kindButton;
    }
}

int ColorFieldMenu::getEntryCount()
{
    TRACE_FUNCTION();
    return int(getBars().size());
}

bool ColorFieldMenu::isEntryShown(int)
{
    TRACE_FUNCTION();
    return true;
}

int ColorFieldMenu::getFirstEntry()
{
    TRACE_FUNCTION();
    return 0;
}

QString ColorFieldMenu::getEntryLabel(int entry)
{
    TRACE_FUNCTION();
    BarConfig* config = getBarConfig();
    return config ? config->getChannelLabel(entry) : QString();
}

void ColorFieldMenu::addEntryPreview(Widget* cell, int entry)
{
    TRACE_FUNCTION();
    new MenuBar(cell, getBars().value(entry, nullptr), CellPreviewWidth);
}

MenuButton* ColorFieldMenu::addEntryButton(Widget* cell, const QString& text, int entry)
{
    TRACE_FUNCTION();
    return addIntButton(cell, text, &ColorFieldMenu::onColorChannel, entry);
}

// Runs after addColorKindButtons(), so the closing updatePeakholdTracking() finds all three
// buttons and can set their first state from the stored index.
void ColorFieldMenu::addMoreRows(Widget* column)
{
    TRACE_FUNCTION();
    auto* row
        = new LeftLabel(column, translated(QT_TRANSLATE_NOOP("ColorFieldMenu", "Peakhold = Bar")), leftLabelPercent());
    auto* pair = new Group(row);
    pair->setLayout(new HorizontalLayout(0, 0, 0, 0));
    peakholdList = std::make_shared<RadioButtonList>();
    peakholdOnButton
        = addButton(pair, translated(QT_TRANSLATE_NOOP("ColorFieldMenu", "on")), &ColorFieldMenu::onTrackPeakholdOn);
    peakholdOffButton
        = addButton(pair, translated(QT_TRANSLATE_NOOP("ColorFieldMenu", "off")), &ColorFieldMenu::onTrackPeakholdOff);
    peakholdList->addButton(peakholdOnButton);
    peakholdList->addButton(peakholdOffButton);
    updatePeakholdTracking();
}

// Applies the chosen getter to the current bar, so the result changes as soon as either currentBar
// or colorGetter does.
InstrumentColorAttribute* ColorFieldMenu::getCurrentColor()
{
    TRACE_FUNCTION();
    BarAttribute* bar = getCurrentBarAttribute();
    return bar ? (bar->*colorGetter)() : nullptr;
}

// The buttons differ only in the getter that their event carries.
MenuButton* ColorFieldMenu::addColorSelectButton(Widget* column, const std::shared_ptr<RadioButtonList>& list,
                                                 const QString& text, ColorGetter getter)
{
    TRACE_FUNCTION();
    return prepareColorSelectButton(createCommandButton(column, text, std::make_shared<ColorSelectEvent>(this, getter)),
                                    list);
}
