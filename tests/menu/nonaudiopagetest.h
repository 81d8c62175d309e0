#pragma once

#include "listedgroup.h"
#include "menutestharness.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "menubase/menuframe.h"

#include <QStringList>

namespace NonAudioPageTest {

using Harness = TestSupport::MenuTestHarness;

// An instrument of a non-audio group that offers only its class, its page open in the
// frame. A test class names its own as a member: `using Scene = Scene<ClockInstrument>;`.
template <class Instrument>
struct Scene
{
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
    {
        menu.frame()->init();
        group.setInstrumentClassNames({instrument->className()});
        group.addInstrument(instrument);
    }
    ~Scene() { menu.frame()->removeMenuScreens(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void open()
    {
        menu.frame()->showMenuWithMenuLock(instrument->createMenu(), false);
        menu.step(3);
    }

    Harness menu;
    ListedGroup<NonAudioGroup> group{QStringList()};
    Instrument* instrument = new Instrument(&group);
};

} // namespace NonAudioPageTest
