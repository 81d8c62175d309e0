#pragma once

// Smallest forms of the menu framework and menu controls that the widget base and the
// event queues call before those parts exist. Each answers "nothing there" until the
// real class replaces it.

#include "menubase/event.h"
#include "view/widget.h"

#include <QString>

#include <memory>

class MenuScreen;

// The menu page stack; null until the application creates it.
class MenuFrame : public Widget
{
public:
    MenuFrame();
    void updateMainButtons() {}
    // The frame keeps no page history yet.
    int getHistoryCount() const { return 0; }
};

extern MenuFrame* g_menuFrame;

// Shows one menu page when it runs.
class ShowMenuScreenEvent : public Event
{
public:
    explicit ShowMenuScreenEvent(MenuScreen* screen)
        : screen(screen)
    {
    }
    MenuScreen* getMenuScreen() const { return screen; }
    void process() override {}

private:
    MenuScreen* screen;
};

// The bottom bar of the instrument screen.
class Controlbar : public Widget
{
public:
    Controlbar(int x, int y, int width, int height, Widget* parent)
        : Widget(x, y, width, height, parent)
    {
    }
};

// What a button, a global key or the control bar triggers.
class Action
{
public:
    explicit Action(const QString& label = QString(), bool buttonEnabled = true, int keyFunction = 0)
        : label(label)
        , buttonEnabled(buttonEnabled)
        , keyFunction(keyFunction)
    {
    }
    bool isButtonEnabled() const { return buttonEnabled; }
    int getKeyFunction() const { return keyFunction; }
    QString getLabel() const { return label; }

private:
    QString label;
    bool buttonEnabled;
    int keyFunction;
};

// The instrument-screen button. Without its pictures it reports no text size.
class Button : public Widget
{
public:
    Button(int x, int y, int width, int height, const QString& text, Widget* parent)
        : Widget(x, y, width, height, parent)
        , text(text)
    {
    }
    void setAction(const std::shared_ptr<Action>& bound)
    {
        action = bound;
        text = bound ? bound->getLabel() : QString();
    }
    std::shared_ptr<Action> getAction() const { return action; }
    QString getText() const { return text; }
    void setFontSize(float size) { fontSize = size; }
    float getFontSize() const { return fontSize; }
    void initImpl() {}
    virtual int getMaxTextWidth() { return 0; }
    virtual int getMaxTextHeight() { return 0; }

private:
    QString text;
    std::shared_ptr<Action> action;
    float fontSize = 10.0f;
};

// Layouts place nothing yet: the children keep their bounds.
class LayoutManager
{
public:
    LayoutManager(int left, int top, int right, int bottom)
        : left(left)
        , top(top)
        , right(right)
        , bottom(bottom)
    {
    }
    virtual ~LayoutManager() = default;
    virtual void doLayout() {}
    virtual int getLayoutWidth() { return 0; }
    virtual int getLayoutHeight() { return 0; }
    virtual bool isHorizontalFixed() { return false; }
    virtual bool isVerticalFixed() { return false; }
    void setWidget(Widget* laidOut) { widget = laidOut; }
    Widget* getWidget() const { return widget; }

protected:
    int left, top, right, bottom;
    Widget* widget = nullptr;
};

class HorizontalLayout : public LayoutManager
{
public:
    using LayoutManager::LayoutManager;
};

class VerticalLayout : public LayoutManager
{
public:
    using LayoutManager::LayoutManager;
};
