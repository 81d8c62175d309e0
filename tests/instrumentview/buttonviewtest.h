#pragma once

#include "instrumentviewtest.h"

#include "menubase/button.h"
#include "view/widget.h"

#include <QRect>
#include <QStringList>

#include <cstdint>

#include <vector>

namespace ButtonViewTest {

// The view's buttons in child order.
inline std::vector<Button*> buttonsOf(const Widget& view)
{
    std::vector<Button*> buttons;
    for (int i = 0; i < view.getChildCount(); ++i) {
        if (auto* button = dynamic_cast<Button*>(view.getChild(i)))
            buttons.push_back(button);
    }
    return buttons;
}

inline QStringList buttonTexts(const Widget& view)
{
    QStringList texts;
    for (Button* button : buttonsOf(view))
        texts.append(button->getText());
    return texts;
}

// A button's rectangle on the screen.
inline QRect screenRect(Button* button)
{
    return QRect(button->getScreenX0(), button->getScreenY0(), button->getWidth(), button->getHeight());
}

using InstrumentViewTest::paintFrame;

// Whether the buttons fill the view across and sit one after the other along it with
// gap pixels between neighbours, from the view's start to its end.
inline bool laidOutAlong(const Widget& view, bool horizontal, int gap)
{
    const std::vector<Button*> buttons = buttonsOf(view);
    if (buttons.empty())
        return false;
    const QRect area(view.getScreenX0(), view.getScreenY0(), const_cast<Widget&>(view).getWidth(),
                     const_cast<Widget&>(view).getHeight());
    int next = horizontal ? area.left() : area.top();
    for (Button* button : buttons) {
        const QRect rect = screenRect(button);
        const bool across = horizontal ? rect.top() == area.top() && rect.height() == area.height()
                                       : rect.left() == area.left() && rect.width() == area.width();
        const int start = horizontal ? rect.left() : rect.top();
        if (!across || start != next)
            return false;
        next = (horizontal ? rect.right() : rect.bottom()) + 1 + gap;
    }
    const int end = horizontal ? area.right() : area.bottom();
    return next - gap - 1 >= end - int(buttons.size()) && next - gap - 1 <= end;
}

// Whether every gap between neighbouring buttons shows the background, 4 pixels across
// and along the buttons but for 8 pixels at either end, and no button's inside does.
inline bool gapsShowBackground(const Widget& view, bool horizontal, uint32_t background)
{
    const std::vector<Button*> buttons = buttonsOf(view);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const QRect rect = screenRect(buttons[i]);
        if (InstrumentViewTest::countScreen(rect.adjusted(8, 8, -8, -8), background) != 0)
            return false;
        if (i + 1 == buttons.size())
            break;
        const QRect gap = horizontal ? QRect(rect.right() + 1, rect.top() + 8, 4, rect.height() - 16)
                                     : QRect(rect.left() + 8, rect.bottom() + 1, rect.width() - 16, 4);
        if (InstrumentViewTest::countScreen(gap, background) != gap.width() * gap.height())
            return false;
    }
    return !buttons.empty();
}

} // namespace ButtonViewTest
