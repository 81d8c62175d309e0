/*
 * Models a programme meter that combines a PPM bar with a loudness bar, each with its own
 * configuration object. The constructor sets up the attributes and then lets configByGroup replace
 * both configurations and pick a track layout to suit the audio group. The menu-facing getters
 * narrow the choices by bar design, device, loudness type and scale. The meter and its view point
 * at each other without the meter deleting the view, so whichever goes first has to tell the other
 * through forgetModel or forgetProgramMeterView.
 */
#include "instrument/programmeterinstrument.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/ppmbarconfig.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/programmeterview.h"
#include "menu/programmetermenu.h"
#include "menubase/action.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>

// The fallback layout shared by all meters. It has static storage, so nobody may delete it.
TrackLayout g_defaultTrackLayout;

ProgramMeterInstrument::ProgramMeterInstrument(AudioGroup* group)
    : BarInstrument(group)
    , m_audioGroup(group)
{
    TRACE_FUNCTION();
    m_barStyle.init(this, QStringLiteral("BarStyle"), QT_TRANSLATE_NOOP("Settings", "Bar Arrangement"), g_barStyles,
                    isSmartOv68() ? BarStylePpmBar : BarStyleDual);
    // Not registered: save and load write and read the layout's name themselves.
    m_trackLayout.init(nullptr, QStringLiteral("TrackLayout"), QT_TRANSLATE_NOOP("Settings", "Track Layout"),
                       &g_defaultTrackLayout, false);
    m_numericType.init(this, QStringLiteral("NumericType"), QT_TRANSLATE_NOOP("Settings", "Numeric"), g_numericTypes,
                       NumericTypePpm);
    m_indicatorType.init(this, QStringLiteral("IndicatorType"), QT_TRANSLATE_NOOP("Settings", "Indicator Type"),
                         g_indicatorTypes, IndicatorTypeOver);
    m_ppmBarConfig.init(this, QStringLiteral("PpmBarConfig"), QT_TRANSLATE_NOOP("Settings", "Ppm Bar Config"),
                        new PpmBarConfig(group), true);
    m_loudnessBarConfig.init(this, QStringLiteral("LoudnessBarConfig"),
                             QT_TRANSLATE_NOOP("Settings", "Loudness Bar Config"), new LoudnessBarConfig(group), true);
    // The spot correlator starts enabled only on a stereo group. isGroupStereo reads m_audioGroup,
    // which the initializer list has already set.
    m_spotCorrelatorEnabled.init(this, QStringLiteral("SpotCorrelatorEnabled"),
                                 QT_TRANSLATE_NOOP("Settings", "Spot Correlator"), isGroupStereo());
    m_analogTruepeakOver.init(this, QStringLiteral("AnalogTruepeakOver"),
                              QT_TRANSLATE_NOOP("Settings", "Analog TP Over"), false);
    m_vuLead.init(this, QStringLiteral("VuLead"), QT_TRANSLATE_NOOP("Settings", "Lead"), 0, 0, 12, 0,
                  QStringLiteral("dB"));
    m_sumDiffMode.init(this, QStringLiteral("SumDiffMode"), QT_TRANSLATE_NOOP("Settings", "S-Mode"), g_sumDiffModes,
                       SumDiffMode3);

    // This has to follow the init calls, because it writes to the track layout and both bar
    // configurations. Called from the constructor, it runs this class's version even if a derived
    // class overrides it.
    configByGroup(group);

    // Each action registers with the meter as it is made, so the list keeps this order.
    m_gainAction = std::make_shared<Action>(this, QStringLiteral("Gain"), QT_TRANSLATE_NOOP("Settings", "Gain"));
    m_memoryAction = std::make_shared<Action>(this, QStringLiteral("Memory"), QT_TRANSLATE_NOOP("Settings", "Memory"));
    m_resetMemoryAction =
        std::make_shared<Action>(this, QStringLiteral("ResetMemory"), QT_TRANSLATE_NOOP("Settings", "Reset\nMemory"));
    m_resetPeakholdAction =
        std::make_shared<Action>(this, QStringLiteral("ResetPeakhold"),
                                 QT_TRANSLATE_NOOP("Settings", "Reset\nPeakhold"));
}

