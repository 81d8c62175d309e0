#include "instrument/logginginstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"

#include <iterator>

namespace {

struct LoggingLimit
{
    const char* key;
    const char* label;
    const char* unit;
    float value;
    float minimum;
    float maximum;
};

// Main set, then secondary set; each value is also its default.
const LoggingLimit kLoggingLimits[] = {
    {"TruePeakMaxMain", QT_TRANSLATE_NOOP("Settings", "Maximum TruePeak"), "dBTP", -3.0f, -18.0f, 0.0f},
    {"MomentaryMaxMain", QT_TRANSLATE_NOOP("Settings", "Maximum Momentary"), "LU", 8.0f, -18.0f, 9.0f},
    {"ShorttermMaxMain", QT_TRANSLATE_NOOP("Settings", "Maximum Shortterm"), "LU", 3.0f, -18.0f, 9.0f},
    {"IntegratedMinMain", QT_TRANSLATE_NOOP("Settings", "Minimum Integrated"), "LU", -1.0f, -18.0f, 9.0f},
    {"IntegratedMaxMain", QT_TRANSLATE_NOOP("Settings", "Maximum Integrated"), "LU", 1.0f, -18.0f, 9.0f},
    {"TruePeakMaxSecondary", QT_TRANSLATE_NOOP("Settings", "Maximum TruePeak"), "dBTP", -3.0f, -18.0f, 0.0f},
    {"MomentaryMaxSecondary", QT_TRANSLATE_NOOP("Settings", "Maximum Momentary"), "LU", 8.0f, -18.0f, 9.0f},
    {"ShorttermMaxSecondary", QT_TRANSLATE_NOOP("Settings", "Maximum Shortterm"), "LU", 3.0f, -18.0f, 9.0f},
    {"IntegratedMinSecondary", QT_TRANSLATE_NOOP("Settings", "Minimum Integrated"), "LU", -1.0f, -18.0f, 9.0f},
    {"IntegratedMaxSecondary", QT_TRANSLATE_NOOP("Settings", "Maximum Integrated"), "LU", 1.0f, -18.0f, 9.0f},
};

} // namespace

LoggingInstrument::LoggingInstrument(AudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
    static_assert(std::size(kLoggingLimits) == LimitCount, "one row per limit");
    for (int i = 0; i < LimitCount; ++i) {
        const LoggingLimit& row = kLoggingLimits[i];
        m_limits[i].init(this, QString::fromLatin1(row.key), QString::fromLatin1(row.label), row.value, row.minimum,
                         row.maximum, row.value, QString::fromLatin1(row.unit));
    }
}

LoggingInstrument::~LoggingInstrument() = default;

QString LoggingInstrument::className()
{
    return QStringLiteral("LoggingInstrument");
}

QString LoggingInstrument::getLabel()
{
    return QStringLiteral("Logging");
}

InstrumentView* LoggingInstrument::createView(int x, int y, int width, int height)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(width);
    Q_UNUSED(height);
    return nullptr;
}
