/*
 * Edits the colour lists of several display fields in one pane, with two indices, the current
 * field and the current colour position, as the state that the other methods read. Lookups go
 * through colorsOf and colorOf, which turn a missing field, list or position into null, so callers
 * test the pointer instead of the range. Switching field or position first changes the index and
 * then calls updateColorSelect, which brings the slider, preview and button texts in line. The
 * base editor's hooks further down fill the pane, and startPane resets the state they build on.
 */
#include "colorfieldsmenu.h"

#include "application/debug.h"
#include "datamodel/instrumentcolorattribute.h"
#include "instrument/fieldattribute.h"
#include "menubase/colorbar.h"
#include "menubase/colorfieldselectevent.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>

namespace {

// Index of the first shown field of the list; -1 when none is.
int findFirstShownField(const std::vector<ColorFieldAttribute>* fields)
{
    // A null list ends the loop before its size is read. For fields hidden, shown, shown the
    // result is 1; a record without a field counts as hidden.
    for (size_t i = 0; fields && i < fields->size(); ++i) {
        FieldAttribute* field = fields->at(i).field;
        if (field && field->isVisible())
            return int(i);
    }
    return -1;
}

} // namespace

// The member order in the class matters here: firstShownField is declared before currentField, so
// it already has its value when currentField copies it.
ColorFieldsMenu::ColorFieldsMenu(Widget* parent, const QString& title, std::vector<ColorFieldAttribute>* colorFields,
                                 MenuScreen* screen, bool compact)
    : ColorFieldEditor(parent, screen, compact)
    , title(title)
    , colorFields(colorFields)
    , firstShownField(findFirstShownField(colorFields))
    , currentField(firstShownField)
{
    TRACE_FUNCTION();
}

ColorFieldsMenu::~ColorFieldsMenu() = default;

std::vector<InstrumentColorAttribute*>* ColorFieldsMenu::colorsOf(int field) const
{
    TRACE_FUNCTION();
    // The -1 that stands for "no shown field" is caught here too, so callers can pass
    // firstShownField or currentField without testing it first.
    if (!colorFields || field < 0 || field >= int(colorFields->size()))
        return nullptr;
    return colorFields->at(size_t(field)).colors;
}

InstrumentColorAttribute* ColorFieldsMenu::colorOf(int field, int position) const
{
    TRACE_FUNCTION();
    std::vector<InstrumentColorAttribute*>* colors = colorsOf(field);
    // Lists may differ in length, so a position that is valid for one field can be missing in
    // another: position 3 gives null for a list of three colours.
    if (!colors || position < 0 || position >= int(colors->size()))
        return nullptr;
    return colors->at(size_t(position));
}

QString ColorFieldsMenu::colorLabel(InstrumentColorAttribute* color) const
{
    TRACE_FUNCTION();
    return color ? translated(color->getLabel().toUtf8().constData()) : QString();
}

Attribute* ColorFieldsMenu::getFocusAttribute()
{
    TRACE_FUNCTION();
    return colorOf(currentField, currentColor);
}

bool ColorFieldsMenu::isAllColorsTracked()
{
    TRACE_FUNCTION();
    // Without a shown field the count is 0 and the loop skips every entry, so the result is true.
    std::vector<InstrumentColorAttribute*>* first = colorsOf(firstShownField);
    const int count = first ? int(first->size()) : 0;
    for (int field = 0; field < getEntryCount(); ++field) {
        if (!isEntryShown(field))
            continue;
        std::vector<InstrumentColorAttribute*>* colors = colorsOf(field);
        // Lengths are compared before values: a field with five colours never matches a first
        // field with four, even if the first four agree. A shown field without a list fails as
        // well.
        if (!colors || int(colors->size()) != count)
            return false;
        for (int position = 0; position < count; ++position) {
            InstrumentColorAttribute* color = colorOf(field, position);
            InstrumentColorAttribute* model = colorOf(firstShownField, position);
            if (!color || !model || color->getValue() != model->getValue())
                return false;
        }
    }
    return true;
}

void ColorFieldsMenu::onColorChangeEvent(int colorIndex)
{
    TRACE_FUNCTION();
    for (int field = 0; field < getEntryCount(); ++field) {
        // The position stays fixed while the field varies. While tracking at position 2 with lists
        // of 3, 2 and 4 colours, the first and third field are written and the second is skipped,
        // because colorOf returns null for it.
        InstrumentColorAttribute* color = colorOf(field, currentColor);
        if (color && (trackAll || field == currentField))
            color->setValue(colorIndex);
    }
    repaintPane();
}

void ColorFieldsMenu::onTrackChannel1On()
{
    TRACE_FUNCTION();
    // The field must change before updateColorSelect runs, since that reads currentField to choose
    // what it shows.
    currentField = firstShownField;
    updateColorSelect();
    // From here on onColorChangeEvent writes to every field; the loop below brings the shown
    // fields to a common start by copying the present values once.
    trackAll = true;
    std::vector<InstrumentColorAttribute*>* first = colorsOf(firstShownField);
    for (int field = 0; first && field < getEntryCount(); ++field) {
        if (field == firstShownField || !isEntryShown(field))
            continue;
        // The first shown field's list sets the range. If it has three colours and another field
        // has five, positions 3 and 4 of that field keep their values; a shorter list is filled as
        // far as it goes.
        for (int position = 0; position < int(first->size()); ++position) {
            InstrumentColorAttribute* color = colorOf(field, position);
            InstrumentColorAttribute* model = colorOf(firstShownField, position);
            if (color && model)
                color->setValue(model->getValue());
        }
    }
    markFirstEntry();
    repaintPane();
}

