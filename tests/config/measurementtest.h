#pragma once

#include "measuringgroup.h"
#include "presetfiletest.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "utility/scalemanager.h"

#include <QStandardPaths>

namespace MeasurementTest {

// Tables, global settings, prototypes, boards and the loudness test scales ("Abs" is
// an absolute scale, "Rel" a relative one).
inline void prepare()
{
    QStandardPaths::setTestModeEnabled(true);
    PresetFileTest::setUpRunningMeter();
    g_scaleManager.loadScales(TestSupport::testData("config/loudness/scales/"));
}

// The groups a test added to the preset go with their output data.
inline void cleanUp()
{
    g_configManager.deleteInstrumentGroups();
    g_globalConfig->setDemo(false);
}

// A measuring group added to the preset, which owns it from now on.
inline MeasuringGroup* addGroup(const QString& modeName = QStringLiteral("stereo"),
                                const QString& standardName = QStringLiteral("EBU"))
{
    auto* group = new MeasuringGroup(TestSupport::steppedClock, modeName, standardName);
    g_configManager.addInstrumentGroup(group);
    return group;
}

// The preset's timecode group, reading LTC at the frame rate item.
inline MeasuringGroup* addTimecodeGroup(TimecodeFramerate rate = TimecodeFramerate25fps)
{
    MeasuringGroup* group = addGroup(QStringLiteral("Timecode"), QString());
    group->getTimecodeFramerateAttribute()->setValue(rate);
    group->initTimecode();
    return group;
}

// LTC words of a timecode.
inline void setLtc(MeasuringGroup* group, int hours, int minutes, int seconds, int frames)
{
    group->setLtcWords((hours / 10) << 8 | hours % 10, (minutes / 10) << 16 | (minutes % 10) << 8 | seconds / 10,
                       (seconds % 10) << 16 | (frames / 10) << 8 | frames % 10);
}

} // namespace MeasurementTest
