#pragma once

#include "menubase/eventprocessor.h"
#include "view/widget.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include <memory>

class QFont;
class RadioButtonList;

// The push button of the menu pages: a rounded gradient panel of the theme's button
// height with centred caption lines. It acts as a plain button, a checkbox or one
// button of a radio list, and may repeat while held. A press changes the look and the
// selection at once; the button's events run two frames later (see PressedEvent).
class MenuButton : public Widget
{
public:
    MenuButton(Widget* parent, const QString& text);
    ~MenuButton() override;

    void paint(QPainter* painter) override;
    bool mousePressed(int x, int y) override;
    // Ends a press wherever the release lands; never takes the release.
    bool mouseReleased(int x, int y) override;
    void onMenuVSync() override;

    // Repaints only when the text changes. "\n" separates lines.
    void setText(const QString& value);
    QString getText() const { return text; }
    void setTextColor(const QColor& color);
    // Draws the button flat in that colour. Shows at the next repaint.
    void setBackgroundColor(const QColor& color);
    // Setting false also ends a press. Shows at the next repaint.
    void setSelected(bool value);
    bool isSelected() const { return selected; }
    bool isPressed() const { return pressed; }
    void setCheckbox(bool value) { checkbox = value; }
    void setEnabled(bool value) { enabled = value; }
    bool isEnabled() const { return enabled; }
    void setRepeat(bool value) { repeat = value; }
    void setMenuFocusDeselectable(bool value) { menuFocusDeselectable = value; }
    bool isMenuFocusDeselectable() const { return menuFocusDeselectable; }
    // Used by RadioButtonList::addButton.
    void setRadioButtonList(const std::shared_ptr<RadioButtonList>& list);
    std::shared_ptr<RadioButtonList> getRadioButtonList() const { return radioButtonList; }

    // The events each press posts, in the order added, with the button as sender.
    void addEvent(const EventPtr& event);
    // The events in the order added; null for a position outside the list.
    EventPtr getEvent(int index) const { return eventProcessor.getEvent(index); }
    // Queues the press for the frame after the next.
    void sendPressedEvent();
    // Posts the button's events.
    void mousePressedImpl();

    // The caption as drawn in a button of that width: every line that does not fit in
    // width - 10 pixels is cut and ends in "..."; empty lines stay.
    static QString elideCaption(const QString& text, const QFont& font, int width);
    // The font a caption is drawn with in a button of that width: the theme's menu font,
    // smaller by up to a third where a line would not fit.
    static QFont captionFont(const QString& text, int width);
    // The caption with each line too wide for the button, even in the smaller font, broken
    // at the space that evens its halves, where the lines then fit the button's height; the
    // caption as it is otherwise.
    static QString wrapCaption(const QString& text, int width, int height);
    // The outline of a button or button panel: corners of radius r drawn as curves
    // whose control points sit in the corners.
    static QPainterPath roundedPath(int x, int y, int width, int height, int r);

private:
    void paintPanel(QPainter* painter, const QPainterPath& path);
    // Marks a selected button of its own colour, the open one of a row of colours.
    void paintOpenMark(QPainter* painter);
    bool deselectsPageFocus();
    void changeSelection();

    QString text;
    bool selected = false;
    bool checkbox = false;
    // Every button has a list; it is empty and without the button until a list adds it.
    std::shared_ptr<RadioButtonList> radioButtonList;
    bool pressed = false;
    bool enabled = true;
    EventProcessor eventProcessor;
    bool hasBackgroundColor = false;
    QColor backgroundColor;
    QPen textPen;
    bool menuFocusDeselectable = false;
    bool repeat = false;
    // Frames left until the next repeat.
    int repeatCounter = 0;
    // Frames left until the first repeat.
    int repeatDelay = 0;
};

// Gives class X, besides its command events, addButton and addIntButton: a new menu
// button under the parent that posts the bound member. Place it in the class body.
#define QUILLON_COMMAND_BUTTONS(X)                                                                 \
    QUILLON_COMMAND_EVENTS(X)                                                                      \
    MenuButton* addButton(Widget* parent, const QString& text, void (X::*member)())                \
    {                                                                                              \
        return createCommandButton(parent, text, createEvent(member));                             \
    }                                                                                              \
    MenuButton* addIntButton(Widget* parent, const QString& text, void (X::*member)(int), int value) \
    {                                                                                              \
        return createCommandButton(parent, text, createIntEvent(member, value));                   \
    }

// A new menu button under the parent that posts the event.
MenuButton* createCommandButton(Widget* parent, const QString& text, const EventPtr& event);
