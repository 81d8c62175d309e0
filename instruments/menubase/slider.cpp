/*
 * Assembles the slider panel, leaving the value component and the reactions to the subclass. init
 * stacks the component above a row of buttons, each bound to one of the virtual step methods.
 */
#include "slider.h"

#include "application/debug.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/menuframe.h"
#include "menubase/verticallayout.h"

namespace {

constexpr int SliderBorder = 2;
constexpr float DefaultButtonStretch = 4.0f;

} // namespace

Slider::Slider(Widget* parent, const QString& defaultButtonText)
    : ButtonGroup(parent)
    , defaultButtonText(defaultButtonText)
{
    TRACE_FUNCTION();
}

Slider::~Slider() = default;

// Kept out of the constructor because createComponent is pure virtual and the subclass part does
// not exist yet at that point.
void Slider::init()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        setBackgroundColor(g_menuFrame->getSliderBackgroundColor());
    setLayout(new VerticalLayout(SliderBorder, SliderBorder, SliderBorder, SliderBorder));
    // Must come before the button group is made, so that the component is the first child and
    // lands on top.
    createComponent();

    auto* buttons = new Group(this);
    buttons->setLayout(new HorizontalLayout(SliderBorder, SliderBorder, SliderBorder, SliderBorder));
    addButton(buttons, QStringLiteral("<<"), &Slider::onFastLeft);
    addButton(buttons, QStringLiteral("<"), &Slider::onLeft)->setRepeat(true);
    addButton(buttons, defaultButtonText, &Slider::onDefault)->setHorizontalStretch(DefaultButtonStretch);
    addButton(buttons, QStringLiteral(">"), &Slider::onRight)->setRepeat(true);
    addButton(buttons, QStringLiteral(">>"), &Slider::onFastRight);
}