ProgramMeterInstrument::~ProgramMeterInstrument()
{
    TRACE_FUNCTION();
    // The view may outlive the meter, so it is told to drop its pointer before that pointer
    // dangles.
    if (m_programMeterView)
        m_programMeterView->forgetModel();
}

bool ProgramMeterInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    Q_UNUSED(type);
    return true;
}

QString ProgramMeterInstrument::className()
{
    return QStringLiteral("ProgramMeterInstrument");
}

QString ProgramMeterInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "PPM");
}

BarConfig* ProgramMeterInstrument::getLoudnessBarConfig() const
{
    return m_loudnessBarConfig.getValue();
}

DataAttribute<BarConfig>* ProgramMeterInstrument::getLoudnessBarConfigDataAttribute()
{
    return &m_loudnessBarConfig;
}

bool ProgramMeterInstrument::isVu()
{
    TRACE_FUNCTION();
    const BarConfig* config = getPpmBarConfig();
    // The comparison ignores case and looks only at the start, so any scale whose name begins with
    // "VU" or "vu" counts, while "Dig60" does not.
    return config && config->getScaleName().toLower().startsWith(QLatin1String("vu"));
}

InstrumentView* ProgramMeterInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    // Only the latest view is remembered, and the pointer is used to notify it, not to own it.
    m_programMeterView = new ProgramMeterView(x, y, width, height, this);
    return m_programMeterView;
}

MenuScreen* ProgramMeterInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new ProgramMeterMenu(this);
}

void ProgramMeterInstrument::update()
{
    TRACE_FUNCTION();
    Instrument::update();
}

void ProgramMeterInstrument::forgetProgramMeterView(ProgramMeterView* view)
{
    TRACE_FUNCTION();
    // The comparison protects a newer view: when an older one signs off late, the pointer to its
    // successor stays.
    if (m_programMeterView == view)
        m_programMeterView = nullptr;
}

void ProgramMeterInstrument::configByGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    // Without a group, or when the group offers no layouts, the current track layout is kept.
    const QList<TrackLayout*> layouts = group ? group->getPossibleTrackLayouts() : QList<TrackLayout*>();
    if (!layouts.isEmpty())
        setTrackLayout(layouts.first());

    // Both configurations are replaced by new objects, so settings made in the old ones do not
    // carry over, and pointers fetched before this call have to be fetched again.
    auto* ppmConfig = new PpmBarConfig(group);
    m_ppmBarConfig.setValue(ppmConfig);
    ppmConfig->configByGroup(group);
    auto* loudnessConfig = new LoudnessBarConfig(group);
    m_loudnessBarConfig.setValue(loudnessConfig);
    loudnessConfig->configByGroup(group);

    // A meter without a group keeps what the two configurations chose for themselves.
    if (!m_audioGroup)
        return;
    if (!m_audioGroup->isDigital()) {
        const Scale* scale = g_scaleManager.getScale(ppmConfig->getScaleName());
        // An analogue scale that fits the reference gets -9 dB headroom with limits of -20 and -5.
        // With any other scale, or when the lookup fails, the headroom from PpmBarConfig stays.
        if (scale && scale->isCorrectForReference()) {
            NumericAttribute<int>* headroom = ppmConfig->getHeadroomAttribute();
            headroom->setValue(-9);
            headroom->setMinValue(-20);
            headroom->setMaxValue(-5);
        }
        return;
    }
    const LoudnessType* standard = m_audioGroup->getLoudnessType();
    // A missing loudness standard counts as not SPL, so such a digital group gets "TruePeak60-3".
    // This has to come after ppmConfig->configByGroup, which would otherwise overwrite the name
    // with "Dig60".
    const bool spl = standard && standard->getObjectName() == QLatin1String("SPL");
    ppmConfig->setScaleName(spl ? QStringLiteral("Dig60") : QStringLiteral("TruePeak60-3"));
}

