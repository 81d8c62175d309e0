/*
 * Shows a help text in the content panel, with four toolbar buttons that drive it. Each show()
 * clears the panel and creates a new text widget as its child, so the stored pointer can outlive
 * its widget. The button handlers therefore go through getTextWidget(), which gives the pointer
 * out only while it is still among the panel's children.
 */
#include "helpmenu.h"

#include "application/debug.h"
#include "menu/textbrowserwidget.h"
#include "menubase/group.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"

#include <QCoreApplication>

HelpMenu::HelpMenu(const QString& file, const QString& anchor)
    : file(file)
    , anchor(anchor)
{
    TRACE_FUNCTION();
}

HelpMenu::~HelpMenu()
{
    TRACE_FUNCTION();
}

void HelpMenu::show()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return;
    // The panel is emptied before the new widget goes in, so a repeated show() does not stack
    // texts.
    Group* panel = clearContentPanel();
    textWidget = new TextBrowserWidget(panel, file, anchor);
    startLocalToolbarAdd();
    createLocalToolbarButton(QCoreApplication::translate("HelpMenu", "Page\nUp"), &HelpMenu::onPageUp, false);
    createLocalToolbarButton(QCoreApplication::translate("HelpMenu", "Page\nDown"), &HelpMenu::onPageDown, false);
    createLocalToolbarButton(QCoreApplication::translate("HelpMenu", "Link\nBackward"), &HelpMenu::onLinkBackward,
                             false);
    createLocalToolbarButton(QCoreApplication::translate("HelpMenu", "Link\nForward"), &HelpMenu::onLinkForward,
                             false);
    finishContent();
}

QString HelpMenu::getTitle()
{
    return QCoreApplication::translate("HelpMenu", "Help");
}

QString HelpMenu::getHelpName()
{
    return QStringLiteral("HelpMenu");
}

void HelpMenu::updateMainButtons()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getBackButton())
        return;
    // Back is the one button of these four left visible: the page has nothing to save, cancel or
    // explain further.
    g_menuFrame->getBackButton()->setVisible(true);
    g_menuFrame->getSaveButton()->setVisible(false);
    g_menuFrame->getCancelButton()->setVisible(false);
    g_menuFrame->getHelpButton()->setVisible(false);
}

void HelpMenu::onPageUp()
{
    TRACE_FUNCTION();
    // A page step is a single command, not a mode, so no toolbar button stays selected after it.
    g_menuFrame->deselectAllLocalToolbarButtons();
    if (TextBrowserWidget* text = getTextWidget())
        text->pageUp();
}

void HelpMenu::onPageDown()
{
    TRACE_FUNCTION();
    g_menuFrame->deselectAllLocalToolbarButtons();
    if (TextBrowserWidget* text = getTextWidget())
        text->pageDown();
}

void HelpMenu::onLinkBackward()
{
    TRACE_FUNCTION();
    g_menuFrame->deselectAllLocalToolbarButtons();
    if (TextBrowserWidget* text = getTextWidget())
        text->backward();
}

void HelpMenu::onLinkForward()
{
    TRACE_FUNCTION();
    g_menuFrame->deselectAllLocalToolbarButtons();
    if (TextBrowserWidget* text = getTextWidget())
        text->forward();
}

QString HelpMenu::getHelpPath(const QString& name)
{
    return MenuPages::getHelpPath(name);
}

// A toolbar event queued before the panel was cleared must not reach a deleted widget.
TextBrowserWidget* HelpMenu::getTextWidget() const
{
    if (!textWidget || !g_menuFrame || !g_menuFrame->getMenuWindow())
        return nullptr;
    Group* panel = g_menuFrame->getMenuWindow()->getContentPanel();
    for (int i = 0; i < panel->getChildCount(); ++i) {
        // Only addresses are compared, so a pointer to a deleted widget is not dereferenced here.
        if (panel->getChild(i) == textWidget)
            return textWidget;
    }
    return nullptr;
}
