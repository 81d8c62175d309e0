/*
 * Runs an audio group on two scripted DSP programs, so that a test chooses the words the group's
 * outputs read. The constructor hands loudness and level to the base class, and the setters write
 * words into them at fixed blocks and channels. buildLoudnessOutputs puts real output data on
 * loudness, so a word set there is what those outputs find. Both programs are members, so the
 * outputs must go before the group does.
 */
#include "measuringgroup.h"

#include "config/configmanager.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/loudnesssourceoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/mmaxoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/smaxoutputdata.h"
#include "dsp/sploutputdata.h"
#include "dsp/tplogoutputdata.h"
#include "dsp/tpmaxoutputdata.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/logginginstrument.h"
#include "utility/scalemanager.h"

#include <cmath>

MeasuringGroup::MeasuringGroup(MicrosecondClock clock, const QString& modeName, const QString& standardName)
    : AudioGroup(clock)
{
    setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
    setChannelMode(g_configManager.getChannelModeByName(modeName));
    // The standard comes after the channel mode, because setting a mode takes a group's standard
    // away.
    if (!standardName.isEmpty())
        setLoudnessType(LoudnessType::createByName(standardName, this));
    setSplDsp(&loudness);
    setPpmDsp(&level);
}

MeasuringGroup::~MeasuringGroup()
{
    // Done here while loudness still exists: the members are destroyed after this body, and the
    // base destructor runs later still.
    clearLoudnessOutputDatas();
}

MeasuringGroup* MeasuringGroup::addTimecodeGroup(MicrosecondClock clock)
{
    auto* timecode = new MeasuringGroup(clock, QStringLiteral("Timecode"), QString());
    g_configManager.addInstrumentGroup(timecode);
    timecode->getTimecodeFramerateAttribute()->setValue(TimecodeFramerate25fps);
    timecode->initTimecode();
    return timecode;
}

QStringList MeasuringGroup::getInstrumentClassNames()
{
    return AudioGroup::getInstrumentClassNames() << QStringLiteral("LoggingInstrument");
}

void MeasuringGroup::buildLoudnessOutputs()
{
    LoudnessType* type = getLoudnessType();
    auto* measuring = standard();
    Scale* scale = type ? g_scaleManager.getScale(type->getScaleName()) : nullptr;
    QList<SplOutputData*> channels;
    for (int c = 0; c < getChannelCount(); ++c)
        channels << new SplOutputData(&loudness, SplRxSpl, SplRxSplNum, c, c, type, nullptr);
    auto* momentary = new SplOutputData(&loudness, SplRxSpl, SplRxSplNum, MomentaryChannel, -1, type, nullptr);
    auto* shortTerm = new ShortOutputData(channels, scale, measuring);
    // The list order is fixed: momentary at 0, short-term at 1, integrated at 2, up to TpLog at 8,
    // so a new output must not shift the others. Integrated and MMax draw on momentary, LRA and
    // SMax on shortTerm, which is why those two are made first.
    setLoudnessOutputDatas({momentary, shortTerm, new IntegratedOutputData(momentary, scale, measuring),
                            new LraOutputData(shortTerm, measuring), new TpMaxOutputData(measuring),
                            new MMaxOutputData(momentary), new SMaxOutputData(shortTerm),
                            new LoudnessSourceOutputData(&loudness, channels, measuring), new TpLogOutputData(this)});
}

LoudnessLoudnessType* MeasuringGroup::standard() const
{
    // The cast gives null both for a group without a standard and for a standard of another type.
    return dynamic_cast<LoudnessLoudnessType*>(getLoudnessType());
}

LoggingInstrument* MeasuringGroup::addLoggingInstrument(LoggingMode mode)
{
    auto* logging = new LoggingInstrument(this);
    logging->setLoggingMode(mode);
    addInstrument(logging);
    return logging;
}

void MeasuringGroup::setLevelDb(float db)
{
    // The cast truncates: 0 dB gives 8388607, and -20 dB gives 838860 from 838860.7. Nothing is
    // clamped, so a level above 0 dB gives a larger word.
    setLevelWord(int(8388607.0 * std::pow(10.0, double(db) / 20.0)));
}

void MeasuringGroup::setLevelWord(int word)
{
    loudness.setWord(SplRxItuSplBinRadar, MomentaryChannel, word);
}

void MeasuringGroup::setMomentaryWord(int word)
{
    loudness.setWord(SplRxSplNum, MomentaryChannel, word);
}

void MeasuringGroup::setLtcWords(int hoursWord, int minutesWord, int framesWord)
{
    level.setWord(PpmRxTimecodeReader, 0, hoursWord);
    level.setWord(PpmRxTimecodeReader, 1, minutesWord);
    level.setWord(PpmRxTimecodeReader, 2, framesWord);
}
