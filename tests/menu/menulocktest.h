#pragma once

#include "menutestharness.h"
#include "widgetsearch.h"

#include "application/instruments.h"
#include "config/globalconfig.h"
#include "menu/menupageregistry.h"
#include "menubase/key.h"
#include "menubase/keyboard.h"
#include "menubase/label.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"
#include "menubase/textfield.h"

#include <QPoint>
#include <QString>

// What the tests of the lock pages share: a plain page to open behind the lock, the
// keypad found by its keys, and the menu lock settings put back after each test.
namespace MenuLockTest {

// A page that only shows its name.
class NamedPage : public MenuScreen
{
public:
    explicit NamedPage(const QString& name)
        : name(name)
    {
    }
    void show() override
    {
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        new Label(mainContent, name, Qt::AlignLeft | Qt::AlignVCenter);
        finishContent();
    }
    QString getTitle() override { return name; }
    QString getHelpName() override { return name; }

    QString name;
};

inline Key* findKey(Widget* root, const QString& label)
{
    if (auto* key = dynamic_cast<Key*>(root); key && key->getLabel() == label && key->isVisible())
        return key;
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        if (Key* found = findKey(root->getChild(i), label))
            return found;
    }
    return nullptr;
}

// Touches the keypad's key of that label ("<-" is backspace); false without it.
inline bool tapKey(TestSupport::MenuTestHarness& menu, const QString& label)
{
    Key* key = findKey(g_menuFrame, label);
    if (!key)
        return false;
    const QPoint centre = TestSupport::MenuTestHarness::centreOf(key);
    menu.tap(centre.x(), centre.y());
    return true;
}

// Touches each character of the text on the keypad; false at the first missing key.
inline bool tapKeys(TestSupport::MenuTestHarness& menu, const QString& text)
{
    for (const QChar c : text) {
        if (!tapKey(menu, QString(c)))
            return false;
    }
    return true;
}

// The keypad's text; "(no keypad)" when the page shows none.
inline QString keypadText()
{
    auto* keyboard = TestSupport::findWidget<Keyboard>(g_menuFrame);
    return keyboard ? keyboard->getTextField()->getText() : QStringLiteral("(no keypad)");
}

inline QString activeTitle()
{
    MenuScreen* page = g_menuFrame ? g_menuFrame->getActiveMenuScreen() : nullptr;
    return page ? page->getTitle() : QString();
}

// The real page makers for the test, and the lock settings and makers put back after it.
struct LockScope
{
    LockScope()
    {
        MenuPages::clear();
        registerMenuPages();
    }
    ~LockScope()
    {
        MenuPages::clear();
        g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPinOff);
        g_globalConfig->getMenuLockCustomPinAttribute()->setValue(0);
        g_globalConfig->getMenuLockPinPadAttribute()->setValue(true);
        g_globalConfig->getMenuLockInternalAttribute()->setValue(false);
        g_globalConfig->getMenuLockExternalAttribute()->setValue(false);
    }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;
};

} // namespace MenuLockTest
