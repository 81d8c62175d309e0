#pragma once

#include "listedgroup.h"
#include "menupagetest.h"
#include "menutestharness.h"
#include "stubinstrument.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrumentview/instrumentview.h"
#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/controlbar.h"
#include "menubase/menupages.h"
#include "view/widget.h"

#include <QString>
#include <QStringList>

namespace ControlbarTest {

// A view whose slot count the test sets.
class CountedView : public InstrumentView
{
public:
    CountedView(int width, int height, Instrument* instrument)
        : InstrumentView(0, 0, width, height - 120, instrument)
    {
    }
    int getControlbarButtonCount() override { return slotCount; }
    int slotCount = 6;
};

// The instruments screen as the rebuild makes it, on the harness: the root widget, one
// view of a stub instrument (focused unless asked otherwise) and both bars placed as on
// the meter, the main bar filled. The menu frame is initialised and hidden; the page
// makers give test pages named after what they open.
struct Screen
{
    explicit Screen(TestSupport::MenuTestHarness::Orientation orientation = TestSupport::MenuTestHarness::Landscape,
                    TestSupport::MenuTestHarness::Scheme scheme = TestSupport::MenuTestHarness::Dark,
                    bool focus = true)
        : menu(orientation, scheme)
    {
        MenuPages::clear();
        MenuPages::setMainMenuMaker([] { return new MenuPageTest::TestPage(QStringLiteral("Main")); });
        MenuPages::setHelpMenuMaker([](const QString& file, const QString&) {
            return new MenuPageTest::TestPage(QStringLiteral("Help ") + file);
        });
        MenuPages::setPresetsMenuMaker(
            [](int mode) { return new MenuPageTest::TestPage(QStringLiteral("Presets %1").arg(mode)); });
        MenuPages::setSystemMenuMaker([](bool reference) {
            return new MenuPageTest::TestPage(reference ? QStringLiteral("System sync") : QStringLiteral("System"));
        });
        menu.frame()->init();
        menu.instruments()->showNewMenu(false);
        const int w = menu.width();
        const int h = menu.height();
        const int barHeight = 60;
        g_mainWidget = new Widget(0, 0, w, h, nullptr);
        view = new CountedView(w, h, &instrument);
        view->setFocus(focus, false);
        if (menu.orientation() == TestSupport::MenuTestHarness::Portrait) {
            instrumentBar = new Controlbar(0, h - 2 * barHeight, w, barHeight, g_mainWidget);
            mainBar = new Controlbar(0, h - barHeight, w, barHeight, g_mainWidget);
        } else {
            instrumentBar = new Controlbar(0, h - barHeight, w / 2 + 2, barHeight, g_mainWidget);
            mainBar = new Controlbar(w / 2 - 1, h - barHeight, w / 2 + 1, barHeight, g_mainWidget);
        }
        // Visible whatever the mode, so that the bars can be pressed and looked at.
        instrumentBar->setVisible(true);
        mainBar->setVisible(true);
        menu.setControlbars(mainBar, instrumentBar);
        mainBar->addMainActions();
        mainBar->update();
        menu.instruments()->resetActionIndex();
        menu.instruments()->updateControlbar();
    }
    ~Screen()
    {
        MenuPages::clear();
        g_configManager.deleteInstrumentGroup(group);
    }

    // An instrument of a group of the loaded preset, shown focused in place of the stub,
    // which the Edit button finds again by its group and class. The preset owns it.
    StubInstrument* showGroupInstrument()
    {
        group = new ListedGroup<NonAudioGroup>({QStringLiteral("StubInstrument")});
        group->setObjectName(QStringLiteral("Status"));
        g_configManager.addInstrumentGroup(group);
        auto* shown = new StubInstrument(QStringLiteral("StubInstrument"), group);
        group->addInstrument(shown);
        view->setFocus(false, false);
        view->setVisible(false);
        view = new CountedView(menu.width(), menu.height(), shown);
        view->setFocus(true, false);
        return shown;
    }

    // Instrument actions labelled by the given texts, then a refill of the instrument bar.
    void setActions(const QStringList& labels)
    {
        instrument.actions.clear();
        for (const QString& label : labels)
            instrument.addTestAction(QStringLiteral("Key"), label);
        menu.instruments()->updateControlbar();
    }
    bool onScreen() const { return g_mainWidget != nullptr; }
    // The page the menu frame shows; empty while there is none.
    QString activePage() const
    {
        auto* page = dynamic_cast<MenuPageTest::TestPage*>(menu.frame()->getActiveMenuScreen());
        return page ? page->caption : QString();
    }

    TestSupport::MenuTestHarness menu;
    StubInstrument instrument;
    CountedView* view = nullptr;
    NonAudioGroup* group = nullptr;
    Controlbar* instrumentBar = nullptr;
    Controlbar* mainBar = nullptr;
};

// The labels of the slots, "-" for an empty one, pages separated by " | ".
inline QString slotText(const Controlbar* bar, int pageSize)
{
    QStringList words;
    const auto& entries = bar->getPageSlots();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i != 0 && pageSize > 0 && i % size_t(pageSize) == 0)
            words << QStringLiteral("|");
        words << (entries[i] ? entries[i]->getLabel() : QStringLiteral("-"));
    }
    return words.join(QLatin1Char(' '));
}

// The labels of the buttons shown, "-" for an empty one.
inline QString buttonText(Controlbar* bar)
{
    QStringList words;
    for (int i = 0; i < bar->getChildCount(); ++i) {
        auto* button = dynamic_cast<Button*>(bar->getChild(i));
        words << (button && button->getAction() ? button->getAction()->getLabel() : QStringLiteral("-"));
    }
    return words.join(QLatin1Char(' '));
}

inline Button* buttonAt(Controlbar* bar, int index)
{
    return dynamic_cast<Button*>(bar->getChild(index));
}

} // namespace ControlbarTest
