#pragma once

#include "instrumentpagetest.h"
#include "loudnesspagetest.h"
#include "menupagefixture.h"
#include "menutestharness.h"

#include "instrument/instrument.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"

#include <QPoint>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What the tests of the correlator, status, information and chart pages share: the
// fixture preset "status" and opening its instruments' pages. Its groups: STEREO
// (digital stereo, EBU: correlator, AES/EBU status, chart), SURROUND (5.1: correlator,
// chart), FIVE (5.0: correlator), EDITED (5.1, hand-edited: correlator with mode 5,
// chart with an unknown graph style), SPL (stereo, SPL standard: chart) and the
// non-audio group INFO (info element, SDI interface). The preset manager refuses a file
// whose group has no channel mode, so a test takes EDITED's away after the load.
namespace StatusPageTest {

using Harness = TestSupport::MenuTestHarness;

const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");

// The group's instrument of that class in the preset text, its setting KEY; a null
// string when missing.
inline QString savedSetting(const QString& preset, const QString& group, const QString& className,
                            const QString& key)
{
    return LoudnessPageTest::savedSetting(preset, group, QStringLiteral("Instruments/%1/%2").arg(className, key));
}

struct Scene
{
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), QStringLiteral("status"))
    {
    }
    ~Scene() { menu.frame()->removeMenuScreens(); }

    // Opens the page of the group's instrument as the instrument editor opens it; null
    // when the preset has no such instrument or the instrument no page.
    MenuScreen* open(const QString& groupName, const QString& className)
    {
        auto* instrument = InstrumentPageTest::instrumentOf<Instrument>(groupName, className);
        if (!instrument)
            return nullptr;
        menu.frame()->removeMenuScreens();
        MenuScreen* page = MenuScreen::boundToPreset(instrument->createMenu());
        if (!page)
            return nullptr;
        menu.frame()->showMenuWithMenuLock(page, false);
        menu.step(3);
        return page;
    }
    bool tapped(const QString& caption) { return LoudnessPageTest::tapped(menu, caption); }
    // Taps the field button of the compact cell with that label.
    bool tappedField(const QString& label) { return tapped(InstrumentPageTest::fieldCaption(label)); }
    // Taps the value button of the full-width row with that label.
    bool tappedRow(const QString& label)
    {
        const QRegularExpression row(QStringLiteral("^\\[?%1 = (.*?)\\]?$").arg(QRegularExpression::escape(label)),
                                     QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = row.match(Harness::pageText());
        return match.hasMatch() && tapped(match.captured(1).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    }
    // The group EDITED without its channel mode, as a hand-edited preset leaves it.
    static void takeEditedChannelModeAway()
    {
        LoudnessPageTest::groupNamed(QStringLiteral("EDITED"))->setChannelMode(nullptr);
    }
    MenuScreen* activePage() const { return menu.frame()->getActiveMenuScreen(); }

    Harness menu;
    TestSupport::MenuPageFixture fixture;
};

} // namespace StatusPageTest
