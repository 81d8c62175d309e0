/*
 * Builds a settings page whose rows depend on the values they edit. The start mode decides which
 * stop modes are offered, and the two together decide which level, time and frame rate rows
 * follow. The order inside _createMenu() matters: the stop mode is corrected first and read only
 * afterwards, to choose the lower rows. show() adds nothing but the finishing step, which a
 * derived page has to do itself after adding its own rows.
 */
#include "testtimecontrolmenu.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menu/loudnessbasemenu.h"
#include "menubase/label.h"

#include <QCoreApplication>

#include <vector>

namespace {

constexpr float LevelStep = 0.5f;

// Start modes 0 to 3 always; the timecode ones only with a timecode group, and the
// one that recalculates only without a loudness radar in the group.
std::vector<TestTimeControlStart> offeredStarts(bool hasTimecodeGroup, bool hasRadar)
{
    std::vector<TestTimeControlStart> starts{TestTimeControlStartAutostart, TestTimeControlStartManual,
                                             TestTimeControlStartAutostartGate,
                                             TestTimeControlStartAutostartGateReset};
    // The radar test is nested, so without a timecode group the list stays at four entries
    // whatever the radar; with one it has six entries without a radar and five with one.
    if (hasTimecodeGroup) {
        starts.push_back(TestTimeControlStartTimecode);
        if (!hasRadar)
            starts.push_back(TestTimeControlStartTimecodeRecalc);
    }
    return starts;
}

} // namespace

TestTimeControlMenu::TestTimeControlMenu(AudioGroup* group)
    : group(group)
{
    TRACE_FUNCTION();
}

TestTimeControlMenu::~TestTimeControlMenu()
{
    TRACE_FUNCTION();
}

void TestTimeControlMenu::show()
{
    TRACE_FUNCTION();
    _createMenu();
    finishContent();
}

QString TestTimeControlMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessMenu", "Test Time Control");
}

QString TestTimeControlMenu::getHelpName()
{
    return QStringLiteral("TestTimeControlMenu");
}

void TestTimeControlMenu::_createMenu()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(group);
    // The content panels exist by now, so after this early return the caller can still finish the
    // page or add rows of its own.
    if (!standard || !mainContent)
        return;
    // Looked up in the configuration and not derived from the edited group, so the frame rate row
    // at the end may belong to a different group.
    AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup();
    addField(standard->getTestTimeControlStartAttribute(),
             offeredStarts(timecodeGroup != nullptr, group->getRadarInstrument() != nullptr), true);

    const bool byTimecode = standard->startsByTimecode();
    if (byTimecode) {
        // The stop mode is written before its row is built, and the row then offers just that
        // value and is disabled, so a timecode start cannot be combined with another stop.
        standard->setTestTimeControlStop(TestTimeControlStopTimecode);
        MenuButton* stopRow = addField(standard->getTestTimeControlStopAttribute(),
                                       std::vector<TestTimeControlStop>{TestTimeControlStopTimecode}, true);
        if (stopRow)
            stopRow->setEnabled(false);
    } else {
        // The list below does not offer the timecode stop, so one left over from an earlier
        // timecode start is replaced by the manual stop. The other stop modes are kept.
        if (standard->getTestTimeControlStop() == TestTimeControlStopTimecode)
            standard->setTestTimeControlStop(TestTimeControlStopManual);
        addField(standard->getTestTimeControlStopAttribute(),
                 std::vector<TestTimeControlStop>{TestTimeControlStopManual, TestTimeControlStopAutostopGate,
                                                  TestTimeControlStopAutostopGateTime},
                 true);
    }

    if (!timecodeGroup) {
        new Label(mainContent,
                  QCoreApplication::translate("TestTimeControl",
                                              "Please note: In order to link the measurement to the timecode \n"
                                              "an Audio Group with Timecode mode needs to be present."),
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Read after the correction above. With a gated start and a leftover timecode stop, for
    // example, stop is now manual, so the autostart level row appears and no autostop row does.
    const TestTimeControlStart start = standard->getTestTimeControlStart();
    const TestTimeControlStop stop = standard->getTestTimeControlStop();
    if (start == TestTimeControlStartAutostartGate || start == TestTimeControlStartAutostartGateReset)
        addField(standard->getAutostartLevelAttribute(), LevelStep, true);
    if (stop == TestTimeControlStopAutostopGate || stop == TestTimeControlStopAutostopGateTime)
        addField(standard->getAutostopLevelAttribute(), LevelStep, true);
    if (stop == TestTimeControlStopAutostopGateTime)
        addField(standard->getAutostopTimeAttribute());
    // byTimecode comes from the standard and not from the lookup, so the group pointer needs its
    // own test before it is used.
    if (byTimecode && timecodeGroup)
        addField(timecodeGroup->getTimecodeFramerateAttribute(), false);
}
