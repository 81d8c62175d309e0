#pragma once

#include "menutestharness.h"

#include "application/instruments.h"
#include "instrumentview/instrumentview.h"
#include "menubase/action.h"
#include "menubase/controlbar.h"
#include "view/widget.h"

#include <QStringList>

// The instruments screen with one view of the instrument focused and both control bars
// placed under it, so that the instrument's control bar can be rebuilt and read.
struct FocusedInstrumentScreen
{
    explicit FocusedInstrumentScreen(Instrument* instrument)
    {
        menu.instruments()->showNewMenu(false);
        const int w = menu.width();
        const int h = menu.height();
        const int barHeight = g_controlbarHeight;
        g_mainWidget = new Widget(0, 0, w, h, nullptr);
        auto* view = new InstrumentView(20, 20, w - 40, h - 3 * barHeight, instrument);
        view->setFocus(true, false);
        instrumentBar = new Controlbar(0, h - 2 * barHeight, w, barHeight, g_mainWidget);
        auto* mainBar = new Controlbar(0, h - barHeight, w, barHeight, g_mainWidget);
        // Visible whatever the mode, so that the bars can be looked at.
        instrumentBar->setVisible(true);
        mainBar->setVisible(true);
        menu.setControlbars(mainBar, instrumentBar);
        mainBar->addMainActions();
        mainBar->update();
        menu.instruments()->updateControlbar();
    }
    QStringList barLabels() const
    {
        QStringList texts;
        for (const std::shared_ptr<Action>& action : instrumentBar->getActions())
            texts << action->getLabel();
        return texts;
    }

    TestSupport::MenuTestHarness menu;
    Controlbar* instrumentBar = nullptr;
};
