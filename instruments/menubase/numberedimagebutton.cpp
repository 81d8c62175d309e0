/*
 * Builds a tile from nested widgets: the number's label contains a group, which holds the picture
 * and the button side by side. Events added to the tile are passed to that button, so the number
 * and the picture do not receive them.
 */
#include "numberedimagebutton.h"

#include "application/debug.h"
#include "menubase/horizontallayout.h"
#include "menubase/image.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"

namespace {

constexpr int NumberPercent = 20;

} // namespace

NumberedImageButton::NumberedImageButton(const QString& imageFile, const QColor& frameColor, bool dashed,
                                         int number, const QString& buttonText, Widget* parent)
    : Group(parent)
    , button(nullptr)
{
    TRACE_FUNCTION();
    auto* label = new LeftLabel(this, QString::number(number), NumberPercent);
    setLayout(new HorizontalLayout(0, 0, 0, 0));
    // The parent is the label, not the tile, so picture and button share the space the number
    // leaves free.
    auto* inner = new Group(label);
    inner->setLayout(new HorizontalLayout(0, 0, 0, 0));
    // The picture is square, 48 by 48 for a button height of 48. Without a menu frame its size is
    // 0.
    const int size = g_menuFrame ? g_menuFrame->getButtonHeight() : 0;
    new Image(imageFile, frameColor, dashed, size, size, inner);
    button = new MenuButton(inner, buttonText);
}

NumberedImageButton::~NumberedImageButton() = default;

void NumberedImageButton::addEvent(const EventPtr& event)
{
    TRACE_FUNCTION();
    button->addEvent(event);
}
