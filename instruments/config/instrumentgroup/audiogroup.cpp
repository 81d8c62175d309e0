/*
 * Holds the settings of one group of audio channels: its input domain, channel mode, loudness
 * type, routing, labels and calibrations, and the instruments that display it. Choosing a domain
 * and a mode rebuilds the routing and clears the loudness type; setting that type then decides
 * which instruments the catalogue offers. The length of m_domainIndices is the channel count that
 * the per-channel accessors check against. For the DSP, startDspConfig empties the channel and
 * output lists, and the index, peak hold and gate methods read them once they are filled again.
 * Samples and resets reach the loudness log through signals connected in the constructor.
 */
#include "config/instrumentgroup/audiogroup.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/channelmode/channelmodetimecode.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/iloudnesslogstore.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspinputchannel.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/outputdata.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/systemfunctions.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/chartinstrument.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/instrument.h"
#include "instrument/logginginstrument.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/programmeterview.h"
#include "menu/audiogroupmenu.h"
#include "utility/fastxml.h"
#include "utility/scale.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

EnumItemList<TruepeakOverSensitivity> g_truepeakOverSensitivities;
EnumItemList<MonitoringMode> g_monitoringModes;
EnumItemList<TimecodeFramerate> g_timecodeFramerates;
EnumItemList<TimecodeType> g_timecodeTypes;

namespace {

// The calibration list has this fixed length whatever the channel count, so a group with two
// channels still carries eight entries.
const int kAnalogCalibrationCount = 8;
// Calibrations are integers in tenths of a dBu, so 60 stands for 6.0 dBu.
const int kDefaultAnalogCalibration10 = 60;
// Returned by getIntegratedRelativeGate when there is no gate to report; callers must treat it as
// "none" and not as a level.
const float kNoRelativeGate = -300.0f;

// Ties a selectable frame rate to the number used for counting. The 23.98, 24.98 and 29.97 values
// are the same rounded figures as the labels in initAudioGroupDefines, so a change to one belongs
// in both.
struct FramerateFps
{
    TimecodeFramerate framerate;
    float fps;
};

// The frame rates a timecode group counts with, in the item table's order.
const FramerateFps kTimecodeFramerateFps[] = {
    {TimecodeFramerate24dfps, 23.98f},
    {TimecodeFramerate24fps, 24.0f},
    {TimecodeFramerate25dfps, 24.98f},
    {TimecodeFramerate25fps, 25.0f},
    {TimecodeFramerate30dfps, 29.97f},
    {TimecodeFramerate30fps, 30.0f},
};

// The name and the context are plain identifiers and are read as Latin-1, while the label is
// display text and is read as UTF-8. Each item is appended, so the call order is the order of the
// list.
template <typename T>
void addItem(EnumItemList<T>& items, T value, const char* name, const char* label, const char* context)
{
    items.push_back(std::make_shared<EnumItem<T>>(value, QString::fromLatin1(name), QString::fromUtf8(label),
                                                  QString::fromLatin1(context)));
}

// One instrument a group may hold, with two separate tests: isAllowed judges the group and its
// loudness type, while isPossible is a member function of DspController and needs a controller
// object to be called on.
struct CatalogueEntry
{
    const char* className;
    bool (*isAllowed)(AudioGroup*, LoudnessType*);
    bool (DspController::*isPossible)(AudioGroup*);
};

// Also the sort order of a group's instruments.
const CatalogueEntry kCatalogue[] = {
    {"ProgramMeterInstrument", &ProgramMeterInstrument::isAllowed, &DspController::isProgramMeterInstrumentPossible},
    {"MulticorrelatorInstrument", &MulticorrelatorInstrument::isAllowed, &DspController::isMulticorrelatorInstrumentPossible},
    {"LoudnessSumInstrument", &LoudnessSumInstrument::isAllowed, &DspController::isLoudnessSumInstrumentPossible},
    {"LraInstrument", &LraInstrument::isAllowed, &DspController::isLraInstrumentPossible},
    {"LoudnessNumericInstrument", &LoudnessNumericInstrument::isAllowed, &DspController::isLoudnessNumericInstrumentPossible},
    {"SplSumInstrument", &SplSumInstrument::isAllowed, &DspController::isSplSumInstrumentPossible},
    {"DialnormInstrument", &DialnormInstrument::isAllowed, &DspController::isDialnormInstrumentPossible},
    {"AesEbuStatusInstrument", &AesEbuStatusInstrument::isAllowed, &DspController::isAesEbuStatusInstrumentPossible},
    {"MonitoringInstrument", &MonitoringInstrument::isAllowed, &DspController::isMonitoringInstrumentPossible},
    {"ChartInstrument", &ChartInstrument::isAllowed, &DspController::isChartInstrumentPossible},
    {"MovingCoilInstrument", &MovingCoilInstrument::isAllowed, &DspController::isMovingCoilInstrumentPossible},
};

} // namespace