void ColorFieldsMenu::onColorSelect(int colorIndex)
{
    TRACE_FUNCTION();
    // The position is stored without a range check, because colorOf checks it at each use.
    currentColor = colorIndex;
    updateColorSelect();
}

void ColorFieldsMenu::onColorField(int field)
{
    TRACE_FUNCTION();
    // An index outside the list leaves tracking and the current field untouched.
    if (field < 0 || field >= getEntryCount())
        return;
    // Cleared along with the field change, so that the next slider change reaches the chosen field
    // alone.
    trackAll = false;
    currentField = field;
    updateColorSelect();
    markTrack(false);
    repaintPane();
}

void ColorFieldsMenu::updateColorSelect()
{
    TRACE_FUNCTION();
    showCurrentColor();
    // The bar is null from startPane until addPreview has created it.
    if (colorBar)
        colorBar->setColorAttributes(colorsOf(currentField));
    // Button k stands for list position k. With four buttons and a current field of three colours,
    // the last button keeps the text it had.
    for (size_t k = 0; k < colorButtons.size(); ++k) {
        if (InstrumentColorAttribute* color = colorOf(currentField, int(k)))
            colorButtons[k]->setText(colorLabel(color));
    }
}

const char* ColorFieldsMenu::getContext() const
{
    TRACE_FUNCTION();
    return "ColorFieldsMenu";
}

const ColorFieldEditor::SharedTexts& ColorFieldsMenu::getSharedTexts() const
{
    // Static because a reference is returned, which has to outlive the call. QT_TRANSLATE_NOOP
    // only marks the literals for extraction; they are stored untranslated.
    static const SharedTexts texts = {
        QT_TRANSLATE_NOOP("ColorFieldsMenu", "Configure"), QT_TRANSLATE_NOOP("ColorFieldsMenu", "Selection: Colors"),
        QT_TRANSLATE_NOOP("ColorFieldsMenu", "All track %1"), QT_TRANSLATE_NOOP("ColorFieldsMenu", "on"),
        QT_TRANSLATE_NOOP("ColorFieldsMenu", "off"),
    };
    return texts;
}

QString ColorFieldsMenu::getRowTitle()
{
    TRACE_FUNCTION();
    return title;
}

bool ColorFieldsMenu::startPane()
{
    TRACE_FUNCTION();
    // Pointers into an earlier pane are dropped before the new one is built, otherwise
    // updateColorSelect would write to the old pane's widgets. The result is false when the first
    // shown field has no colour at position 0.
    currentField = firstShownField;
    currentColor = 0;
    colorButtons.clear();
    colorBar = nullptr;
    return getCurrentColor() != nullptr;
}

void ColorFieldsMenu::addPreview(Widget* row)
{
    TRACE_FUNCTION();
    // Half the button height, rounded down: 45 gives 22. Without a menu frame it is 0.
    colorBar = new ColorBar(row, colorsOf(currentField), g_menuFrame ? g_menuFrame->getButtonHeight() / 2 : 0);
}

void ColorFieldsMenu::addColorKindButtons(Widget* column, const std::shared_ptr<RadioButtonList>& list)
{
    TRACE_FUNCTION();
    std::vector<InstrumentColorAttribute*>* colors = colorsOf(currentField);
    // Buttons are appended in list order, which keeps their index equal to the colour position
    // that updateColorSelect uses.
    for (int k = 0; colors && k < int(colors->size()); ++k) {
        MenuButton* kindButton = addColorSelectButton(column, list, colorLabel(colors->at(size_t(k))), k);
        kindButton->setSelected(k == currentColor);
        colorButtons.push_back(kindButton);
    }
}

int ColorFieldsMenu::getEntryCount()
{
    TRACE_FUNCTION();
    return colorFields ? int(colorFields->size()) : 0;
}

bool ColorFieldsMenu::isEntryShown(int entry)
{
    TRACE_FUNCTION();
    if (entry < 0 || entry >= getEntryCount())
        return false;
    // Visibility is asked from the field at each call and not cached.
    FieldAttribute* field = colorFields->at(size_t(entry)).field;
    return field && field->isVisible();
}

int ColorFieldsMenu::getFirstEntry()
{
    TRACE_FUNCTION();
    return firstShownField;
}

QString ColorFieldsMenu::getEntryLabel(int entry)
{
    TRACE_FUNCTION();
    if (entry < 0 || entry >= getEntryCount())
        return QString();
    FieldAttribute* field = colorFields->at(size_t(entry)).field;
    return field ? field->getLabel() : QString();
}

void ColorFieldsMenu::addEntryPreview(Widget* cell, int entry)
{
    TRACE_FUNCTION();
    // The pointer is not kept: a grid bar stays with its own field, while the large preview is the
    // one that changes fields.
    new ColorBar(cell, colorsOf(entry), CellPreviewWidth);
}

MenuButton* ColorFieldsMenu::addEntryButton(Widget* cell, const QString& text, int entry)
{
    TRACE_FUNCTION();
    // The entry index travels with the button and comes back as the argument of onColorField.
    return addIntButton(cell, text, &ColorFieldsMenu::onColorField, entry);
}

InstrumentColorAttribute* ColorFieldsMenu::getCurrentColor()
{
    TRACE_FUNCTION();
    return colorOf(currentField, currentColor);
}

MenuButton* ColorFieldsMenu::addColorSelectButton(Widget* column, const std::shared_ptr<RadioButtonList>& list,
                                                  const QString& text, int colorIndex)
{
    TRACE_FUNCTION();
    // The event holds this editor as a plain pointer, so the button must not run it after the
    // editor is gone.
    return prepareColorSelectButton(
        createCommandButton(column, text, std::make_shared<ColorFieldSelectEvent>(this, colorIndex)), list);
}
