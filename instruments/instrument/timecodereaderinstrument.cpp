/*
 * Delivers the current timecode as one packed number and creates the view and menu that go with
 * it. getTimecode has readDigits fetch the digits, turns missing or implausible readings into 0
 * and packs the rest. readDigits picks the source: the clock in demo mode, otherwise VITC or LTC
 * by the type setting. LTC comes from the level program, which setupDsp requests from the DSP
 * controller.
 */
#include "instrument/timecodereaderinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/timecodedigits.h"
#include "config/instrumentgroup/timecodesource.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardwaresimulated.h"
#include "hardware/systemfunctions.h"
#include "instrumentview/timecodereaderview.h"
#include "menu/timecodereadermenu.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

namespace {

constexpr int ReaderMinPixelWidth = 100;
constexpr int ReaderMinPixelHeight = 29;
constexpr int ReaderDefaultColorIndex = 31;
// The packed 32-bit value holds the fields of the 64-bit packing this many bits lower.
constexpr int TimecodePackedShift = 38;
// The simulation clock counts this many frames per second.
constexpr float SimulationClockFrameRate = 30.0f;

} // namespace

TimecodeReaderInstrument::TimecodeReaderInstrument(InstrumentGroup* group, MicrosecondClock clock)
    : Instrument(group)
    , m_clock(clock ? clock : getMicroseconds)
{
    TRACE_FUNCTION();
    m_color.init(this, QStringLiteral("Color"), QT_TRANSLATE_NOOP("Settings", "Color"), ReaderDefaultColorIndex);
    // The starting type depends on the hardware: VITC where isOv5Sdi() holds, LTC elsewhere.
    m_type.init(this, QStringLiteral("TimecodeType"), QT_TRANSLATE_NOOP("Settings", "Type"), g_timecodeTypes,
                isOv5Sdi() ? TimecodeTypeVitc : TimecodeTypeLtc);
    m_domainName.init(this, QStringLiteral("DomainName"), QT_TRANSLATE_NOOP("Settings", "Domain"), QString());
    m_domainIndex.init(this, QStringLiteral("DomainIndex"), QT_TRANSLATE_NOOP("Settings", "Input Routing"), 0, 0,
                       MaxDomainIndex, 0, QString());
}

TimecodeReaderInstrument::~TimecodeReaderInstrument()
{
    TRACE_FUNCTION();
}

QString TimecodeReaderInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Timecode Reader");
}

int TimecodeReaderInstrument::getMinPixelWidth()
{
    return ReaderMinPixelWidth;
}

int TimecodeReaderInstrument::getMinPixelHeight()
{
    return ReaderMinPixelHeight;
}

InstrumentView* TimecodeReaderInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new TimecodeReaderView(x, y, width, height, this, m_clock);
}

void TimecodeReaderInstrument::setupDsp()
{
    TRACE_FUNCTION();
    // VITC is read without a DSP program, so nothing is requested for it. The type is looked at
    // when this runs, not when the setting changes.
    if (getType() == TimecodeTypeLtc)
        g_dspController.setupTimecodeReader();
}

MenuScreen* TimecodeReaderInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new TimecodeReaderMenu(this);
}

QString TimecodeReaderInstrument::className()
{
    return QStringLiteral("TimecodeReaderInstrument");
}

unsigned TimecodeReaderInstrument::getTimecode()
{
    TRACE_FUNCTION();
    TimecodeDigits digits;
    if (!readDigits(digits) || !digits.isPlausible())
        return 0;
    return packTimecode(digits);
}

unsigned TimecodeReaderInstrument::packTimecode(const TimecodeDigits& digits)
{
    // The shift drops the low 38 bits, and the 26 that remain fit the 32-bit result: hours tens
    // move from bits 62-63 to bits 24-25.
    return unsigned(digits.pack() >> TimecodePackedShift);
}

TimecodeDigits TimecodeReaderInstrument::unpackTimecode(unsigned timecode)
{
    // Widened before the shift, because shifting a 32-bit value by 38 is undefined. The low 38
    // bits come back as zero, so a round trip loses whatever pack put there.
    return TimecodeDigits::unpack(quint64(timecode) << TimecodePackedShift);
}

int TimecodeReaderInstrument::getDomainIndex()
{
    // A stored 40 is returned as 32, while the setting itself keeps the 40.
    return std::clamp(m_domainIndex.getValue(), 0, MaxDomainIndex);
}

void TimecodeReaderInstrument::setDomainIndex(int index)
{
    m_domainIndex.setValue(std::clamp(index, 0, MaxDomainIndex));
}

Domain* TimecodeReaderInstrument::getDomain()
{
    TRACE_FUNCTION();
    return g_boardController.getDomainByName(getDomainName());
}

bool TimecodeReaderInstrument::readDigits(TimecodeDigits& digits)
{
    // Demo mode wins over the type setting, and this branch always reports a reading.
    if (g_DemoModus) {
        // Microseconds become milliseconds: 1,500,000 gives 1500, which is 00:00:01.500 UTC. The
        // date is dropped.
        const QTime time = QDateTime::fromMSecsSinceEpoch(m_clock() / 1000, Qt::UTC).time();
        digits = TimecodeDigits::fromTime(time, SimulationClockFrameRate);
        return true;
    }
    if (getType() == TimecodeTypeVitc)
        return TimecodeSource::readVitc(digits);
    return TimecodeSource::readLtc(g_dspController.getCurrentPpmDsp(), digits);
}
