#pragma once

#include "ovconftest.h"

#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/settings.h"

#include <QColor>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// What the audio-group tests script into the fake menu plug-in, and the main window
// they run in.
namespace AudioGroupFixture {

struct Group
{
    QString name;
    QColor colour;
    // Empty for a group without audio.
    QString loudnessType;
    bool empty = true;
    bool domainNotAllowed = false;
};

// Has the menu plug-in list the groups from now on.
inline void setGroups(const QList<Group>& groups)
{
    QVariantList records;
    for (const Group& group : groups)
        records.append(QVariantMap{{"name", group.name},
                                   {"red", group.colour.red()},
                                   {"green", group.colour.green()},
                                   {"blue", group.colour.blue()},
                                   {"alpha", group.colour.alpha()},
                                   {"loudnessType", group.loudnessType},
                                   {"empty", group.empty},
                                   {"domainNotAllowed", group.domainNotAllowed}});
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryGroupList"), {QVariantMap{{"records", records}}});
}

// Has the menu plug-in list the loudness types from now on.
inline void setLoudnessTypes(const QStringList& names)
{
    QVariantList records;
    for (const QString& name : names)
        records.append(QVariantMap{{"name", name}});
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryLoudnessList"), {QVariantMap{{"records", records}}});
}

// The calls of one operation that the fake plug-in of a slot recorded.
inline QStringList callsOf(int slot, const QString& operation)
{
    return OvConfTest::fakeInSlot(slot)->calls().filter(
        QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(operation) + QStringLiteral("\\(")));
}

// The main window over a temporary bundle with the fake plug-in in both slots, in a
// settings store and standard folders of its own, in normal display and horizontal.
// Started in a test's init, stopped in its cleanup.
class WindowWithFakes
{
public:
    // True when the window holds the fake plug-in in both slots.
    bool start()
    {
        m_home = std::make_unique<OvConfTest::TemporaryHome>();
        m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
        if (!m_bundle->isValid() || !m_bundle->addFakePlugins())
            return false;
        g_bFullScreenMode = false;
        OvConfTest::startSettings();
        g_Settings->setFullScreen(false);
        g_Settings->setHorizontalScreen(true);
        m_window = std::make_unique<MainOvConfWindow>();
        g_App->setMainWindow(m_window.get());
        return OvConfTest::fakeInSlot(0) && OvConfTest::fakeInSlot(1);
    }
    void stop()
    {
        g_App->setMainWindow(nullptr);
        m_window.reset();
        OvConfTest::emptyPluginSlots();
        g_MenuPageIsVisible = false;
        m_bundle.reset();
        m_home.reset();
    }

    MainOvConfWindow* window() const { return m_window.get(); }
    OvConfTest::TemporaryHome& home() const { return *m_home; }
    OvConfTest::TemporaryBundle& bundle() const { return *m_bundle; }

private:
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<MainOvConfWindow> m_window;
};

// Forgets what both fake plug-ins were asked so far.
inline void clearCalls()
{
    OvConfTest::fakeInSlot(0)->clearCalls();
    OvConfTest::fakeInSlot(1)->clearCalls();
}

} // namespace AudioGroupFixture

Q_DECLARE_METATYPE(AudioGroupFixture::Group)