// Fills the four choice lists that the AudioGroup constructor hands to its attributes, so it has
// to run before the first group is built. QT_TRANSLATE_NOOP only marks a label for the translation
// tools and leaves the literal as it is; the text stored here is still the untranslated one.
void initAudioGroupDefines()
{
    TRACE_FUNCTION();
    // The lists are filled together, so the first one speaks for all four. Without this return a
    // second call would append every choice again.
    if (!g_truepeakOverSensitivities.empty())
        return;
    const char* tp = "TruepeakOverSensitivity";
    addItem(g_truepeakOverSensitivities, TruepeakOverSensitivity_1db, "TruepeakOverSensitivity_1db",
            QT_TRANSLATE_NOOP("SettingsTruepeakOverSensitivity", "-1.0 dBTP"), tp);
    addItem(g_truepeakOverSensitivities, TruepeakOverSensitivity_2db, "TruepeakOverSensitivity_2db",
            QT_TRANSLATE_NOOP("SettingsTruepeakOverSensitivity", "-2.0 dBTP"), tp);
    addItem(g_truepeakOverSensitivities, TruepeakOverSensitivity_3db, "TruepeakOverSensitivity_3db",
            QT_TRANSLATE_NOOP("SettingsTruepeakOverSensitivity", "-3.0 dBTP"), tp);
    addItem(g_truepeakOverSensitivities, TruepeakOverSensitivity_4db, "TruepeakOverSensitivity_4db",
            QT_TRANSLATE_NOOP("SettingsTruepeakOverSensitivity", "-4.0 dBTP"), tp);
    const char* mm = "MonitoringMode";
    addItem(g_monitoringModes, MonitoringModeLR, "MonitoringModeLR",
            QT_TRANSLATE_NOOP("SettingsMonitoringMode", "L/R"), mm);
    addItem(g_monitoringModes, MonitoringModeDownmix, "MonitoringModeDownmix",
            QT_TRANSLATE_NOOP("SettingsMonitoringMode", "Downmix"), mm);
    const char* fr = "TimecodeFramerate";
    addItem(g_timecodeFramerates, TimecodeFramerate24dfps, "TimecodeFramerate24dfps",
            QT_TRANSLATE_NOOP("SettingsTimecodeFramerate", "23.98 fps"), fr);
    addItem(g_timecodeFramerates, TimecodeFramerate24fps, "TimecodeFramerate24fps",
            QT_TRANSLATE_NOOP("SettingsTimecodeFramerate", "24.00 fps"), fr);
    addItem(g_timecodeFramerates, TimecodeFramerate25dfps, "TimecodeFramerate25dfps",
            QT_TRANSLATE_NOOP("SettingsTimecodeFramerate", "24.98 fps"), fr);
    addItem(g_timecodeFramerates, TimecodeFramerate25fps, "TimecodeFramerate25fps",
            QT_TRANSLATE_NOOP("SettingsTimecodeFramerate", "25.00 fps"), fr);
    addItem(g_timecodeFramerates, TimecodeFramerate30dfps, "TimecodeFramerate30dfps",
            QT_TRANSLATE_NOOP("SettingsTimecodeFramerate", "29.97 fps"), fr);
    addItem(g_timecodeFramerates, TimecodeFramerate30fps, "TimecodeFramerate30fps",
            QT_TRANSLATE_NOOP("SettingsTimecodeFramerate", "30.00 fps"), fr);
    const char* tt = "TimecodeType";
    addItem(g_timecodeTypes, TimecodeTypeLtc, "TimecodeTypeLtc",
            QT_TRANSLATE_NOOP("SettingsTimecodeType", "LTC"), tt);
    addItem(g_timecodeTypes, TimecodeTypeVitc, "TimecodeTypeVitc",
            QT_TRANSLATE_NOOP("SettingsTimecodeType", "VITC"), tt);
}

