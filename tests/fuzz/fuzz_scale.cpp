// A scale definition file on any bytes: the ".ska" reader, the level and position
// conversions the views run on what it built, the DSP table, and the registry that
// reads the scale folder and sorts and lists the scales.
#include "fuzzsupport.h"

#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const float Levels[] = {
    -std::numeric_limits<float>::infinity(), -1e30f, -200.0f, -60.0f, -18.0f, -0.5f, 0.0f, 0.01f, 3.0f, 24.0f,
    1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
};
const int Lengths[] = {0, 1, 200, 480, 800, -1};
const int ProMills[] = {-1000, 0, 1, 333, 500, 999, 1000, 1001, 100000};

// A tick's place as the per-mille position a view would ask for.
int proMillOf(float position)
{
    return std::isfinite(position) ? int(std::clamp(position, -1e6f, 1e6f)) : 0;
}

void convert(Scale& scale)
{
    for (float level : Levels) {
        for (int length : Lengths)
            scale.getValueByDb(level, length);
    }
    for (int i = 0; i < scale.getScalesCount(); ++i) {
        const Scale::_scale& tick = scale.getScalesList()[i];
        scale.getValueByDb(tick.level, 480);
        scale.getDbByProMill(proMillOf(tick.position));
    }
    for (int proMill : ProMills)
        scale.getDbByProMill(proMill);
    scale.getMinDb();
    scale.getMaxDb();
    scale.getDSPScaleTable();
    scale.isDrawMovingCoilDb();
    scale.isDefinedForLoudness(QStringLiteral("EBU R128"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("../fuzzscale"));
    FuzzSupport::writeInput(folder + QStringLiteral("/Fuzz.ska"), data, size);
    Scale scale;
    if (scale.load(QStringLiteral("Fuzz.ska"), folder))
        convert(scale);

    ScaleManager manager;
    manager.loadScales(folder);
    for (int domain = Scale::DomainAnalog; domain <= Scale::DomainLoudnessMc; ++domain) {
        manager.getScaleNames(Scale::Domain(domain));
        manager.getTruePeakScaleNames(Scale::Domain(domain));
    }
    manager.getScaleNamesForLoudness(QStringLiteral("EBU R128"));
    manager.nameToLongName(QStringLiteral("Fuzz"));
    if (Scale* registered = manager.getScale(QStringLiteral("Fuzz")))
        convert(*registered);
    return 0;
}
