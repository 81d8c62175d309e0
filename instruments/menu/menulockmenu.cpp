#include "menulockmenu.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "menubase/keyboard.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>

namespace {

constexpr int PinLength = 4;

// The fixed PINs by item value. Their items are labelled with the same digits, but a
// label may be translated: the PIN is not.
struct FixedPin
{
    MenuLockPin value;
    const char* digits;
};

const FixedPin s_fixedPins[] = {
    {MenuLockPin6087, "6087"},
    {MenuLockPin7960, "7960"},
    {MenuLockPin8059, "8059"},
    {MenuLockPin9706, "9706"},
    {MenuLockPin6978, "6978"},
    {MenuLockPin8790, "8790"},
    {MenuLockPin7069, "7069"},
    {MenuLockPin9608, "9608"},
};

bool isFourDigits(const QString& text)
{
    if (text.size() != PinLength)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

MenuLockMenu::LockTextChangeEventMenu::LockTextChangeEventMenu(const QString& expectedPin)
    : expectedPin(expectedPin)
{
    TRACE_FUNCTION();
}

MenuLockMenu::LockTextChangeEventMenu::~LockTextChangeEventMenu()
{
    TRACE_FUNCTION();
}

void MenuLockMenu::LockTextChangeEventMenu::process()
{
    TRACE_FUNCTION();
    if (unlocked || !isFourDigits(text) || text != expectedPin)
        return;
    // Keys that follow in the same pass must not post a second Back, which would take
    // the unlocked page off as well.
    unlocked = true;
    if (g_menuFrame)
        g_menuFrame->onBackButton();
}

MenuLockMenu::MenuLockMenu()
{
    TRACE_FUNCTION();
}

MenuLockMenu::~MenuLockMenu()
{
    TRACE_FUNCTION();
}

void MenuLockMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(false);
    if (!mainContent || !g_globalConfig)
        return;
    // A custom PIN without the pad cannot be typed here: only Cancel leaves.
    const bool withPad =
        g_globalConfig->getMenuLockPin() != MenuLockPinCustom || g_globalConfig->isMenuLockPinPad();
    if (withPad) {
        setMainSubtitle(QCoreApplication::translate("MenuLockMenu", "Enter unlock pin"));
        auto* keyboard = new Keyboard(mainContent, QString(), PinLength, Keyboard::TypeDigits);
        keyboard->setTextChangeEvent(new LockTextChangeEventMenu(expectedPin()));
    }
    finishContent();
}

QString MenuLockMenu::getTitle()
{
    return QCoreApplication::translate("MenuLockMenu", "Menu Locked");
}

QString MenuLockMenu::getHelpName()
{
    return QStringLiteral("MenuLockMenu");
}

bool MenuLockMenu::isPageValid()
{
    return false;
}

QString MenuLockMenu::expectedPin()
{
    TRACE_FUNCTION();
    if (!g_globalConfig)
        return QString();
    const MenuLockPin lock = g_globalConfig->getMenuLockPin();
    if (lock == MenuLockPinCustom)
        return g_globalConfig->getMenuLockCustomPin();
    for (const FixedPin& pin : s_fixedPins) {
        if (pin.value == lock)
            return QString::fromLatin1(pin.digits);
    }
    return QString();
}