// Members are initialised in the order of their declaration, so m_clock has to be declared ahead
// of the two watches that take it. A null clock falls back to getMicroseconds; another clock lets
// a caller control the time the group sees.
AudioGroup::AudioGroup(MicrosecondClock clock)
    : m_clock(clock ? clock : getMicroseconds)
    , m_levelWatch(m_clock)
    , m_durationWatch(m_clock)
{
    TRACE_FUNCTION();
    m_domainIndices.init(this, QStringLiteral("DomainIndices"));
    m_userChannelLabels.init(this, QStringLiteral("UserChannelLabels"));
    m_analogCalibrations10.init(this, QStringLiteral("AnalogCalibrations10"));
    initAnalogCalibrations10();
    m_loudnessType.init(this, QStringLiteral("LoudnessType"), QT_TRANSLATE_NOOP("Settings", "Loudness Type"), nullptr,
                        true);
    m_dbFor0dbfs.init(this, QStringLiteral("DbFor0dbfs"), QT_TRANSLATE_NOOP("Settings", "dBu / 0 dBFS"), 15.0f, 14.0f,
                      24.0f, 15.0f, QStringLiteral("dBu"));
    m_truepeakOverSensitivity.init(this, QStringLiteral("TruepeakOverSensitivity"),
                                   QT_TRANSLATE_NOOP("Settings", "Over Sensitivity"), g_truepeakOverSensitivities,
                                   TruepeakOverSensitivity_1db);
    m_monitoringMode.init(this, QStringLiteral("MonitoringMode"), QT_TRANSLATE_NOOP("Settings", "Monitoring Mode"),
                          g_monitoringModes, MonitoringModeLR);
    m_timecodeType.init(this, QStringLiteral("TimecodeType"), QT_TRANSLATE_NOOP("Settings", "Type"), g_timecodeTypes,
                        TimecodeTypeLtc);
    m_timecodeFramerate.init(this, QStringLiteral("TimecodeFramerate"), QT_TRANSLATE_NOOP("Settings", "Timecode rate"),
                             g_timecodeFramerates, TimecodeFramerate30fps);
    m_downmixWeightings.init(this, QStringLiteral("DownmixWeightings"));
    // These two attributes get the address of the member pointer and not its value, so they can be
    // set up here although the domain and the mode are chosen later.
    m_domainAttribute.init(QStringLiteral("Domain"), QT_TRANSLATE_NOOP("Settings", "Domain"), &m_domain);
    m_channelModeAttribute.init(QStringLiteral("ChannelMode"), QT_TRANSLATE_NOOP("Settings", "Mode"), &m_channelMode);

    // Counts up from 1 and takes the first name the preset does not hold: with GRP-1 and GRP-3 in
    // use, the new group becomes GRP-2.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("GRP-") + QString::number(n);
        if (!isNameInPreset(name)) {
            setObjectName(name);
            break;
        }
    }

    m_levelWatch.start();
    // Whole seconds of the group's clock: a reading of 5,250,000 microseconds gives 5250 ms and
    // the id 5. Two groups built within the same second therefore get the same id.
    m_programId = int(currentMs() / 1000);

    // Queued connections can carry an argument type only if Qt's meta-object system knows it.
    // Registering again with each group does no harm.
    qRegisterMetaType<LoudnessSet>("LoudnessSet");
    qRegisterMetaType<QList<LoudnessSet>>("QList<LoudnessSet>");
    connectLoudnessLog();
}

// Leaves the log first, through a direct call of the slot and not the signal, then drops the
// loudness type and deletes the instruments.
AudioGroup::~AudioGroup()
{
    TRACE_FUNCTION();
    // A temporary group with the name of a live one must not close that group's log.
    if (m_registeredWithLoudnessLog && g_loudnessThread)
        g_loudnessThread->slotUnregisterAudioGroup(getObjectName());
    m_loudnessType.setValue(nullptr);
    deleteInstruments();
}

// Direct: the store takes every sample, reset and registration of the group on the
// group's own thread, in the order they happen, and guards each group with its lock.
void AudioGroup::connectLoudnessLog()
{
    TRACE_FUNCTION();
    ILoudnessLogStore* store = g_loudnessThread;
    // The connection is tried only from the constructor. A group built before the store exists
    // stays unconnected, and its log signals then do not reach the store.
    if (!store)
        return;
    connect(this, &AudioGroup::signalRegisterAudioGroup,
            store, &ILoudnessLogStore::slotRegisterAudioGroup, Qt::DirectConnection);
    connect(this, &AudioGroup::signalUnregisterAudioGroup,
            store, &ILoudnessLogStore::slotUnregisterAudioGroup, Qt::DirectConnection);
    connect(this, &AudioGroup::signalInsert,
            store, &ILoudnessLogStore::slotInsert, Qt::DirectConnection);
    connect(this, &AudioGroup::signalResetLoudness,
            store, &ILoudnessLogStore::slotResetLoudness, Qt::DirectConnection);
}

// The clock counts microseconds; the integer division drops the rest, so 1999 becomes 1.
qint64 AudioGroup::currentMs() const
{
    return m_clock() / 1000;
}

// The flag is what allows the destructor to unregister the group's name, so a group that is to
// appear in the log has to be registered here and not by emitting the signal alone.
void AudioGroup::registerWithLoudnessLog()
{
    TRACE_FUNCTION();
    m_registeredWithLoudnessLog = true;
    emit signalRegisterAudioGroup(this);
}

bool AudioGroup::isAudio()
{
    return true;
}

// Without a domain the group counts as digital, which also makes the gain methods return at once.
bool AudioGroup::isDigital() const
{
    return m_domain ? m_domain->isDigital() : true;
}

// An instrument logging over IP always counts; one logging to USB counts only if the caller asks
// for it. Every logging instrument is looked at, so one that does not log cannot hide another that
// does.
bool AudioGroup::isLoggingEnabled(bool includeUsb)
{
    TRACE_FUNCTION();
    for (Instrument* instrument : getInstrumentList()) {
        auto* logging = dynamic_cast<LoggingInstrument*>(instrument);
        if (!logging)
            continue;
        const int mode = logging->getLoggingMode();
        if (mode == LoggingModeIp || (includeUsb && mode == LoggingModeUsb))
            return true;
    }
    return false;
}

