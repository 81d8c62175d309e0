#pragma once

#include "instrument/colorfieldattribute.h"
#include "menubase/colorfieldeditor.h"
#include "menubase/menubutton.h"

#include <vector>

class ColorBar;

// The colour editor of a list of display fields, each a field switch with its own list
// of colour settings. The pane's colour-kind buttons name the current field's colours;
// the grid lists every field, a hidden one as a gap. Records whose lists are shorter
// than the current colour position are never read past their end.
class ColorFieldsMenu : public ColorFieldEditor
{
    QUILLON_COMMAND_BUTTONS(ColorFieldsMenu)

public:
    // Neither the list nor its records are owned; a null list counts as empty.
    ColorFieldsMenu(Widget* parent, const QString& title, std::vector<ColorFieldAttribute>* colorFields,
                    MenuScreen* screen, bool compact);
    ~ColorFieldsMenu() override;

    // The current colour of the current field; null when there is none.
    Attribute* getFocusAttribute() override;
    // Every shown field has the colours of the first shown field, position by position.
    bool isAllColorsTracked() override;
    // Writes the current colour of the current field, or of every field while
    // tracking, shown or not.
    void onColorChangeEvent(int colorIndex) override;
    // Every other shown field takes the first shown field's colours, which becomes
    // current.
    void onTrackChannel1On() override;
    void onColorSelect(int colorIndex);
    // Field i becomes current and tracking ends.
    void onColorField(int field);
    // The slider, the large preview and the colour-kind buttons follow the current field
    // and colour.
    void updateColorSelect();

    // -1 when no field is shown.
    int getFirstShownField() const { return firstShownField; }
    int getCurrentField() const { return currentField; }
    int getCurrentColorPosition() const { return currentColor; }
    // Parts of the last pane.
    std::shared_ptr<RadioButtonList> getFieldList() const { return entryList; }
    ColorBar* getColorBar() const { return colorBar; }

protected:
    const char* getContext() const override;
    const SharedTexts& getSharedTexts() const override;
    QString getRowTitle() override;
    bool startPane() override;
    void addPreview(Widget* row) override;
    void addColorKindButtons(Widget* column, const std::shared_ptr<RadioButtonList>& list) override;
    int getEntryCount() override;
    bool isEntryShown(int entry) override;
    int getFirstEntry() override;
    QString getEntryLabel(int entry) override;
    void addEntryPreview(Widget* cell, int entry) override;
    MenuButton* addEntryButton(Widget* cell, const QString& text, int entry) override;
    InstrumentColorAttribute* getCurrentColor() override;

private:
    // Null for a position outside the list and for a record without colours.
    std::vector<InstrumentColorAttribute*>* colorsOf(int field) const;
    InstrumentColorAttribute* colorOf(int field, int position) const;
    // The colour's label, translated again in the editor's context.
    QString colorLabel(InstrumentColorAttribute* color) const;
    MenuButton* addColorSelectButton(Widget* column, const std::shared_ptr<RadioButtonList>& list,
                                     const QString& text, int colorIndex);

    QString title;
    std::vector<ColorFieldAttribute>* colorFields;
    // Parts of the detail content while the pane is shown.
    std::vector<MenuButton*> colorButtons;
    int firstShownField;
    int currentField;
    int currentColor = 0;
    ColorBar* colorBar = nullptr;
};
