/*
 * Keeps the settings that a group of level bars shares, together with an owned list holding the
 * settings of each bar. The constructor registers the settings but leaves the bar list empty;
 * configByGroup or addBarAttribute fills it. Labels and the digital state are not stored but asked
 * of the audio group, with a warning and a fallback when there is none. Choosing a scale also
 * resets the headroom, so the two settings are coupled.
 */
#include "instrument/barconfig.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Scales whose headroom is -10 dB instead of -9 dB.
const char* const BritishScaleNames[] = {
    "British2a", "British2aMC", "British2b", "British2bMC", "qBritish2a", "qBritish2aMC", "qBritish2b", "qBritish2bMC",
};

constexpr int BritishHeadroomDb = -10;
constexpr int DefaultHeadroomDb = -9;
// Stands for "no marker". Minus infinity compares equal to itself, unlike NaN, so a plain
// comparison can detect it.
constexpr float NoScalemarker = -std::numeric_limits<float>::infinity();

// The match is exact and case-sensitive; other names, an empty one included, get the default
// headroom.
bool isBritishScale(const QString& name)
{
    TRACE_FUNCTION();
    for (const char* british : BritishScaleNames) {
        if (name == QLatin1String(british))
            return true;
    }
    return false;
}

} // namespace

// The group is only referenced, not owned, and may be null; the methods that use it check for
// that.
BarConfig::BarConfig(AudioGroup* group)
    : audioGroup(group)
{
    TRACE_FUNCTION();
    barAttributes.init(this, QStringLiteral("BarAttribute"));
    gridColorIndex.init(this, QStringLiteral("GridColorIndex"), QT_TRANSLATE_NOOP("Settings", "Grid"), 9);
    scaleColorIndex.init(this, QStringLiteral("ScaleColorIndex"), QT_TRANSLATE_NOOP("Settings", "Scale Color"), 9);
    peakholdFallbackTime.init(this, QStringLiteral("PeakholdFallbackTime"), QT_TRANSLATE_NOOP("Settings", "Peakhold"),
                              g_peakholdFallbackTimes, PeakholdFallbackTimeOff);
    operationIndicatorArea.init(this, QStringLiteral("OperationIndicatorArea"),
                                QT_TRANSLATE_NOOP("Settings", "Operation Range"), 0, -20, 0, 0, QStringLiteral("dB"));
    integrationTime.init(this, QStringLiteral("IntegrationTime"), QT_TRANSLATE_NOOP("Settings", "Integration Time"),
                         g_integrationTimes, IntegrationTimeSample);
    peakholdIntegrationTime.init(this, QStringLiteral("PeakholdIntegrationTime"),
                                 QT_TRANSLATE_NOOP("Settings", "Peakhold Integration Time"), g_peakholdIntegrationTimes,
                                 PeakholdIntegrationTimeSample);
    dcFilter.init(this, QStringLiteral("DcFilter"), QT_TRANSLATE_NOOP("Settings", "DC Filter"), g_dcFilters,
                  DcFilterOff);
    headroom.init(this, QStringLiteral("Headroom"), QT_TRANSLATE_NOOP("Settings", "Headroom"), DefaultHeadroomDb, -20,
                  0, DefaultHeadroomDb, QStringLiteral("dB"));
    scale.init(this, QStringLiteral("Scale"), QT_TRANSLATE_NOOP("Settings", "Scale"), QStringLiteral("Dig60"));
    nhkReference.init(this, QStringLiteral("NhkReference"), QT_TRANSLATE_NOOP("Settings", "NHK Reference"), 24, 14, 24,
                      24, QStringLiteral("dBu"));
    scalemarker.init(this, QStringLiteral("Scalemarker"), QT_TRANSLATE_NOOP("Settings", "Scalemarker"), NoScalemarker,
                     -30.0f, 0.0f, NoScalemarker, QStringLiteral("dB"));
    // The marker starts out off, at minus infinity, which lies outside the -30 to 0 dB range given
    // above.
    scalemarker.setOffAllowed(true);
}

// The bars go with their list, before the other settings.
BarConfig::~BarConfig()
{
    TRACE_FUNCTION();
    barAttributes.deleteList();
}