// Returns the first logging instrument in list order, whatever its logging mode, or null when the
// group has none.
LoggingInstrument* AudioGroup::getLoggingInstrument() const
{
    TRACE_FUNCTION();
    for (Instrument* instrument : getInstrumentList()) {
        if (auto* logging = dynamic_cast<LoggingInstrument*>(instrument))
            return logging;
    }
    return nullptr;
}

bool AudioGroup::isTimecode()
{
    TRACE_FUNCTION();
    return m_channelMode && m_channelMode->getChannelModeType() == ChannelModeTimecode::Type;
}

// The mode and the domain are objects owned elsewhere, so their names are written and load looks
// them up again. An unset one gets no node.
void AudioGroup::save(XmlNode* element)
{
    TRACE_FUNCTION();
    if (!element)
        return;
    InstrumentGroup::save(element);
    if (m_channelMode)
        xmlAddTextNode(element, QStringLiteral("ChannelMode"), m_channelMode->getObjectName());
    if (m_domain)
        xmlAddTextNode(element, QStringLiteral("Domain"), m_domain->getObjectName());
}

// The order matters: the loudness type, mode and domain are in place before the base class loads
// the rest, and the lists are repaired only after that. If the mode or domain name is not found,
// loading ends with a warning; the loudness type has been set by then, but the base part is not
// read.
void AudioGroup::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    if (!element)
        return;
    const XmlNode* standardNode = xmlGetNode(element, QStringLiteral("LoudnessType"));
    if (standardNode) {
        const QString name = xmlGetText(standardNode, QStringLiteral("Name"));
        LoudnessType* standard = LoudnessType::createByName(name, this);
        standard->load(standardNode);
        m_loudnessType.setValue(standard);
    }
    // Gives the group an SPL type when neither the node nor an earlier setting supplied one, so
    // the code below finds a loudness type.
    if (!m_loudnessType.getValue())
        m_loudnessType.setValue(new SplLoudnessType(this));

    const QString modeName = xmlGetText(element, QStringLiteral("ChannelMode"));
    const QString domainName = xmlGetText(element, QStringLiteral("Domain"));
    // Both members are assigned directly. setChannelMode and setDomain would run
    // initByModeAndDomain, which resets the routing and clears the loudness type just loaded.
    m_channelMode = g_configManager.getChannelModeByName(modeName);
    m_domain = g_boardController.getDomainByName(domainName);
    if (!m_channelMode || !m_domain) {
        printf("warning: channelMode or domain not found. channelMode: %s, domain: %s\n",
               modeName.toLocal8Bit().constData(), domainName.toLocal8Bit().constData());
        return;
    }

    InstrumentGroup::load(element);
    repairLists();

    LoudnessType* standard = m_loudnessType.getValue();
    // Weightings shorter than the channel list are replaced as a whole by the standard ones, not
    // padded, so a partial set of loaded values is lost. Longer lists are kept. The downmix
    // weightings below follow the same rule.
    if (standard && standard->getChannelWeightings()->size() < getChannelCount())
        standard->initStandardChannelWeightings();
    if (m_downmixWeightings.size() < getChannelCount())
        initStandardDownmixWeightings();
    // Brings m_timecodeFramerateFps in line with the frame rate attribute, which may have changed
    // while loading.
    initTimecode();
}

// Brings lists from a stored preset to usable lengths while keeping the entries that fit. The
// routing is trimmed first because its length is the channel count used for the labels. With a
// four-channel mode, six stored indices lose their last two, and two stored labels gain two empty
// ones. Surplus labels stay, since the accessors stop at the channel count.
void AudioGroup::repairLists()
{
    TRACE_FUNCTION();
    // A group never has more channels than its mode; everything per channel relies on it.
    const int modeChannels = m_channelMode ? m_channelMode->getChannelCount() : 0;
    while (m_domainIndices.size() > modeChannels)
        m_domainIndices.removeLast();
    while (m_analogCalibrations10.size() < kAnalogCalibrationCount)
        m_analogCalibrations10.append(kDefaultAnalogCalibration10);
    while (m_analogCalibrations10.size() > kAnalogCalibrationCount)
        m_analogCalibrations10.removeLast();
    while (m_userChannelLabels.size() < getChannelCount())
        m_userChannelLabels.append(QString());
}

MenuScreen* AudioGroup::createMenu()
{
    TRACE_FUNCTION();
    return new AudioGroupMenu(this);
}

QString AudioGroup::className()
{
    return QStringLiteral("AudioGroup");
}

// Gives the catalogue entries allowed for this group, in catalogue order. The list is empty until
// domain, mode and loudness type are all set, so after a change of mode or domain it stays empty
// until a new loudness type arrives.
QStringList AudioGroup::getInstrumentClassNames()
{
    TRACE_FUNCTION();
    QStringList names;
    LoudnessType* standard = m_loudnessType.getValue();
    if (!m_domain || !m_channelMode || !standard)
        return names;
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.isAllowed(this, standard))
            names.append(QString::fromLatin1(entry.className));
    }
    return names;
}

