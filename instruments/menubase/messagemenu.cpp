/*
 * Shows a page with a single text and leaves Back as the only visible main button. The text is
 * fixed at construction, and show puts it into the emptied content panel between two spacers. The
 * button type changes nothing but the caption that getBackButtonName returns; the button itself
 * stays the Back button.
 */
#include "messagemenu.h"

#include "application/debug.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/menuframe.h"
#include "menubase/verticallayout.h"

#include <QCoreApplication>

namespace {

constexpr int MessageBorder = 6;

} // namespace

MessageMenu::MessageMenu(const QString& text)
    : text(text)
{
    TRACE_FUNCTION();
}

MessageMenu::~MessageMenu() = default;

// An empty reason adds no line break: "Failed" with "Disk full" gives two lines, with an empty
// reason just "Failed".
QString MessageMenu::withReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

void MessageMenu::show()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return;
    // The panel is shared by the pages, so the previous page's widgets have to go before this one
    // adds its own.
    Group* panel = clearContentPanel();
    panel->setLayout(new VerticalLayout(MessageBorder, MessageBorder, MessageBorder, MessageBorder));
    // One spacer above the label and one below share the free height, which keeps the text in the
    // middle.
    new ExpandingSpacer(panel);
    auto* label = new Label(panel, text, Qt::AlignHCenter | Qt::AlignVCenter);
    // The label has a fixed height of two buttons: 80 for a button height of 40.
    label->setHeight(g_menuFrame->getButtonHeight() * 2);
    new ExpandingSpacer(panel);
    // No button is added between these two calls, so this page puts nothing of its own into the
    // local toolbar.
    startLocalToolbarAdd();
    finishContent();
}

QString MessageMenu::getTitle()
{
    TRACE_FUNCTION();
    return QString();
}

QString MessageMenu::getHelpName()
{
    TRACE_FUNCTION();
    return QStringLiteral("MessageMenu");
}

QString MessageMenu::getBackButtonName()
{
    TRACE_FUNCTION();
    switch (buttonType) {
    case MessageMenuButtonTypeDone:
        return QCoreApplication::translate("Menu", "Done");
    case MessageMenuButtonTypeOk:
        return QCoreApplication::translate("Menu", "OK");
    // The Back type, and a value outside the enum, get the caption of the base class.
    default:
        return MenuScreen::getBackButtonName();
    }
}

void MessageMenu::updateMainButtons()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getBackButton())
        return;
    g_menuFrame->getBackButton()->setVisible(true);
    g_menuFrame->getSaveButton()->setVisible(false);
    g_menuFrame->getCancelButton()->setVisible(false);
    g_menuFrame->getHelpButton()->setVisible(false);
}

void MessageMenu::setButtonType(MessageMenuButtonType type)
{
    TRACE_FUNCTION();
    buttonType = type;
}
