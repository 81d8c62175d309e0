#pragma once

#include "menubase/event.h"

#include <QString>

#include <memory>

class Attribute;
class InstrumentColorAttribute;
class InstrumentColorSelectionSlider;
class MenuButton;
class MenuScreen;
class RadioButtonList;
class Widget;

// What the two colour-field editors share. Each is one row of a settings page; pressing
// its row button fills the page's detail content with a pane: a large preview of the
// current entry (a bar or a field), a column of colour-kind buttons, a grid of every
// entry with a small preview and a button that makes it current, an "All track %1"
// on/off pair that makes every entry follow the first, and at the bottom the
// instrument colour slider. What the operator chooses in the slider is written at
// once; building the pane and choosing a colour kind or an entry only move the
// slider, so navigating never rewrites a stored colour.
//
// Every pane starts on the first entry and the first colour kind. The row button keeps
// the editor through a shared pointer: make the editor with new (or std::make_shared)
// and call init once. GUI thread only.
class ColorFieldEditor : public Event, public std::enable_shared_from_this<ColorFieldEditor>
{
public:
    // The page is not owned.
    ColorFieldEditor(Widget* parent, MenuScreen* screen, bool compact);
    ~ColorFieldEditor() override;

    // Makes the row button: a plain button with the row's title in a compact row,
    // otherwise a labelled one reading "Configure"; its text never changes. Opens the
    // pane at once when the editor's focus attribute is the page's focus; an editor
    // with nothing to edit has none and stays closed. Null without a parent.
    MenuButton* init();
    // Builds the pane; with nothing to edit the pane stays empty.
    void process() override;

    // Stands for the editor in the page's focus; null with nothing to edit.
    virtual Attribute* getFocusAttribute() = 0;
    // Whether every entry has the colours of the first.
    virtual bool isAllColorsTracked() = 0;
    // The slider's every selection, already clamped into the palette.
    virtual void onColorChangeEvent(int colorIndex) = 0;
    // Every entry takes the first entry's colours, which becomes current.
    virtual void onTrackChannel1On() = 0;
    void onTrackChannel1Off();

    MenuButton* getButton() const { return button; }
    bool isTrackAll() const { return trackAll; }
    // Null until a pane is built and while it is empty; part of the widget tree.
    InstrumentColorSelectionSlider* getSlider() const { return slider; }
    // The colour-kind buttons, the entries' buttons and the "All track %1" pair of the
    // last pane; null before the first.
    std::shared_ptr<RadioButtonList> getColorKindList() const { return colorKindList; }
    std::shared_ptr<RadioButtonList> getEntryList() const { return entryList; }
    std::shared_ptr<RadioButtonList> getTrackList() const { return trackList; }

protected:
    // Width of the small previews in the grid's cells.
    static constexpr int CellPreviewWidth = 10;

    // The texts of the pane that every editor shows.
    struct SharedTexts
    {
        const char* configure;
        const char* subtitle;
        const char* allTrack;
        const char* on;
        const char* off;
    };

    // The translation context of the editor's texts.
    virtual const char* getContext() const = 0;
    // The shared texts, each marked for extraction in the editor's context.
    virtual const SharedTexts& getSharedTexts() const = 0;
    // The compact button's text and the full-width row's label.
    virtual QString getRowTitle() = 0;
    // Makes the first entry and the first colour kind current; false when there is no
    // colour to edit.
    virtual bool startPane() = 0;
    // The large preview of the current entry, at the left of the pane's top row.
    virtual void addPreview(Widget* row) = 0;
    // One button per colour kind, made with prepareColorSelectButton.
    virtual void addColorKindButtons(Widget* column, const std::shared_ptr<RadioButtonList>& list) = 0;
    virtual int getEntryCount() = 0;
    // A hidden entry is a gap in the grid.
    virtual bool isEntryShown(int entry) = 0;
    // The entry whose button the pane marks first and whose label "All track %1" names.
    virtual int getFirstEntry() = 0;
    virtual QString getEntryLabel(int entry) = 0;
    // The small preview of a shown entry in its grid cell.
    virtual void addEntryPreview(Widget* cell, int entry) = 0;
    // The button that makes a shown entry current.
    virtual MenuButton* addEntryButton(Widget* cell, const QString& text, int entry) = 0;
    // Rows under the "All track %1" pair.
    virtual void addMoreRows(Widget* column);
    // The colour the slider edits; null when the current entry has none.
    virtual InstrumentColorAttribute* getCurrentColor() = 0;

    QString translated(const char* text) const;
    // Moves the slider onto the current colour and its default without writing either.
    void showCurrentColor();
    // Marks "on" or "off" of the "All track %1" pair alone.
    void markTrack(bool on);
    // Marks the first entry's button alone.
    void markFirstEntry();
    void repaintPane();
    // A colour-kind button: fixed at three button heights wide, in the list.
    static MenuButton* prepareColorSelectButton(MenuButton* button, const std::shared_ptr<RadioButtonList>& list);
    // The label share of the page's left labels.
    static int leftLabelPercent();

    Widget* parent;
    MenuScreen* screen;
    bool compact;
    // Part of the widget tree; null until init.
    MenuButton* button = nullptr;
    bool trackAll = true;
    // Parts of the detail content while the pane is shown.
    InstrumentColorSelectionSlider* slider = nullptr;
    std::shared_ptr<RadioButtonList> colorKindList;
    std::shared_ptr<RadioButtonList> entryList;
    std::shared_ptr<RadioButtonList> trackList;

private:
    // Selects the row button, makes the editor the page's focus and empties the detail
    // content under the subtitle; returns it, null without one.
    Widget* openPane();
    void addGrid(Widget* column);
    void addTrackRow(Widget* column);
};
