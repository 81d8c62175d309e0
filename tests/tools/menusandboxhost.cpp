#include "menusandboxhost.h"

#include "application/instruments.h"
#include "application/threads.h"
#include "hardware/hardware.h"
#include "menubase/key.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <functional>
#include <mutex>

namespace {

constexpr int LongSide = 800;
constexpr int ShortSide = 480;
constexpr int SettledPaints = 4;

void visitVisible(Widget* widget, const std::function<void(Widget*)>& visit)
{
    if (!widget || !widget->isVisible())
        return;
    visit(widget);
    for (int i = 0; i < widget->getChildCount(); ++i)
        visitVisible(widget->getChild(i), visit);
}

bool isForwardedInput(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::KeyPress;
}

} // namespace

MenuSandboxHost::MenuSandboxHost(bool portrait, const QString& configRoot)
    : m_portrait(portrait)
    , m_configRoot(configRoot)
{
    m_window.setFixedSize(portrait ? ShortSide : LongSide, portrait ? LongSide : ShortSide);
}

// The plug-in object, declared after the window, stops the application before the
// window and its frame-buffer widget go.
MenuSandboxHost::~MenuSandboxHost() = default;

bool MenuSandboxHost::start(const QString& windowTitle)
{
    m_window.setWindowTitle(windowTitle);
    if (m_client.LoadInstruments(this, ParentMenuWidget) != &m_client || !g_instruments)
        return false;
    setUpScreen();
    m_window.show();
    return true;
}

void MenuSandboxHost::setUpScreen()
{
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    const std::lock_guard<std::recursive_mutex> hardwareLocker(*g_hardwareUpdateMutex);
    const int w = m_window.width();
    const int h = m_window.height();
    // The desktop draws a portrait menu on an unrotated screen, as a virtual rotation.
    g_screen_rotate = 0;
    g_virtual_screen_rotate = m_portrait ? 1 : 0;
    g_screen_x_res = w;
    g_screen_y_res = h;
    g_graphics_width = w;
    g_graphics_height = h;
    delete g_menuFrame;
    g_menuFrame = nullptr;
    // Builds the frame-buffer widget for the new screen; the plug-in moves it into the
    // window, which shows it unscaled.
    g_instruments->init();
    m_screen = g_FrameBufferOverlay;
    m_client.ChangeParentWidget(&m_window);
    m_client.ChangeDestinationWidgetSize(w, h);
    m_client.SetStretchProperty(NSInstruments::StretchLeft);
    m_screen->setFocusPolicy(Qt::StrongFocus);
    m_screen->installEventFilter(this);
    m_screen->show();
    m_screen->setFocus();
}

void MenuSandboxHost::open(MenuScreen* page)
{
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    g_instruments->showNewMenu(true);
    g_instruments->repaintAll();
    g_menuFrame->showMenuWithMenuLock(page, false);
    m_menuOpened = true;
}

bool MenuSandboxHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_screen || !g_instruments)
        return false;
    if (isForwardedInput(event->type()))
        return m_client.notify(watched, event);
    if (event->type() == QEvent::Paint)
        QMetaObject::invokeMethod(this, [this] { reportPicture(); }, Qt::QueuedConnection);
    return false;
}

void MenuSandboxHost::reportPicture()
{
    if (!m_menuOpened || !g_instruments)
        return;
    if (!g_instruments->isMenuVisible()) {
        std::printf("closed\n");
        std::fflush(stdout);
        m_menuOpened = false;
        QCoreApplication::quit();
        return;
    }
    // Three screen buffers lie between a build and the window: a picture counts once
    // it has stayed the same over several paints.
    const QString picture = describeMenu();
    m_samePaints = picture == m_lastPicture && g_instruments->getMenuRepaintCount() == 0 ? m_samePaints + 1 : 0;
    m_lastPicture = picture;
    if (m_samePaints < SettledPaints || picture == m_reportedPicture)
        return;
    m_reportedPicture = picture;
    std::printf("%sshown %d %s\n", qPrintable(picture.section(QLatin1Char('\n'), 1)), ++m_pictures,
                qPrintable(picture.section(QLatin1Char('\n'), 0, 0)));
    std::fflush(stdout);
}

QString MenuSandboxHost::describeMenu()
{
    const std::lock_guard<std::recursive_mutex> paintLocker(g_sm502Mutex);
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return QString();
    QString text = g_menuFrame->getMenuWindow()->getTitle() + QLatin1Char('\n');
    visitVisible(g_menuFrame, [&text](Widget* widget) {
        auto* button = dynamic_cast<MenuButton*>(widget);
        if (!button)
            return;
        // A labelled field button without text, such as a colour field, goes by its label.
        auto* row = dynamic_cast<LabeledButton*>(button->getParent());
        const QString caption = button->getText().isEmpty() && row ? row->getText() : button->getText();
        if (caption.isEmpty())
            return;
        const int x = button->getScreenX0() + button->getWidth() / 2;
        const int y = button->getScreenY0() + button->getHeight() / 2;
        text += QStringLiteral("button %1 %2 %3%4\n")
                    .arg(x)
                    .arg(y)
                    .arg(caption, button->isSelected() ? QStringLiteral(" (selected)") : QString());
    });
    visitVisible(g_menuFrame, [&text](Widget* widget) {
        auto* key = dynamic_cast<Key*>(widget);
        if (!key)
            return;
        text += QStringLiteral("key %1 %2 %3\n")
                    .arg(key->getScreenX0() + key->getWidth() / 2)
                    .arg(key->getScreenY0() + key->getHeight() / 2)
                    .arg(key->getLabel());
    });
    return text;
}

QWidget* MenuSandboxHost::GetParentWidgetPtr(enParentWidgetId id)
{
    return id == ParentMenuWidget ? &m_window : nullptr;
}

void MenuSandboxHost::ForceInstrumentRefresh(enParentWidgetId)
{
    if (m_screen)
        m_screen->update();
}

QString MenuSandboxHost::GetConfigRootPath()
{
    return m_configRoot;
}

void MenuSandboxHost::SetCurrentPresetName(const QString&, const QString&) {}

void MenuSandboxHost::MenuPageUpdate(enMenuPageUpdateFlags) {}

void MenuSandboxHost::SetScreenRotation(bool) {}

bool MenuSandboxHost::isHorizontalScreen()
{
    return !m_portrait;
}

QString MenuSandboxHost::GetLanguageString()
{
    return QStringLiteral("en");
}

void MenuSandboxHost::ShowBackButton(enParentWidgetId, bool) {}

void MenuSandboxHost::SetPresetErrorMessage(const QString&, const QString&) {}