// Narrows the instruments not yet created to those the DSP controller reports as possible for this
// group. Going through kCatalogue and not through notCreated keeps the result in catalogue order.
QStringList AudioGroup::getPossibleInstrumentClassNames()
{
    TRACE_FUNCTION();
    const QStringList notCreated = getNotCreatedInstrumentClassNames();
    // Called once ahead of the loop, so the isPossible checks of one pass follow the same
    // preparation.
    g_dspController.createInstrumentsForResourceTest();
    QStringList names;
    for (const CatalogueEntry& entry : kCatalogue) {
        const QString name = QString::fromLatin1(entry.className);
        // The name test comes first, so the controller is not asked about instruments that are
        // already created or not offered.
        if (notCreated.contains(name) && (g_dspController.*entry.isPossible)(this))
            names.append(name);
    }
    return names;
}

Instrument* AudioGroup::createInstrument(const QString& className)
{
    TRACE_FUNCTION();
    return Instrument::createByType(className, this);
}

// Domain and mode may be set in either order; whichever comes second triggers the rebuild. Setting
// the same domain again also rebuilds, which discards routing, labels, calibrations and the
// loudness type.
void AudioGroup::setDomain(Domain* domain)
{
    TRACE_FUNCTION();
    m_domain = domain;
    if (m_domain && m_channelMode)
        initByModeAndDomain();
}

// Swaps the domain pointer for the one the board controller now holds under the same name, and
// keeps routing, labels and loudness type, unlike setDomain. The name is read from the old object,
// so that object must still exist when this runs.
void AudioGroup::rebindDomain()
{
    TRACE_FUNCTION();
    if (m_domain)
        m_domain = g_boardController.getDomainByName(m_domain->getObjectName());
}

void AudioGroup::setChannelMode(ChannelMode* mode)
{
    TRACE_FUNCTION();
    m_channelMode = mode;
    if (m_domain && m_channelMode)
        initByModeAndDomain();
    // Runs even without a domain, because the frame rate depends on the mode alone.
    initTimecode();
}

// Resets everything that depends on the pair of mode and domain. Channel i is routed to domain
// channel i, up to the smaller of the two counts: a six-channel mode on a domain with two inputs
// gets the indices 0 and 1. The routing has to be rebuilt before the labels, which take their
// number from it. The loudness type ends up null, so setLoudnessType must follow.
void AudioGroup::initByModeAndDomain()
{
    TRACE_FUNCTION();
    int count = m_channelMode ? m_channelMode->getChannelCount() : 0;
    if (m_domain)
        count = qMin(count, m_domain->getInputChannelCount());
    m_domainIndices.clear();
    for (int i = 0; i < count; ++i)
        m_domainIndices.append(i);
    initUserChannelLabels();
    initAnalogCalibrations10();
    m_loudnessType.setValue(nullptr);
    initStandardDownmixWeightings();
}

// Works only for modes that let the user choose the count and otherwise changes nothing. The
// request is limited by the mode, then by the domain, then to zero or more: 12 channels asked of
// an eight-channel mode on a domain with six inputs gives 6. Any custom routing and labels are
// replaced, while the loudness type and the calibrations stay.
void AudioGroup::setChannelCount(int count)
{
    TRACE_FUNCTION();
    if (!m_channelMode || !m_channelMode->isUserDefinedChannelCountPossible())
        return;
    count = qMin(count, m_channelMode->getChannelCount());
    if (m_domain)
        count = qMin(count, m_domain->getInputChannelCount());
    count = qMax(count, 0);
    m_domainIndices.clear();
    for (int i = 0; i < count; ++i)
        m_domainIndices.append(i);
    initUserChannelLabels();
}

// Instruments were chosen to suit the former type, so they are deleted and have to be created
// again. A null type only clears the setting and leaves the instruments alone.
void AudioGroup::setLoudnessType(LoudnessType* standard)
{
    TRACE_FUNCTION();
    m_loudnessType.setValue(standard);
    if (!standard)
        return;
    deleteInstruments();
    standard->initStandardChannelWeightings();
}

void AudioGroup::initUserChannelLabels()
{
    TRACE_FUNCTION();
    m_userChannelLabels.clear();
    if (!m_channelMode)
        return;
    for (int i = 0; i < getChannelCount(); ++i)
        m_userChannelLabels.append(QString::fromUtf8(m_channelMode->getLogicalChannelLabel(i)));
}

void AudioGroup::initAnalogCalibrations10()
{
    TRACE_FUNCTION();
    m_analogCalibrations10.clear();
    for (int i = 0; i < kAnalogCalibrationCount; ++i)
        m_analogCalibrations10.append(kDefaultAnalogCalibration10);
}

// Cleared first because append adds to what is there; a repeated call would otherwise lengthen the
// list.
void AudioGroup::initStandardDownmixWeightings()
{
    TRACE_FUNCTION();
    m_downmixWeightings.clear();
    m_downmixWeightings.append(getStandardDownmixWeightings());
}

