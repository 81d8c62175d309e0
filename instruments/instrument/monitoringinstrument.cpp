/*
 * Turns a listening level in dB SPL, together with the mute and dim switches, into two downmix
 * gains for the PPM program. Every change of level goes through setLevel, which caps it, computes
 * the gains and hands them to the current PPM program; writing them out is a separate, optional
 * step. The switches' setters only store a flag, so updateLevelForDimMute must follow them for the
 * change to be heard.
 */
#include "instrument/monitoringinstrument.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "hardware/hardwaresimulated.h"
#include "instrumentview/monitoringview.h"
#include "menu/monitoringmenu.h"
#include "menubase/action.h"
#include "utility/scalemanager.h"

#include <cmath>

#include <QCoreApplication>

namespace {

const int MonitoringHorizontalMinWidth = 134;
const int MonitoringHorizontalMinHeight = 59;
const int MonitoringVerticalMinWidth = 59;
const int MonitoringVerticalMinHeight = 104;

// The level at which the first gain is 0 dB, and the second gain's distance below it.
const float ReferenceSpl = 78.0f;
const double SecondGainDistance = 3.5;
const float MutedGain = -999.0f;

// A maximum that is switched off (minus infinity) caps nothing.
float cappedLevel(float level)
{
    const float maximum = g_globalConfig->getMonitoringMaximumSplLevel();
    // Minus infinity has to be tested first: in the plain comparison below every finite level
    // would exceed it and be replaced by minus infinity.
    if (std::isinf(maximum) && maximum < 0)
        return level;
    return level > maximum ? maximum : level;
}

} // namespace

MonitoringInstrument::MonitoringInstrument(AudioGroup* group)
    : BarInstrument(group)
    , LoudnessInstrument(group, true, false, false)
{
    TRACE_FUNCTION();
    // The power-on level obeys the maximum as well. The global configuration must exist before an
    // instrument is built, since it is read here.
    m_level = cappedLevel(g_globalConfig->getMonitoringPowerOnSpl());
    m_scale = g_scaleManager.getScale(QStringLiteral("Monitoring"));
    m_muteAction = std::make_shared<Action>(this, QStringLiteral("Mute"), QT_TRANSLATE_NOOP("Settings", "Mute"));
    m_dimAction = std::make_shared<Action>(this, QStringLiteral("Dim"), QT_TRANSLATE_NOOP("Settings", "Dim"));
}

MonitoringInstrument::~MonitoringInstrument()
{
    TRACE_FUNCTION();
}

bool MonitoringInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(group);
    Q_UNUSED(type);
    return isOv5Sdi();
}

QString MonitoringInstrument::className()
{
    return QStringLiteral("MonitoringInstrument");
}

QString MonitoringInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Monitoring");
}

std::vector<std::shared_ptr<Action>> MonitoringInstrument::getAllActions()
{
    return {m_muteAction, m_dimAction};
}

void MonitoringInstrument::setupDsp()
{
    TRACE_FUNCTION();
    // Sending the stored level through setLevel caps it again, so a maximum lowered in the
    // meantime takes effect here.
    setLevel(m_level, false);
    g_dspController.setupMonitoring();
}

InstrumentView* MonitoringInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new MonitoringView(x, y, width, height, this);
}

int MonitoringInstrument::getMinPixelWidth()
{
    return isHorizontal() ? MonitoringHorizontalMinWidth : MonitoringVerticalMinWidth;
}

int MonitoringInstrument::getMinPixelHeight()
{
    return isHorizontal() ? MonitoringHorizontalMinHeight : MonitoringVerticalMinHeight;
}

MenuScreen* MonitoringInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new MonitoringMenu(this);
}

void MonitoringInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    setOneScaleLayout(x, y, width, height, 1, m_scale, getStandardScaleLabelOffset(), {QStringLiteral("Mute")},
                      NumericTypeSpl);
}

void MonitoringInstrument::setLevel(float level, bool write)
{
    TRACE_FUNCTION();
    // The level is stored even when no PPM program is running, so the next setupDsp can prepare
    // the gains from it.
    m_level = cappedLevel(level);
    PpmDsp* ppm = g_dspController.getCurrentPpmDsp();
    if (!ppm)
        return;
    const std::pair<float, float> gains = getDownmixGains();
    ppm->setupDownmix(getAudioGroup(), gains.first, gains.second);
    if (write)
        ppm->writeDownmix();
}

std::pair<float, float> MonitoringInstrument::getDownmixGains() const
{
    // Mute is decided before anything else, so neither level nor dim affects the muted gains.
    if (m_mute)
        return {MutedGain, MutedGain};
    // For a level of 80 dB SPL and an output reference of 0, the first gain is 80 - 78 = 2 dB and
    // the second 80 - 78 - 3.5 = -1.5 dB. A dim level of -20 is added to both and gives -18 and
    // -21.5 dB.
    float first = m_level - ReferenceSpl;
    auto second = float(double(m_level) - double(ReferenceSpl) - SecondGainDistance -
                        double(g_globalConfig->getMonitoringOutReference()));
    if (m_dim) {
        first += g_globalConfig->getMonitoringDimLevel();
        second += g_globalConfig->getMonitoringDimLevel();
    }
    return {first, second};
}

void MonitoringInstrument::updateLevelForDimMute()
{
    TRACE_FUNCTION();
    if (m_mute) {
        // Dim is dropped, not just overridden, so releasing mute returns to the undimmed level.
        // The action is deselected and repainted to keep its button in step with the flag.
        m_dim = false;
        m_dimAction->setSelected(false);
        m_dimAction->repaint();
    }
    setLevel(m_level, true);
}
