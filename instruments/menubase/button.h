#pragma once

// Smallest form of the instrument-screen button until the real class replaces it: no pictures.

#include "menubase/action.h"
#include "view/widget.h"

#include <QString>

#include <memory>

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
