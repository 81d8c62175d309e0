#pragma once

#include "instrumentpagetest.h"
#include "menupagefixture.h"
#include "menutestharness.h"

#include "application/instruments.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "menubase/globalaction.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

// What the tests of the global keyboard's pages share: the fixture preset "keys", whose
// group KEYS holds a keyboard with its default keys and whose group MAIN holds a
// programme meter, and the pages opened as the instrument editor opens them.
namespace GlobalKeysPageTest {

using Harness = TestSupport::MenuTestHarness;

inline QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

struct Scene
{
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), QStringLiteral("keys"))
    {
    }
    ~Scene() { menu.frame()->removeMenuScreens(); }

    bool isLoaded() const { return fixture.isLoaded() && keyboard() && meter(); }
    static GlobalKeyboardInstrument* keyboard()
    {
        return InstrumentPageTest::instrumentOf<GlobalKeyboardInstrument>(QStringLiteral("KEYS"),
                                                                           QStringLiteral("GlobalKeyboardInstrument"));
    }
    static ProgramMeterInstrument* meter()
    {
        return InstrumentPageTest::instrumentOf<ProgramMeterInstrument>(QStringLiteral("MAIN"),
                                                                         QStringLiteral("ProgramMeterInstrument"));
    }
    // Opens the page as the first of the history.
    void open(MenuScreen* page)
    {
        menu.frame()->removeMenuScreens();
        // A Save closed the menu: it is shown again, as the configurator's editor does.
        g_instruments->showNewMenu(true);
        menu.frame()->showMenuWithMenuLock(MenuScreen::boundToPreset(page), false);
        menu.step(3);
    }
    void openKeyboard() { open(keyboard()->createMenu()); }
    bool tapped(const QString& caption)
    {
        if (!menu.tap(caption))
            return false;
        menu.step(3);
        return true;
    }
    // The first visible labelled row with that label under the widget; null when none.
    static LabeledButton* rowIn(Widget* widget, const QString& label)
    {
        auto* row = dynamic_cast<LabeledButton*>(widget);
        if (row && row->isVisible() && row->getText() == label)
            return row;
        for (int i = 0; widget && i < widget->getChildCount(); ++i) {
            if (LabeledButton* found = rowIn(widget->getChild(i), label))
                return found;
        }
        return nullptr;
    }
    // Taps the button of the labelled row.
    bool tappedRow(const QString& label)
    {
        LabeledButton* row = rowIn(menu.frame(), label);
        if (!row)
            return false;
        const QPoint centre = Harness::centreOf(row->getButton());
        menu.tap(centre.x(), centre.y());
        menu.step(3);
        return true;
    }
    // Types the keys into the open text field, one frame each.
    void type(const QList<int>& keys)
    {
        for (int key : keys) {
            menu.key(key);
            menu.step();
        }
    }
    void typeText(const QString& text)
    {
        for (QChar c : text) {
            menu.key(c.unicode());
            menu.step();
        }
    }
    void erase(int count)
    {
        for (int i = 0; i < count; ++i) {
            menu.key(Qt::Key_Backspace);
            menu.step();
        }
    }

    Harness menu;
    TestSupport::MenuPageFixture fixture;
};

} // namespace GlobalKeysPageTest
