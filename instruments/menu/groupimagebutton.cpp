/*
 * Builds the tile by nesting: the label holds an inner row, and that row holds the marker and then
 * the menu button. An event added to the tile is handed to the inner button.
 */
#include "groupimagebutton.h"

#include "application/debug.h"
#include "menu/marker.h"
#include "menubase/horizontallayout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"

namespace {

constexpr int GroupTileNumberPercent = 20;

} // namespace

GroupImageButton::GroupImageButton(const QColor& color, int number, const QString& name, Widget* parent)
    : Group(parent)
    , button(nullptr)
{
    TRACE_FUNCTION();
    setLayout(new HorizontalLayout(0, 0, 0, 0));
    auto* label = new LeftLabel(this, QString::number(number), GroupTileNumberPercent);
    auto* inner = new Group(label);
    inner->setLayout(new HorizontalLayout(0, 0, 0, 0));
    // Both sides of the marker take this size; without a frame it is 0.
    const int size = g_menuFrame ? g_menuFrame->getButtonHeight() : 0;
    new Marker(color, size, size, inner);
    button = new MenuButton(inner, name);
}

GroupImageButton::~GroupImageButton() = default;

void GroupImageButton::addEvent(const EventPtr& event)
{
    TRACE_FUNCTION();
    button->addEvent(event);
}
