#pragma once

#include "audiogroupfixture.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/instrument.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "utility/fastxml.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

// What the tests of the analyser and scope settings pages share: an instrument the
// configurator cannot place, made in code on a group of its own in the fixture preset
// "keys", its page opened through its createMenu as the configurator opens it.
namespace AnalyserPageTest {

using Harness = TestSupport::MenuTestHarness;

inline QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
const QString GroupName = QStringLiteral("PAGE");

// The instrument of class T on an EBU group of the channel mode, named GroupName, which
// the preset saves.
template <class T>
struct Scene
{
    explicit Scene(const QString& className, const QString& mode = QStringLiteral("stereo"),
                   Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , className(className)
    {
        menu.frame()->init();
        fixture = std::make_unique<TestSupport::MenuPageFixture>(menu, QStringLiteral("keys"));
        group = AudioGroupFixture::addListedGroup({{className}, mode, "digital", "EBU", -1, GroupName});
        instrument = new T(group);
        group->addInstrument(instrument);
    }
    ~Scene() { menu.frame()->removeMenuScreens(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    MenuScreen* open()
    {
        menu.frame()->showMenuScreenAndAddToHistory(instrument->createMenu());
        menu.step(3);
        return menu.frame()->getActiveMenuScreen();
    }
    bool tap(const QString& caption)
    {
        const bool found = menu.tap(caption);
        menu.step(3);
        return found;
    }
    QString title() const { return menu.frame()->getActiveMenuScreen()->getTitle(); }
    // The instrument's element as the saved preset holds it; empty when missing.
    QString savedElement() const
    {
        const QRegularExpression element(QStringLiteral("<%1>.*</%1>").arg(className),
                                         QRegularExpression::DotMatchesEverythingOption);
        return element.match(fixture->presetText()).captured(0);
    }
    // The setting as the saved preset holds it in the instrument's element.
    QString savedText(const QString& key) const
    {
        const QRegularExpression setting(QStringLiteral("<%1>([^<]*)</%1>").arg(key));
        return setting.match(savedElement()).captured(1);
    }
    // Save, which closes the menu and rebuilds the screen from the saved preset: the
    // group and the instrument made in code go. The group of that name the rebuild
    // loaded, a plain group that keeps the instrument's element but no instrument of the
    // class; null when the menu stayed open.
    AudioGroup* saveAndRebuild()
    {
        if (!fixture->save())
            return nullptr;
        group = nullptr;
        instrument = nullptr;
        for (InstrumentGroup* loaded : g_configManager.getInstrumentGroups()) {
            if (loaded->getObjectName() == GroupName)
                return dynamic_cast<AudioGroup*>(loaded);
        }
        return nullptr;
    }
    // A model made anew on the rebuilt group from the saved element, as a rebuild that
    // knew the class would make it.
    std::unique_ptr<T> rebuiltModel(AudioGroup* rebuilt) const
    {
        auto model = std::make_unique<T>(rebuilt);
        const std::unique_ptr<XmlNode> element = TestSupport::parse(savedElement());
        if (element)
            model->load(element.get());
        return model;
    }

    Harness menu;
    QString className;
    std::unique_ptr<TestSupport::MenuPageFixture> fixture;
    AudioGroup* group = nullptr;
    // Owned by the group.
    T* instrument = nullptr;
};

} // namespace AnalyserPageTest
