// The description of the measurement set-up that every loudness log file carries.
#include "config/configmanager.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "hardware/domain/domain.h"
#include "hardware/systemfunctions.h"
#include "instrument/logginginstrument.h"
#include "utility/fastxml.h"

#include <QDebug>

namespace {

// At most six significant digits, without trailing zeros.
QString loggingNumberText(float value)
{
    // For example 25.0 becomes "25" and 29.97 stays "29.97", although the float widened to double
    // is slightly off; from a million upwards the text turns to exponent form.
    return QString::number(double(value), 'g', 6);
}

// Without a timecode group the reference is "None" and no frame rate is written. A group whose
// type is neither LTC nor VITC gives "Unknown", but still with its frame rate.
void addLoggingTimeReference(XmlNode* measurement, AudioGroup* timecodeGroup)
{
    if (!timecodeGroup) {
        xmlAddTextNode(measurement, QStringLiteral("TimeReference"), QStringLiteral("None"));
        return;
    }
    QString reference = QStringLiteral("Unknown");
    if (timecodeGroup->getTimecodeType() == TimecodeTypeLtc)
        reference = QStringLiteral("LTC");
    else if (timecodeGroup->getTimecodeType() == TimecodeTypeVitc)
        reference = QStringLiteral("VITC");
    xmlAddTextNode(measurement, QStringLiteral("TimeReference"), reference);
    xmlAddTextNode(measurement, QStringLiteral("TimecodeFramerate"),
                   loggingNumberText(timecodeGroup->getTimecodeFramerate()));
}

// Pairs an element name with the getter that supplies its value, so a further row in the table
// below adds a further element to each data source.
struct LoggingThreshold
{
    const char* name;
    // The getters have to be const, as the instrument is passed by const reference.
    float (LoggingInstrument::*value)() const;
};

// Main set first.
const LoggingThreshold kLoggingThresholds[] = {
    {"ThresholdMaxTPMain", &LoggingInstrument::getMaxTruePeakMain},
    {"ThresholdMaxMomentaryMain", &LoggingInstrument::getMaxMomentaryMain},
    {"ThresholdMaxShortMain", &LoggingInstrument::getMaxShorttermMain},
    {"ThresholdMinIntegratedMain", &LoggingInstrument::getMinIntegratedMain},
    {"ThresholdMaxIntegratedMain", &LoggingInstrument::getMaxIntegratedMain},
    {"ThresholdMaxTPSecondary", &LoggingInstrument::getMaxTruePeakSecondary},
    {"ThresholdMaxMomentarySecondary", &LoggingInstrument::getMaxMomentarySecondary},
    {"ThresholdMaxShortSecondary", &LoggingInstrument::getMaxShorttermSecondary},
    {"ThresholdMinIntegratedSecondary", &LoggingInstrument::getMinIntegratedSecondary},
    {"ThresholdMaxIntegratedSecondary", &LoggingInstrument::getMaxIntegratedSecondary},
};

// A loaded audio group always has a channel mode and a domain; a group still being
// built may not, and gets empty texts.
void addLoggingDataSource(XmlNode* measurement, AudioGroup& group, const LoggingInstrument& logging)
{
    // Both pointers may be null and are tested where their labels are read, so the elements are
    // written in either case.
    ChannelMode* mode = group.getChannelMode();
    Domain* domain = group.getDomain();
    XmlNode* source = xmlAddNode(measurement, QStringLiteral("DataSource"));
    xmlAddTextNode(source, QStringLiteral("SourceName"), group.getObjectName());
    xmlAddTextNode(source, QStringLiteral("AudioMode"), mode ? QString::fromUtf8(mode->getLabel()) : QString());
    xmlAddTextNode(source, QStringLiteral("Domain"), domain ? domain->getLabel() : QString());
    xmlAddTextNode(source, QStringLiteral("LoudnessMode"), group.getLoudnessTypeLabel());
    // The target level and the test time controls exist only for this loudness type. With another
    // type, or none, the cast gives null and these three elements are left out.
    if (auto* standard = dynamic_cast<LoudnessLoudnessType*>(group.getLoudnessType())) {
        xmlAddIntNode(source, QStringLiteral("TargetLoudness"), standard->getTargetLevel());
        xmlAddTextNode(source, QStringLiteral("TestTimeControlStart"),
                       standard->getTestTimeControlStartAttribute()->getDisplayValue());
        xmlAddTextNode(source, QStringLiteral("TestTimeControlStop"),
                       standard->getTestTimeControlStopAttribute()->getDisplayValue());
    }
    // The table's order is the order of the elements in the log. The parentheses around the member
    // access are needed, because a call binds tighter than ".*".
    for (const LoggingThreshold& threshold : kLoggingThresholds)
        xmlAddTextNode(source, QString::fromLatin1(threshold.name), loggingNumberText((logging.*threshold.value)()));
}

} // namespace

// Appends one LoudnessMeasurement element to parent: first the device and preset data, then the
// time reference, then a DataSource for each audio group that logs. A null parent or a missing
// global configuration leaves the tree untouched. The usb flag only selects which groups count as
// logging.
void ConfigManager::getLoggingConfiguration(XmlNode* parent, bool usb) const
{
    TRACE_FUNCTION();
    if (!parent || !g_globalConfig)
        return;
    XmlNode* measurement = xmlAddNode(parent, QStringLiteral("LoudnessMeasurement"));
    xmlAddTextNode(measurement, QStringLiteral("Name"), g_globalConfig->getDeviceName());
    xmlAddTextNode(measurement, QStringLiteral("Manufacturer"), QStringLiteral("QOR"));
    xmlAddTextNode(measurement, QStringLiteral("ModelNumber"), g_globalConfig->getModelNumber());
    xmlAddTextNode(measurement, QStringLiteral("HardwareID"), getChipId());
    xmlAddTextNode(measurement, QStringLiteral("SerialNumber"), g_globalConfig->getSerialNumber());
    xmlAddTextNode(measurement, QStringLiteral("SoftwareVersion"), getVersion());
    xmlAddTextNode(measurement, QStringLiteral("PresetName"), getPresetName());
    xmlAddTextNode(measurement, QStringLiteral("confid"), m_configId.toString(QUuid::WithBraces));
    addLoggingTimeReference(measurement, getTimecodeAudioGroup());
    for (InstrumentGroup* group : m_instrumentGroups) {
        auto* audioGroup = dynamic_cast<AudioGroup*>(group);
        // The cast also gives null for a null entry and for groups that are not audio groups, so
        // both are skipped here.
        if (!audioGroup || !audioGroup->isLoggingEnabled(usb))
            continue;
        const LoggingInstrument* logging = audioGroup->getLoggingInstrument();
        if (!logging) {
            qDebug() << "Logging is enabled, but logging instrument could not be found!";
            // This ends the whole walk, not just this group, and keeps what was already added. If
            // the second of three logging groups has no instrument, the first stays described and
            // the third is not reached.
            return;
        }
        addLoggingDataSource(measurement, *audioGroup, *logging);
    }
}