void ProgramMeterInstrument::setTrackLayout(TrackLayout* layout)
{
    TRACE_FUNCTION();
    // Null is replaced by the shared default, so setting a layout this way never stores a null
    // pointer.
    m_trackLayout.setValue(layout ? layout : &g_defaultTrackLayout);
}

std::vector<BarStyle> ProgramMeterInstrument::getPossibleBarStyles()
{
    TRACE_FUNCTION();
    if (getBarDesign() == BarDesignClassic)
        return {BarStyleTwoBlocksHorizontal, BarStyleTwoBlocksVertical};
    const bool spl = m_audioGroup && m_audioGroup->isSplLoudnessType();
    std::vector<BarStyle> styles;
    for (const auto& item : g_barStyles) {
        // The PPM bar passes only for an SPL group: of the six styles in the table, five remain
        // for other groups, in table order.
        if (item->getValue() != BarStylePpmBar || spl)
            styles.push_back(item->getValue());
    }
    return styles;
}

std::vector<NumericType> ProgramMeterInstrument::getAllowedNumericTypes()
{
    TRACE_FUNCTION();
    if (isSmartOv68())
        return {NumericTypeOff, NumericTypePpm};
    return EnumItem<NumericType>::toList(g_numericTypes);
}

std::vector<std::shared_ptr<Action>> ProgramMeterInstrument::getAllActions()
{
    TRACE_FUNCTION();
    // Dimming and leaving out are separate: a true-peak scale removes Gain from the list below,
    // while a gain inhibit elsewhere leaves it visible but dimmed.
    m_gainAction->setDimmed(!isGainPossible());
    std::vector<std::shared_ptr<Action>> actions;
    if (!isTruepeak())
        actions.push_back(m_gainAction);
    actions.push_back(m_memoryAction);
    actions.push_back(m_resetMemoryAction);
    const BarConfig* ppmConfig = getPpmBarConfig();
    const BarConfig* loudnessConfig = getLoudnessBarConfig();
    const bool ppmFallsBack = ppmConfig && ppmConfig->getPeakholdFallbackTime() != PeakholdFallbackTimeOff;
    const bool loudnessFallsBack =
        loudnessConfig && loudnessConfig->getPeakholdFallbackTime() != PeakholdFallbackTimeOff;
    // One configuration with a fallback time is enough for the reset to appear, and manual reset
    // counts as one because only "off" is excluded.
    if (ppmFallsBack || loudnessFallsBack)
        actions.push_back(m_resetPeakholdAction);
    return actions;
}

bool ProgramMeterInstrument::isTruepeak()
{
    TRACE_FUNCTION();
    const Scale* scale = getConfiguredPpmScale();
    // An unknown scale is treated as not true-peak, so Gain stays in the action list.
    return scale && scale->isTruepeak();
}

bool ProgramMeterInstrument::isGainPossible()
{
    TRACE_FUNCTION();
    // The search covers every instrument group, not just this meter's own, because a single
    // inhibiting instrument anywhere blocks the gain. Empty entries in an instrument list are
    // skipped.
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        for (Instrument* instrument : group->getInstrumentList()) {
            if (instrument && instrument->isGainInhibit())
                return false;
        }
    }
    return !isTruepeak();
}

bool ProgramMeterInstrument::isSmartOv68()
{
    TRACE_FUNCTION();
    // The global configuration is tested for null before use, so a meter built without one is
    // treated as not smart.
    return isOv68() && g_globalConfig && g_globalConfig->isSmartDevice();
}

bool ProgramMeterInstrument::isGroupStereo() const
{
    TRACE_FUNCTION();
    return m_audioGroup && m_audioGroup->isStereo();
}