// Gives one value per label of the mode, not per routed channel, so the list can be longer than
// getChannelCount. The labels L, R, C and LFE give -3, -3, -6 and minus infinity, which on a
// decibel scale is a gain of zero and keeps the LFE out of the downmix.
QList<float> AudioGroup::getStandardDownmixWeightings() const
{
    TRACE_FUNCTION();
    QList<float> weightings;
    if (!m_channelMode)
        return weightings;
    for (const QString& label : m_channelMode->getLogicalChannelLabels()) {
        if (label == QLatin1String("LFE"))
            weightings.append(-std::numeric_limits<float>::infinity());
        else if (label == QLatin1String("L") || label == QLatin1String("R"))
            weightings.append(-3.0f);
        else
            weightings.append(-6.0f);
    }
    return weightings;
}

// Translates the chosen frame rate into frames per second. Returns false for a group that is not
// timecode and leaves m_timecodeFramerateFps as it was.
bool AudioGroup::initTimecode()
{
    TRACE_FUNCTION();
    if (!isTimecode())
        return false;
    for (const FramerateFps& row : kTimecodeFramerateFps) {
        if (row.framerate == m_timecodeFramerate.getValue())
            m_timecodeFramerateFps = row.fps;
    }
    return true;
}

// Compares floats exactly, which works for values taken from the same table: 29.97f matches, while
// a finer 29.970030f does not.
bool AudioGroup::isTimecodeFramerateFps(float fps)
{
    return std::any_of(std::begin(kTimecodeFramerateFps), std::end(kTimecodeFramerateFps),
                       [fps](const FramerateFps& row) { return row.fps == fps; });
}

int AudioGroup::getChannelCount() const
{
    return int(m_domainIndices.size());
}

// An index out of range prints a warning and gives 0, which is also a valid domain channel, so a
// caller cannot tell the two apart from the result.
int AudioGroup::getDomainIndex(int channel) const
{
    if (channel < 0 || channel >= m_domainIndices.size()) {
        printf("warning: AudioGroup::getDomainIndex: channelIndex out of range: %i, m_channelIndices.size(): %i\n",
               channel, int(m_domainIndices.size()));
        return 0;
    }
    return m_domainIndices.at(channel);
}

void AudioGroup::setDomainIndex(int channel, int domainChannel)
{
    if (channel < 0 || channel >= m_domainIndices.size()) {
        printf("warning: AudioGroup::setDomainIndex: channelIndex out of range: %i, m_channelIndices.size(): %i\n",
               channel, int(m_domainIndices.size()));
        return;
    }
    m_domainIndices[channel] = domainChannel;
}

int AudioGroup::calculateAudioInputRouting(int channel) const
{
    TRACE_FUNCTION();
    if (!m_domain)
        return 0;
    return m_domain->calculateAudioInputRouting(getDomainIndex(channel));
}

// Checks against the routed channels and not the mode's own count, so a label of the mode beyond
// the chosen channel count comes back empty.
QString AudioGroup::getLogicalChannelLabel(int channel) const
{
    if (!m_channelMode || channel < 0 || channel >= getChannelCount())
        return QString();
    return QString::fromUtf8(m_channelMode->getLogicalChannelLabel(channel));
}

// The label list can be shorter or longer than the channel count, so both limits are checked
// before at(), which must not be given an index out of range.
QString AudioGroup::getUserChannelLabel(int channel) const
{
    if (channel < 0 || channel >= getChannelCount() || channel >= m_userChannelLabels.size())
        return QString();
    return m_userChannelLabels.at(channel);
}

void AudioGroup::setUserChannelLabel(int channel, const QString& label)
{
    if (channel < 0 || channel >= getChannelCount() || channel >= m_userChannelLabels.size())
        return;
    m_userChannelLabels[channel] = label;
}

// The range is that of the eight calibration entries, not the channel count. Outside it the
// default is returned.
int AudioGroup::getAnalogCalibration10(int channel) const
{
    if (channel < 0 || channel >= m_analogCalibrations10.size())
        return kDefaultAnalogCalibration10;
    return m_analogCalibrations10.at(channel);
}

void AudioGroup::setAnalogCalibration10(int channel, int value)
{
    if (channel < 0 || channel >= m_analogCalibrations10.size())
        return;
    m_analogCalibrations10[channel] = value;
}

// Dividing by 10.0 and not by 10 keeps the tenth: 65 is shown as "6.5 dBu".
QString AudioGroup::getAnalogCalibrationValue(int channel) const
{
    return QStringLiteral("%1 dBu").arg(getAnalogCalibration10(channel) / 10.0, 0, 'f', 1);
}

QString AudioGroup::getAnalogCalibrationButtonLabel(int channel) const
{
    // Passing both texts to one arg() call fills the markers in a single pass, so a user label
    // that contains "%2" is shown as typed.
    return QStringLiteral("%1\n%2").arg(getUserChannelLabel(channel), getAnalogCalibrationValue(channel));
}

// Looks at all eight entries, also those of channels the group does not use. A missing entry reads
// as the default and does not count as a change.
bool AudioGroup::isAnalogCalibrationDefault() const
{
    for (int i = 0; i < kAnalogCalibrationCount; ++i) {
        if (getAnalogCalibration10(i) != kDefaultAnalogCalibration10)
            return false;
    }
    return true;
}

