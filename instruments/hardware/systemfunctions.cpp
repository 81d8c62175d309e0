/*
 * Supplies system facts and clocks through free functions that pass no state between them. The
 * version text is cut out of a keyword string compiled into the program, while the hardware
 * address and chip id are read anew on each call. Two clocks serve different needs: wall-clock
 * time for dates, and a monotonic one for measuring intervals.
 */
#include "systemfunctions.h"

#include "application/debug.h"
#include "hardware/bootenvironment.h"
#include "hardware/cpuusage.h"
#include "hardware/hardwaresimulated.h"
#include "hardware/hardwaretypes.h"

#include <chrono>
#include <sys/time.h>

namespace {

// The version-control system writes the release tag into this text.
const char* const VersionKeyword = "$Name:  $";

} // namespace

QString versionFromKeyword(const QString& keywordText)
{
    // Traced with "$Name: release-fw-1-23 $": the text after the colon is "release-fw-1-23 $", the
    // cut at the dollar leaves "release-fw-1-23", and the part behind "-fw-" becomes "1.23", so
    // the result is "OV5_1.23". A tag without "-fw-" is returned as it stands.
    TRACE_FUNCTION();
    QString version = keywordText;
    const int colon = int(version.indexOf(QLatin1Char(':')));
    if (colon >= 0 && colon + 1 < version.size())
        version = version.mid(colon + 1);
    version = version.trimmed();
    const int dollar = int(version.indexOf(QLatin1Char('$')));
    if (dollar >= 0)
        version = version.left(dollar).trimmed();
    const int marker = int(version.indexOf(QLatin1String("-fw-")));
    if (marker > 0) {
        version = version.mid(marker + 4);
        version.replace(QLatin1Char('-'), QLatin1Char('.'));
        version.prepend(QLatin1String("OV5_"));
    }
    return version.isEmpty() ? QStringLiteral("OV5_0.00") : version;
}

QString getVersion()
{
    return versionFromKeyword(QString::fromLatin1(VersionKeyword));
}

QString getMac()
{
    TRACE_FUNCTION();
    const char* address = envGet("ethaddr");
    return address ? QString::fromLatin1(address) : QString();
}

// The buffer starts zeroed: the desktop does not write it.
QString getChipId()
{
    TRACE_FUNCTION();
    unsigned char id[ChipIdSize] = {};
    readChipId(id);
    return QString::asprintf("%02x%02x-%02x%02x-%02x%02x", id[0], id[1], id[2], id[3], id[4], id[5]);
}

qint64 getMicroseconds()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    // Widened to 64 bits before the multiplication, which would overflow 32 bits from 2148 seconds
    // on.
    return qint64(now.tv_sec) * 1000000 + now.tv_usec;
}

quint64 GetPIDTimeInNanoseconds()
{
    // The clock's starting point is unspecified, so only the difference of two readings means
    // anything.
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

const char* getCpuUsage()
{
    // Lives on between calls, constructed at the first one.
    static CpuUsage usage;
    return usage.text();
}

bool isHorizontalScreen(int screenRotate)
{
    return screenRotate == 0 || screenRotate == 2;
}

bool isVerticalScreen(int screenRotate)
{
    return !isHorizontalScreen(screenRotate);
}

int quillon::setenv(const char* name, const char* value, int overwrite)
{
    return 0;
}
