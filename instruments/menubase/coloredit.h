#pragma once

#include "menubase/event.h"

#include <QColor>
#include <QString>

#include <memory>

class ColorSelectionSlider;
class MenuButton;
class Widget;

// The editor behind a colour field: a labelled field button painted in the current
// palette colour; each press opens a colour selection slider in the detail content,
// and every selection is written through setColorIndex at once while the button takes
// the new colour. A focused field is only selected: the slider waits for a press. The
// palette is the subclass's. The button keeps the editor through a shared pointer; make
// it with std::make_shared or new, then call init once.
class ColorEdit : public Event, public std::enable_shared_from_this<ColorEdit>
{
public:
    ColorEdit(Widget* fieldParent, Widget* detailContent, const QString& label);
    ~ColorEdit() override;

    // Opens the slider.
    void process() override;
    virtual void setColorIndex(int index) = 0;
    virtual int getColorIndex() = 0;
    virtual int getColorIndexDefault() = 0;
    // Runs first when the field opens.
    virtual void onButton();

    // Makes the labelled field button under the field parent; null without one.
    MenuButton* init(bool focused);

    MenuButton* getButton() const { return button; }
    QString getLabel() const { return label; }

protected:
    // The palette's colour; out of the palette, its fallback.
    virtual QColor getPaletteColor(int index) = 0;
    // A slider over the same palette, made and initialised under the parent.
    virtual ColorSelectionSlider* createSlider(Widget* parent, int colorIndex, int defaultColorIndex) = 0;

    Widget* fieldParent;
    Widget* detailContent;
    QString label;
    // Part of the widget tree; null until init.
    MenuButton* button = nullptr;
};