void AudioGroup::setTruepeakOverSensitivity(int item)
{
    m_truepeakOverSensitivity.setValue(TruepeakOverSensitivity(item));
}

float AudioGroup::getTruepeakOverSensitivitydB() const
{
    switch (m_truepeakOverSensitivity.getValue()) {
    case TruepeakOverSensitivity_1db: return -1.0f;
    case TruepeakOverSensitivity_2db: return -2.0f;
    case TruepeakOverSensitivity_3db: return -3.0f;
    case TruepeakOverSensitivity_4db: return -4.0f;
    }
    // Reached only if the stored value is none of the four choices, which the plain cast in
    // setTruepeakOverSensitivity does not rule out by itself.
    return 0.0f;
}

bool AudioGroup::isSingle() const
{
    return m_channelMode && m_channelMode->isSingle();
}

bool AudioGroup::isStereo() const
{
    return m_channelMode && m_channelMode->isStereo();
}

bool AudioGroup::isMultichannel() const
{
    return m_channelMode && m_channelMode->isMultichannel();
}

// Without a mode this answers true, while isSingle, isStereo and isMultichannel answer false.
bool AudioGroup::isSurround() const
{
    return m_channelMode ? m_channelMode->isSurround() : true;
}

QString AudioGroup::getChannelModeLabel() const
{
    TRACE_FUNCTION();
    if (!m_channelMode)
        return QStringLiteral("undefined");
    QString label = QString::fromUtf8(m_channelMode->getLabel());
    // A user-defined mode has no fixed size, so the current count is added: a label "Multi" with
    // five channels becomes "Multi 5".
    if (m_channelMode->isUserDefinedChannelCountPossible())
        label += QStringLiteral(" ") + QString::number(getChannelCount());
    return label;
}

QString AudioGroup::getLoudnessTypeLabel() const
{
    TRACE_FUNCTION();
    LoudnessType* standard = m_loudnessType.getValue();
    return standard ? standard->getLabel() : QStringLiteral("undefined");
}

bool AudioGroup::isSplLoudnessType() const
{
    return dynamic_cast<SplLoudnessType*>(m_loudnessType.getValue()) != nullptr;
}

// A mode has to pass three tests: the DSP can take its channel count, a timecode group is
// possible, and the domain has enough inputs. Without a domain the list is empty.
QList<ChannelMode*> AudioGroup::getPossibleChannelModes()
{
    TRACE_FUNCTION();
    QList<ChannelMode*> modes;
    if (!m_domain)
        return modes;
    const int inputs = m_domain->getInputChannelCount();
    for (ChannelMode* mode : g_configManager.getChannelModes()) {
        if (!g_dspController.isAudioGroupPossible(mode->getChannelCount()))
            continue;
        // A group that is already timecode may keep its mode even when no further timecode group
        // is possible.
        if (mode->getChannelModeType() == ChannelModeTimecode::Type && !isTimecode()
            && !g_configManager.isTimecodeGroupPossible())
            continue;
        // A user-defined mode passes with too few inputs because its count is cut to the domain
        // later. With two inputs, a fixed six-channel mode is left out and a user-defined
        // eight-channel one is offered.
        if (mode->isUserDefinedChannelCountPossible() || inputs >= mode->getChannelCount())
            modes.append(mode);
    }
    return modes;
}

QList<TrackLayout*> AudioGroup::getPossibleTrackLayouts() const
{
    TRACE_FUNCTION();
    if (!m_channelMode)
        return QList<TrackLayout*>();
    return m_channelMode->getPossibleTrackLayouts();
}

Instrument* AudioGroup::getChartInstrument() const
{
    return getInstrumentByClassName(QStringLiteral("ChartInstrument"));
}

Instrument* AudioGroup::getRadarInstrument() const
{
    return getInstrumentByClassName(QStringLiteral("RadarInstrument"));
}

Instrument* AudioGroup::getRadarInstrumentIfVisible() const
{
    Instrument* radar = getRadarInstrument();
    return radar && radar->isVisible() ? radar : nullptr;
}

Instrument* AudioGroup::getRecalcInstrument() const
{
    return getInstrumentByClassName(QStringLiteral("RecalcInstrument"));
}

bool AudioGroup::isMaxRequired() const
{
    for (Instrument* instrument : getInstrumentList()) {
        if (instrument && instrument->isMaxRequired())
            return true;
    }
    return false;
}

bool AudioGroup::isLraRequired() const
{
    for (Instrument* instrument : getInstrumentList()) {
        if (instrument && instrument->isLraRequired())
            return true;
    }
    return false;
}

bool AudioGroup::isLoudnessIntegratedRequired() const
{
    for (Instrument* instrument : getInstrumentList()) {
        if (instrument && instrument->isLoudnessIntegratedRequired())
            return true;
    }
    return false;
}

// Any logging instrument needs true peak, whatever its mode; failing that, a chart can ask for it.
bool AudioGroup::isTPRequired() const
{
    if (getLoggingInstrument())
        return true;
    for (Instrument* instrument : getInstrumentList()) {
        auto* chart = dynamic_cast<ChartInstrument*>(instrument);
        if (chart && chart->isTPRequired())
            return true;
    }
    return false;
}

