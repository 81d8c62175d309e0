/*
 * Runs the surround analyser's settings, control bar and result readers. The constructor registers
 * the scale and four switches and creates one action per switch. A press reaches its handler,
 * which flips the stored switch through toggle and asks for a control-bar update;
 * getCurrentControlbarActions then writes the labels from the switches. The stored switches are
 * thus the one source for labels and selected states. The readers fetch words from blocks of the
 * multichannel data, and the scale setting decides where levels come from.
 */
#include "instrument/ssainstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "instrument/ssadefines.h"
#include "instrumentview/ssaview.h"
#include "menu/ssamenu.h"
#include "menubase/action.h"

#include <QCoreApplication>

namespace {

const int SsaMinPixelSize = 100;
const int SsaDefaultPixelSize = 150;

// The braced word is the switch's state: on, then off.
struct SwitchLabels
{
    const char* on;
    const char* off;
};

const SwitchLabels PsiLabels = {QT_TRANSLATE_NOOP("Settings", "PSI\n{on} off"),
                                QT_TRANSLATE_NOOP("Settings", "PSI\non {off}")};
const SwitchLabels DmiLabels = {QT_TRANSLATE_NOOP("Settings", "DMI\n{on} off"),
                                QT_TRANSLATE_NOOP("Settings", "DMI\non {off}")};
const SwitchLabels CorLabels = {QT_TRANSLATE_NOOP("Settings", "COR\n{on} off"),
                                QT_TRANSLATE_NOOP("Settings", "COR\non {off}")};
const SwitchLabels LfeLabels = {QT_TRANSLATE_NOOP("Settings", "LFE\n{on} off"),
                                QT_TRANSLATE_NOOP("Settings", "LFE\non {off}")};

// QT_TRANSLATE_NOOP only marks a text for translation, so the action receives the untranslated
// source text. With PSI on that is "PSI", a line break and "{on} off".
void labelSwitch(Action& action, const SwitchLabels& labels, bool on)
{
    action.setLabel(QString::fromLatin1(on ? labels.on : labels.off));
}

} // namespace

SsaInstrument::SsaInstrument(AudioGroup* group)
    : SsaMcInstrument(group)
{
    TRACE_FUNCTION();
    // The scale list is handed over here, with Classic as the default choice.
    m_scale.init(this, QStringLiteral("Scale"), QT_TRANSLATE_NOOP("Settings", "Scale"), g_ssaScales,
                 SsaScaleClassic);
    m_psiEnabled.init(this, QStringLiteral("PsiEnabled"), QT_TRANSLATE_NOOP("Settings", "PSI"), true);
    m_dmiEnabled.init(this, QStringLiteral("DmiEnabled"), QT_TRANSLATE_NOOP("Settings", "DMI"), true);
    m_correlatorEnabled.init(this, QStringLiteral("CorrelatorEnabled"), QT_TRANSLATE_NOOP("Settings", "Correlator"),
                             true);
    m_lfePhaseEnabled.init(this, QStringLiteral("LfePhaseEnabled"), QT_TRANSLATE_NOOP("Settings", "LFE Phase"),
                           false);
    // The plain labels given here last until getCurrentControlbarActions first replaces them with
    // the on and off forms.
    m_psiAction = std::make_shared<Action>(this, QStringLiteral("PSI"), QT_TRANSLATE_NOOP("Settings", "PSI"));
    m_dmiAction = std::make_shared<Action>(this, QStringLiteral("DMI"), QT_TRANSLATE_NOOP("Settings", "DMI"));
    m_correlatorAction = std::make_shared<Action>(this, QStringLiteral("COR"), QT_TRANSLATE_NOOP("Settings", "COR"));
    m_lfeAction = std::make_shared<Action>(this, QStringLiteral("LFE"), QT_TRANSLATE_NOOP("Settings", "LFE"));
    // A null group is accepted and treated like a group without a standard.
    LoudnessType* standard = group ? group->getLoudnessType() : nullptr;
    if (standard)
        setDetector(standard->getMomentaryIntegrationTime());
}

SsaInstrument::~SsaInstrument()
{
    TRACE_FUNCTION();
}

bool SsaInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(type);
    // A missing group or channel mode counts as not allowed.
    ChannelMode* mode = group ? group->getChannelMode() : nullptr;
    return mode && mode->isSsaAllowed();
}

