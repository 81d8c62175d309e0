#pragma once

#include "menubase/textpart.h"
#include "view/widget.h"

#include <QFont>
#include <QPainterPath>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class Action;
class QPainter;
class SramSprite;

// The button of the instruments screen: it shows one action and forwards the press
// and release to it. It paints nothing live: a released and a pressed picture are
// rendered when missing or when the action's selected state changed, and every frame
// copies one of them into the frame buffer. Lines are separated by "\n"; parts of a
// line between braces are drawn inverted. GUI thread only.
class Button : public Widget
{
public:
    Button(int x, int y, int width, int height, const QString& text, Widget* parent);
    ~Button() override;

    // Shows the action's label; the next paint renders it.
    void setAction(const std::shared_ptr<Action>& value);
    std::shared_ptr<Action> getAction() const { return action; }
    QString getText() const { return text; }
    // In points; 0 takes the menu theme's instrument font size in pixels.
    void setFontSize(float size) { fontSize = size; }
    float getFontSize() const { return fontSize; }
    // The text extent of the last rendering.
    int getMaxTextWidth() const { return maxTextWidth; }
    int getMaxTextHeight() const { return maxTextHeight; }
    bool isPressed() const { return pressed; }

    // Renders both pictures anew.
    void initImpl();
    // True when the pictures are missing or no longer show the action's selected state.
    bool needsUpdate();
    void init();
    // One picture at the button's size; the caller owns it.
    SramSprite* createImage(bool pressedPicture);

    void paintUpdateFramebuffer() override;
    bool mousePressed(int x, int y) override;
    bool mouseReleased(int x, int y) override;

    // The runs of one line: "{" starts an inverted run, "}" ends it; the braces are
    // not part of any run, an unclosed "{" inverts the rest of the line, "{}" gives
    // no run and a "}" outside braces is an ordinary character.
    static std::vector<TextPart> breakIntoRuns(const QString& line);
    // A rectangle with quarter-round corners whose control points sit on the corners;
    // the control bar's background uses the same shape.
    static QPainterPath createRoundedPath(int x0, int y0, int w, int h, int r);

private:
    struct Colours;
    Colours coloursFor(bool pressedPicture) const;
    QFont textFont();
    // Measures, centres and draws one line; returns its width and height.
    QSize drawLine(QPainter* painter, const QString& line, const QRect& lineRect, bool hasBraces,
                   const Colours& colours);

    QString text;
    std::shared_ptr<Action> action;
    SramSprite* normalImage = nullptr;
    SramSprite* pressedImage = nullptr;
    bool pressed = false;
    bool drawnSelected = false;
    float fontSize = 0.0f;
    int maxTextWidth = 0;
    int maxTextHeight = 0;
};