void BarConfig::load(const XmlNode* node)
{
    TRACE_FUNCTION();
    Data::load(node);
    // "nan" and "inf" read as numbers, but no marker can stand at such a level.
    const float marker = scalemarker.getValue();
    // NaN and plus infinity both differ from NoScalemarker, so without this step
    // isScalemarkerEnabled would report a marker for them.
    if (!std::isfinite(marker))
        scalemarker.setValue(NoScalemarker);
}

// Replaces the bars with fresh ones at their defaults, one per channel, so earlier bar settings
// are lost and pointers to the old bars become invalid. A null group leaves the list empty. Only
// the channel count is taken from the argument; the stored group stays as it was.
void BarConfig::configByGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    deleteBarAttributes();
    const int channelCount = group ? group->getChannelCount() : 0;
    for (int channel = 0; channel < channelCount; ++channel)
        addBarAttribute(new BarAttribute);
}

QStringList BarConfig::getChannelLabels()
{
    TRACE_FUNCTION();
    if (!audioGroup) {
        std::printf("warning: BarConfig::getChannelLabels: no group\n");
        return QStringList();
    }
    return audioGroup->getUserChannelLabels();
}

void BarConfig::addBarAttribute(BarAttribute* bar)
{
    TRACE_FUNCTION();
    barAttributes.append(bar);
}

void BarConfig::deleteBarAttributes()
{
    TRACE_FUNCTION();
    barAttributes.deleteList();
}

int BarConfig::getEnabledBarAttributesCount() const
{
    TRACE_FUNCTION();
    int count = 0;
    for (const BarAttribute* bar : barAttributes) {
        // Null entries are passed over. With four bars, one of them switched off, the result is 3.
        if (bar && bar->isBargraphEnabled())
            ++count;
    }
    return count;
}

// Fetches the label list anew on each call, so changed user labels show at once. Without a group
// the list is empty, and a second warning follows the one from getChannelLabels.
QString BarConfig::getChannelLabel(int index)
{
    TRACE_FUNCTION();
    const QStringList labels = getChannelLabels();
    if (index < 0 || index >= labels.size()) {
        std::printf("warning: BarConfig::getChannelLabel: index too large: %i\n", index);
        return QString();
    }
    return labels.at(index);
}

// Without a group the answer is true, so the bars are then treated as digital.
bool BarConfig::isDigital() const
{
    TRACE_FUNCTION();
    if (!audioGroup) {
        std::printf("warning: BarConfig::isDigital: no group\n");
        return true;
    }
    return audioGroup->isDigital();
}

// Overwrites any headroom set before: "British2a" gives -10 dB, "Dig60" gives -9 dB. To keep a
// headroom of one's own, set it after the scale.
void BarConfig::setScaleName(const QString& name)
{
    TRACE_FUNCTION();
    scale.setValue(name);
    const int headroomDb = isBritishScale(name) ? BritishHeadroomDb : DefaultHeadroomDb;
    // The default moves along with the value, so that it too fits the chosen scale.
    headroom.setDefaultValue(headroomDb);
    headroom.setValue(headroomDb);
}

bool BarConfig::isScalemarkerEnabled() const
{
    TRACE_FUNCTION();
    // The exact comparison of floats holds because off is stored as this very constant.
    return scalemarker.getValue() != NoScalemarker;
}

// The two flags work independently: values alone recolours the bars and keeps their defaults,
// defaults alone does the reverse, and with neither set nothing changes.
void BarConfig::setNormalColorIndexOfBars(int index, bool values, bool defaults)
{
    TRACE_FUNCTION();
    for (BarAttribute* bar : std::as_const(barAttributes)) {
        if (!bar)
            continue;
        if (values)
            bar->setNormalColorIndex(index);
        if (defaults)
            bar->getNormalColorIndexAttribute()->setDefaultValue(index);
    }
}

// Takes the labels from the group's loudness type, not the user labels that getChannelLabels
// returns. className only names the caller in the warnings.
QStringList BarConfig::getLoudnessTypeChannelLabels(const char* className) const
{
    TRACE_FUNCTION();
    if (!audioGroup) {
        std::printf("warning: %s::getChannelLabels: no group\n", className);
        return QStringList();
    }
    LoudnessType* standard = audioGroup->getLoudnessType();
    if (!standard) {
        std::printf("warning: %s::getChannelLabels: no loudnessType\n", className);
        return QStringList();
    }
    return standard->getChannelLabels();
}
