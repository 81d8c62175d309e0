/*
 * Keeps the menu plug-in's view in step with its host widget and page buttons. The plug-in pointer
 * is read from its slot at each use, because the slot may be empty, and the handlers then do
 * nothing or fall back to plain widget behaviour. Input goes through the event filter to the
 * plug-in, while the page buttons set its stretch side. The left button's hidden state doubles as
 * the record of which page is showing.
 */
#include "ovconf/cmenuwidget.h"

#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"

#include <QEvent>
#include <QPushButton>

namespace {

IInstruments* menuPlugin()
{
    return g_pInstruments[IOVHost::ParentMenuWidget];
}

bool isForwardedInput(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::KeyPress;
}

} // namespace

// *consumed is left untouched when the answer is false, so a caller has to initialise it.
bool forwardMenuInput(QObject* watched, QEvent* event, bool* consumed)
{
    IInstruments* plugin = menuPlugin();
    if (!plugin || !isForwardedInput(event))
        return false;
    *consumed = plugin->notify(watched, event);
    return true;
}

CMenuWidget::CMenuWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    // The widget filters its own events, so the plug-in is offered them before QWidget handles
    // them.
    if (g_Host.SetParentWidget(this, IOVHost::ParentMenuWidget))
        installEventFilter(this);
    m_leftButton = makeButton(QStringLiteral("<<"), 0);
    // The back button covers x 299 to 348, which leaves one free pixel before this one at 350.
    m_rightButton = makeButton(QStringLiteral(">>"), 350);
    // Beside ">>", clear of the page's title tab at the picture's top left.
    m_backButton = makeButton(QStringLiteral("^"), 299);
    connect(m_leftButton, &QPushButton::pressed, this, &CMenuWidget::onLeftPage);
    connect(m_rightButton, &QPushButton::pressed, this, &CMenuWidget::onRightPage);
    connect(m_backButton, &QPushButton::pressed, this, &CMenuWidget::onBackPage);
    m_backButton->hide();
    // The back-button requests come from the host object alone; the main window
    // connects them.
}

CMenuWidget::~CMenuWidget()
{
    // The plug-in pointer is needed for the removal, so the slot is cleared only afterwards.
    if (g_App && menuPlugin())
        g_App->RemoveInstruments(menuPlugin());
    g_pInstruments[IOVHost::ParentMenuWidget] = nullptr;
    // Another widget may have registered as menu host meanwhile; its registration must survive.
    if (g_Host.GetParentWidgetPtr(IOVHost::ParentMenuWidget) == this)
        g_Host.SetParentWidget(nullptr, IOVHost::ParentMenuWidget);
}

QPushButton* CMenuWidget::makeButton(const QString& text, int x)
{
    auto* button = new QPushButton(text, this);
    button->setGeometry(x, 0, 50, 30);
    return button;
}

bool CMenuWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (!menuPlugin())
        return false;
    bool consumed = false;
    if (forwardMenuInput(watched, event, &consumed))
        return consumed;
    // Swallowing the paint event keeps this widget from drawing over the plug-in's picture; with
    // an empty slot the test above has already let it paint.
    if (event->type() == QEvent::Paint)
        return true;
    return QWidget::eventFilter(watched, event);
}

void CMenuWidget::changeParentWidget(QWidget* parentWidget)
{
    IInstruments* plugin = menuPlugin();
    if (!plugin)
        return;
    QWidget* host = parentWidget ? parentWidget : this;
    plugin->ChangeParentWidget(host);
    plugin->ChangeDestinationWidgetSize(host->geometry().width(), host->geometry().height());
}

bool CMenuWidget::ShowInstrumentEdit()
{
    if (!isVisible())
        return true;
    if (IInstruments* plugin = menuPlugin()) {
        plugin->ChangeDestinationWidgetSize(geometry().width(), geometry().height());
        plugin->SetStretchProperty(NSInstruments::StretchLeft);
        // A refusal returns before the buttons are touched, although size and stretch are already
        // set.
        if (!plugin->ShowMenu(NSInstruments::MenuInstrumentEdit, NSInstruments::CloseNone, nullptr))
            return false;
    }
    for (QPushButton* button : {m_leftButton, m_rightButton, m_backButton}) {
        button->show();
        button->raise();
    }
    // Only ">>" stays visible, which fits the left stretch set above.
    m_leftButton->hide();
    m_backButton->hide();
    return true;
}

void CMenuWidget::ShowSystemSettingsMenu(int pageId)
{
    InstrumentsWrappers::ShowSystemSettingsMenuGlobal(pageId);
}

void CMenuWidget::onLeftPage()
{
    IInstruments* plugin = menuPlugin();
    if (!plugin)
        return;
    plugin->SetStretchProperty(NSInstruments::StretchLeft);
    m_leftButton->hide();
    m_rightButton->show();
}

void CMenuWidget::onRightPage()
{
    IInstruments* plugin = menuPlugin();
    if (!plugin)
        return;
    plugin->SetStretchProperty(NSInstruments::StretchRight);
    m_leftButton->show();
    m_backButton->hide();
    m_rightButton->hide();
    // The wish may have been recorded while the left page was showing, where the button has to
    // wait.
    if (m_backButtonWanted)
        m_backButton->show();
}

void CMenuWidget::onBackPage()
{
    InstrumentsWrappers::BackButtonPressed(NSInstruments::MenuCloseCurrent);
}

void CMenuWidget::menuPageUpdate(int menuPageUpdateFlags)
{
    if (menuPageUpdateFlags & IOVHost::PageLeft)
        onLeftPage();
    // With both bits set the right page wins, because it is applied last.
    if (menuPageUpdateFlags & IOVHost::PageRight)
        onRightPage();
}

void CMenuWidget::showBackButton(bool show)
{
    // Remembered even when the button can't be shown yet; onRightPage reads it.
    m_backButtonWanted = show;
    if (!show)
        m_backButton->hide();
    else if (m_leftButton->isHidden())
        m_backButton->show();
}