// Starts a new round of DSP configuration. The lists and counters must be empty before channels
// and outputs are added again, or indices from the former round would be returned. The instruments
// reset their own part in the same step.
void AudioGroup::startDspConfig()
{
    TRACE_FUNCTION();
    m_ppmInputChannels.clear();
    m_splInputChannels.clear();
    m_loudnessOutputDatas.clear();
    m_ppmOutputDatas.clear();
    m_splOutputDatas.clear();
    for (Instrument* instrument : getInstrumentList()) {
        if (instrument)
            instrument->startDspConfig();
    }
    m_ituGroupIndex = 0;
    m_ppmDsp = nullptr;
    m_splDsp = nullptr;
    m_currentMcGroup = -1;
}

// Maps a channel of the group to its index on the DSP. Before the list is filled, each call prints
// the message and returns 0.
int AudioGroup::getPpmInputChannelIndex(int channel) const
{
    if (channel < 0 || channel >= m_ppmInputChannels.size() || !m_ppmInputChannels.at(channel)) {
        printf("AudioGroup::getPpmInputIndex: out of range: %i\n", channel);
        return 0;
    }
    return m_ppmInputChannels.at(channel)->getDspChannelIndex();
}

// The start is the DSP index of the group's first PPM input; 0 stands for an empty list too,
// without a message.
int AudioGroup::getLastPpmStartOffset() const
{
    if (m_ppmInputChannels.isEmpty() || !m_ppmInputChannels.first())
        return 0;
    return m_ppmInputChannels.first()->getDspChannelIndex();
}

int AudioGroup::getLastSplStartOffset() const
{
    if (m_splInputChannels.isEmpty() || !m_splInputChannels.first())
        return 0;
    return m_splInputChannels.first()->getDspChannelIndex();
}

void AudioGroup::resetPeakHold()
{
    TRACE_FUNCTION();
    // as_const keeps the range loop from detaching, and so copying, a list whose data is shared.
    for (OutputData* data : std::as_const(m_loudnessOutputDatas)) {
        if (data)
            data->resetPeakHold();
    }
}

void AudioGroup::updatePeakHold()
{
    TRACE_FUNCTION();
    for (OutputData* data : std::as_const(m_loudnessOutputDatas)) {
        if (data)
            data->updatePeakHold();
    }
}

float AudioGroup::getIntegratedRelativeGate() const
{
    TRACE_FUNCTION();
    if (!(m_loudnessSetup & LoudnessSetupMeasuring))
        return kNoRelativeGate;
    // The integrated output is expected at position 2 of the list. value() gives null when the
    // list is shorter, and the cast gives null for another kind of output, so both cases end in
    // kNoRelativeGate.
    auto* integrated = dynamic_cast<IntegratedOutputData*>(m_loudnessOutputDatas.value(2));
    return integrated ? integrated->getGateRelative() : kNoRelativeGate;
}

// Only LTC needs the timecode reader; with VITC or a group that is not timecode nothing is set up
// here.
void AudioGroup::setupDsp()
{
    TRACE_FUNCTION();
    if (isTimecode() && m_timecodeType.getValue() == TimecodeTypeLtc)
        g_dspController.setupTimecodeReader();
}

// A press on one analog group reaches every audio group of the configuration, this one included;
// gainStep then leaves out the digital ones. gainReleased takes the same route, so each group sees
// press and release alike.
void AudioGroup::gainPressed()
{
    TRACE_FUNCTION();
    if (isDigital())
        return;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (AudioGroup* audioGroup = dynamic_cast<AudioGroup*>(group))
            audioGroup->gainStep(true);
    }
}

void AudioGroup::gainReleased()
{
    TRACE_FUNCTION();
    if (isDigital())
        return;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (AudioGroup* audioGroup = dynamic_cast<AudioGroup*>(group))
            audioGroup->gainStep(false);
    }
}

// Tells the moving coils, and the views of the programme meters whose PPM scale steps the analog gain.
void AudioGroup::gainStep(bool pressed)
{
    TRACE_FUNCTION();
    if (isDigital())
        return;
    for (Instrument* instrument : getInstrumentList()) {
        if (auto* movingCoil = dynamic_cast<MovingCoilInstrument*>(instrument)) {
            if (pressed)
                movingCoil->movingCoilGainPressed();
            else
                movingCoil->movingCoilGainReleased();
            continue;
        }
        auto* meter = dynamic_cast<ProgramMeterInstrument*>(instrument);
        Scale* scale = meter ? meter->getPpmScale() : nullptr;
        ProgramMeterView* view = meter ? meter->getProgramMeterView() : nullptr;
        // Null at any stage, whether the instrument is no programme meter, has no scale or has no
        // view yet, ends here before the view is used.
        if (!scale || !scale->isAGain() || !view)
            continue;
        if (pressed)
            view->gainPressed();
        else
            view->gainReleased();
    }
}
