/*
 * Shows one gain-reduction bar per routed console source, taking the values from the Ember client.
 * Two lists indexed by bar, the routing and the labels, hold what belongs to each bar, and
 * getBarCount() extends them to the number of bars the channel mode asks for. setupDsp() connects
 * and subscribes the routed sources; isActive() and getGainReduction() then read by way of the
 * same routing.
 */
#include "instrument/gainreductioninstrument.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/emberclient.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/gainreductionview.h"
#include "menu/gainreductionmenu.h"
#include "utility/scalemanager.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace {

constexpr int DefaultBelowMarkerColorIndex = 29;
constexpr int DefaultOverMarkerColorIndex = 28;
constexpr float DefaultMarkerDb = -3.0f;
constexpr float LowestMarkerDb = -30.0f;
constexpr float HighestMarkerDb = 0.0f;

} // namespace

GainReductionInstrument::GainReductionInstrument(AudioGroup* group)
    : BarInstrument(group)
    , audioGroup(group)
    , scale(g_scaleManager.getScale(QStringLiteral("GRM")))
{
    TRACE_FUNCTION();
    belowMarkerColorIndex.init(this, QStringLiteral("BelowMarkerColorIndex"),
                               QT_TRANSLATE_NOOP("Settings", "Below Marker"), DefaultBelowMarkerColorIndex);
    overMarkerColorIndex.init(this, QStringLiteral("OverMarkerColorIndex"),
                              QT_TRANSLATE_NOOP("Settings", "Over Marker"), DefaultOverMarkerColorIndex);
    marker.init(this, QStringLiteral("Marker"), QT_TRANSLATE_NOOP("Settings", "Marker"), DefaultMarkerDb,
                LowestMarkerDb, HighestMarkerDb, DefaultMarkerDb, QStringLiteral("dB"));
    routing.init(this, QStringLiteral("Routing"));
    labels.init(this, QStringLiteral("Labels"));
    // The lists must be initialised before this, as getBarCount() itself already appends to them.
    padLists(getBarCount());
}

GainReductionInstrument::~GainReductionInstrument()
{
    TRACE_FUNCTION();
}

bool GainReductionInstrument::isAllowed(AudioGroup*, LoudnessType*)
{
    // Without a global configuration the device does not count as a smart device, so the meter is
    // allowed.
    return !(g_globalConfig && g_globalConfig->isSmartDevice());
}

QString GainReductionInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Gain Reduction");
}

QString GainReductionInstrument::className()
{
    return QStringLiteral("GainReductionInstrument");
}

InstrumentRotation GainReductionInstrument::getInstrumentRotation()
{
    return InstrumentRotationNone;
}

InstrumentView* GainReductionInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new GainReductionView(x, y, width, height, this);
}

MenuScreen* GainReductionInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new GainReductionMenu(this);
}

// Bars count from 0 and default sources from 1, so bar 0 gets source 1.
int GainReductionInstrument::defaultInputRouting(int bar)
{
    return bar + 1;
}

// The translated text is stored when a list is padded, so such a label keeps the language of that
// moment.
QString GainReductionInstrument::defaultLabel(int bar)
{
    return QCoreApplication::translate("GainReductionInstrument", "GR %1").arg(bar + 1);
}

// A list longer than the bar count keeps its extra entries for a later larger group.
void GainReductionInstrument::padLists(int barCount)
{
    // Each list is extended from its own length, since the two may differ. With two entries and
    // four bars, the new entries are sources 3 and 4 and labels "GR 3" and "GR 4"; existing
    // entries are not touched.
    for (int bar = int(routing.size()); bar < barCount; ++bar)
        routing.append(defaultInputRouting(bar));
    for (int bar = int(labels.size()); bar < barCount; ++bar)
        labels.append(defaultLabel(bar));
}

// More than a query: it pads the lists on each call, so that afterwards every bar below the
// returned count has an entry in both.
int GainReductionInstrument::getBarCount()
{
    ChannelMode* mode = audioGroup ? audioGroup->getChannelMode() : nullptr;
    const int count = mode ? mode->getGainReductionBarCount(audioGroup) : 0;
    padLists(count);
    return count;
}

void GainReductionInstrument::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    BarInstrument::load(element);
    // The stored lists may be shorter than the present bar count, so padding has to come after the
    // base class has loaded them.
    padLists(getBarCount());
}

bool GainReductionInstrument::isActive(int bar)
{
    return emberIsActive(getEmberInputSourceId(getInputRouting(bar)));
}

float GainReductionInstrument::getGainReduction(int bar)
{
    return emberGetGainReduction(getEmberInputSourceId(getInputRouting(bar)));
}

int GainReductionInstrument::getInputRouting(int bar) const
{
    return routing.value(bar, defaultInputRouting(bar));
}

// Changes the list only. The reads use the new source from the next call on, while subscriptions
// are made in setupDsp() from the list as it stands then.
void GainReductionInstrument::setInputRouting(int bar, int source)
{
    if (bar >= 0 && bar < routing.size())
        routing[bar] = source;
}

QString GainReductionInstrument::getLabel(int bar) const
{
    return bar >= 0 && bar < labels.size() ? labels.at(bar) : defaultLabel(bar);
}

void GainReductionInstrument::setLabel(int bar, const QString& label)
{
    if (bar >= 0 && bar < labels.size())
        labels[bar] = label;
}

void GainReductionInstrument::setupDsp()
{
    TRACE_FUNCTION();
    if (!g_globalConfig)
        return;
    emberSetStream(g_globalConfig->getStuderStream());
    // The pointer passed on below points into this array, which is gone when the method returns; a
    // client that needs the address text later must copy it.
    const QByteArray address = g_globalConfig->getStuderIpaddr().toLatin1();
    emberAsyncConnect(address.constData(), g_globalConfig->getStuderPort());
    const int barCount = getBarCount();
    // Bars routed to the same source each send their own subscription with the same id.
    for (int bar = 0; bar < barCount; ++bar)
        emberAsyncSubscribeGrm(getEmberInputSourceId(getInputRouting(bar)));
}

void GainReductionInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    const int barCount = getBarCount();
    QStringList barLabels;
    // The drawn bars carry their plain numbers, "1" upwards, and not the stored labels. There must
    // be as many texts as bars, hence the shared count.
    for (int bar = 0; bar < barCount; ++bar)
        barLabels << QString::number(bar + 1);
    setBarInstrumentDimension(std::make_shared<BarInstrumentDimension>(
        x, y, width, height, getDrawnOrientation(), BarDesignSolid, false, barCount, scale, 0, nullptr, 0, barLabels,
        NumericTypePpm, false, UnlimitedFontSize, BarWidthLimit));
}