QString SsaInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "SSA");
}

int SsaInstrument::getMinPixelWidth()
{
    return SsaMinPixelSize;
}

int SsaInstrument::getMinPixelHeight()
{
    return SsaMinPixelSize;
}

int SsaInstrument::getDefaultPixelWidth()
{
    return SsaDefaultPixelSize;
}

int SsaInstrument::getDefaultPixelHeight()
{
    return SsaDefaultPixelSize;
}

InstrumentRotation SsaInstrument::getInstrumentRotation()
{
    return InstrumentRotationNone;
}

InstrumentView* SsaInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new SsaView(x, y, width, height, this);
}

void SsaInstrument::setupDsp()
{
    TRACE_FUNCTION();
    g_dspController.setupSsa(this);
    // Selected states are copied from the switches here and not in toggle. After a press the label
    // therefore follows with the control bar, while the selected state follows at the next
    // setupDsp.
    m_psiAction->setSelected(isPsiEnabled());
    m_dmiAction->setSelected(isDmiEnabled());
    m_correlatorAction->setSelected(isCorrelatorEnabled());
    m_lfeAction->setSelected(isLfePhaseEnabled());
}

MenuScreen* SsaInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new SsaMenu(this);
}

QString SsaInstrument::className()
{
    return QStringLiteral("SsaInstrument");
}

std::vector<std::shared_ptr<Action>> SsaInstrument::getCurrentControlbarActions()
{
    // Labels are refreshed on every request, so a switch changed through its setter or attribute,
    // without a press, also shows correctly the next time the bar is built.
    labelSwitch(*m_psiAction, PsiLabels, isPsiEnabled());
    labelSwitch(*m_dmiAction, DmiLabels, isDmiEnabled());
    labelSwitch(*m_correlatorAction, CorLabels, isCorrelatorEnabled());
    labelSwitch(*m_lfeAction, LfeLabels, isLfePhaseEnabled());
    return getAllActions();
}

std::vector<std::shared_ptr<Action>> SsaInstrument::getAllActions()
{
    // Both action getters return this list, so its order holds for each of them.
    return {m_psiAction, m_dmiAction, m_correlatorAction, m_lfeAction};
}

void SsaInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    // The handlers are bound to the press, so a switch flips when the button goes down, not on
    // release.
    m_psiAction->addMousePressedCallback(createEvent(&SsaInstrument::onPsi));
    m_dmiAction->addMousePressedCallback(createEvent(&SsaInstrument::onDmi));
    m_correlatorAction->addMousePressedCallback(createEvent(&SsaInstrument::onCorrelator));
    m_lfeAction->addMousePressedCallback(createEvent(&SsaInstrument::onLfePhase));
}

int SsaInstrument::getSsaNum(int index)
{
    // The base class must be named in the Classic branch; an unqualified getSsaNum would call this
    // override again without end.
    return getScale() == SsaScaleLoudness ? getSplNum(index) : SsaMcInstrument::getSsaNum(index);
}

int SsaInstrument::getSsaCorrDat(int index)
{
    // This reader and the two LFE readers differ only in the block they name; the index is passed
    // on unchanged.
    return getMcData(McCorrelationBlock, index);
}

int SsaInstrument::getLfeCorrDat(int index)
{
    return getMcData(McLfeCorrelationBlock, index);
}

int SsaInstrument::getLfeFlagDat(int index)
{
    return getMcData(McLfeFlagBlock, index);
}

void SsaInstrument::toggle(BoolAttribute& attribute)
{
    // Two presses restore the starting value: on becomes off, then on again.
    attribute.setValue(!attribute.isValue());
    // The value is stored before the update, so that the rebuilt labels show the new state.
    // Without g_instruments the switch still flips, and its label catches up when the actions are
    // next requested.
    if (g_instruments)
        g_instruments->updateControlbar();
}

void SsaInstrument::onPsi()
{
    toggle(m_psiEnabled);
}

void SsaInstrument::onDmi()
{
    toggle(m_dmiEnabled);
}

void SsaInstrument::onCorrelator()
{
    toggle(m_correlatorEnabled);
}

void SsaInstrument::onLfePhase()
{
    toggle(m_lfePhaseEnabled);
}
