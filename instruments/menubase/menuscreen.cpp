#include "menuscreen.h"

#include "application/debug.h"
#include "client/ovlibmode.h"
#include "datamodel/attribute.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/subtitle.h"
#include "menubase/verticallayout.h"
#include "menubase/verticalline.h"

#include <QCoreApplication>

namespace {

constexpr int PageBorder = 6;
constexpr int SeparatorWidth = 2;

bool isPortraitMenu()
{
    return isVerticalScreen(g_screen_rotate) || g_virtual_screen_rotate != 0;
}

Group* newColumn(Widget* parent, int border)
{
    auto* column = new Group(parent);
    column->setLayout(new VerticalLayout(border, border, border, border));
    return column;
}

} // namespace

MenuScreen::MenuScreen()
{
    TRACE_FUNCTION();
}

// The widgets belong to the content panel; only the radio list is the page's.
MenuScreen::~MenuScreen()
{
    TRACE_FUNCTION();
}

QString MenuScreen::getAttributeHelpName(Attribute* attribute)
{
    TRACE_FUNCTION();
    return attribute ? attribute->getName() : QString();
}

QString MenuScreen::getHelpPath()
{
    TRACE_FUNCTION();
    return getHelpName();
}

void MenuScreen::createMainSubtitle(Widget* parent)
{
    TRACE_FUNCTION();
    mainSubtitle = new Subtitle(parent, QString());
}

bool MenuScreen::isPageValid()
{
    TRACE_FUNCTION();
    return true;
}

bool MenuScreen::onBack()
{
    TRACE_FUNCTION();
    return true;
}

bool MenuScreen::onSave()
{
    TRACE_FUNCTION();
    return true;
}

bool MenuScreen::onCancel()
{
    TRACE_FUNCTION();
    return true;
}

QString MenuScreen::getCancelButtonName()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("Menu", "Cancel");
}

QString MenuScreen::getSaveButtonName()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("Menu", "Save");
}

QString MenuScreen::getBackButtonName()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("Menu", "Back");
}

void MenuScreen::updateMainButtons()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getBackButton())
        return;
    const bool valid = isPageValid();
    g_menuFrame->getBackButton()->setVisible(valid);
    if (!MenuPages::isMainMenu(this))
        OvLibMode::emitBackButton(valid);
    g_menuFrame->getSaveButton()->setVisible(g_menuFrame->isAllPageValid());
    g_menuFrame->getHelpButton()->setVisible(true);
    g_menuFrame->getCancelButton()->setVisible(true);
}

void MenuScreen::createMainAndDetailContent(bool withSeparator)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return;
    Group* panel = clearContentPanel();
    const bool portrait = isPortraitMenu();
    if (portrait)
        panel->setLayout(new VerticalLayout(PageBorder, PageBorder, PageBorder, PageBorder));
    else
        panel->setLayout(new HorizontalLayout(PageBorder, PageBorder, PageBorder, PageBorder));

    Group* mainColumn = newColumn(panel, 0);
    createMainSubtitle(mainColumn);
    mainContent = newColumn(mainColumn, PageBorder);
    if (withSeparator && !portrait)
        new VerticalLine(panel, SeparatorWidth);
    Group* detailColumn = newColumn(panel, 0);
    detailSubtitle = new Subtitle(detailColumn, QString());
    detailContent = new DetailContentWidget(detailColumn);
    detailContent->setLayout(new VerticalLayout(PageBorder, PageBorder, PageBorder, PageBorder));
}

void MenuScreen::setMainSubtitle(const QString& text)
{
    TRACE_FUNCTION();
    if (mainSubtitle)
        mainSubtitle->setText(text);
}

void MenuScreen::setDetailSubtitle(const QString& text)
{
    TRACE_FUNCTION();
    if (detailSubtitle)
        detailSubtitle->setText(text);
}

void MenuScreen::newRow()
{
    TRACE_FUNCTION();
    if (!mainContent)
        return;
    auto* row = new Group(mainContent);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    currentRow = row;
}

void MenuScreen::startLocalToolbarAdd()
{
    TRACE_FUNCTION();
    localToolbarList = std::make_shared<RadioButtonList>();
}

void MenuScreen::addLocalToolbarListButton(MenuButton* button)
{
    TRACE_FUNCTION();
    if (!localToolbarList)
        startLocalToolbarAdd();
    localToolbarList->addButton(button);
}

void MenuScreen::finishContent()
{
    TRACE_FUNCTION();
    if (mainContent)
        new ExpandingSpacer(mainContent);
    if (detailContent)
        new ExpandingSpacer(detailContent);
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return;
    g_menuFrame->getMenuWindow()->doLayout();
    g_menuFrame->getMenuWindow()->repaint();
}

void MenuScreen::showThis()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->postShowThis(this);
}

void MenuScreen::clearContentPointers()
{
    TRACE_FUNCTION();
    mainContent = nullptr;
    mainSubtitle = nullptr;
    detailContent = nullptr;
    detailSubtitle = nullptr;
    currentRow = nullptr;
    localToolbarList.reset();
}

Group* MenuScreen::clearContentPanel()
{
    TRACE_FUNCTION();
    Group* panel = g_menuFrame->getMenuWindow()->getContentPanel();
    panel->removeAllChildren();
    clearContentPointers();
    return panel;
}

QString MenuScreen::getButtonsMenuName()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("MenuScreen", "Keys");
}

MenuButton* MenuScreen::addLocalToolbarTab(const QString& text, const EventPtr& event, bool selected)
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return nullptr;
    MenuButton* button = g_menuFrame->createLocalToolbarButton();
    if (!button)
        return nullptr;
    button->setVisible(true);
    button->setText(text);
    addLocalToolbarListButton(button);
    button->addEvent(event);
    if (selected)
        button->setSelected(true);
    return button;
}
