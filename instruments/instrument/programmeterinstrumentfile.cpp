/*
 * Stores and restores the meter's settings, adding the track layout by name to what the base class
 * handles, and writes the current numeric texts of the group's channels as XML.
 */
#include "instrument/programmeterinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "utility/fastxml.h"

void ProgramMeterInstrument::save(XmlNode* element)
{
    TRACE_FUNCTION();
    Instrument::save(element);
    const TrackLayout* layout = getTrackLayout();
    xmlAddTextNode(element, QStringLiteral("TrackLayout"), layout ? layout->getObjectName() : QString());
}

// A name that no predefined layout has, also in other letter case, an empty text or a
// missing element give the default layout.
void ProgramMeterInstrument::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    Instrument::load(element);
    setTrackLayout(TrackLayout::getByName(xmlGetText(element, QStringLiteral("TrackLayout"))));
    // Comes after the base class has loaded, so that nothing loaded there can replace the forced
    // arrangement.
    if (isSmartOv68())
        setBarStyle(BarStylePpmBar);
}

void ProgramMeterInstrument::onRead(XmlNode* element)
{
    TRACE_FUNCTION();
    XmlNode* meter = xmlAddNode(element, className());
    XmlNode* peakNumeric = xmlAddNode(meter, QStringLiteral("PeakNumeric"));
    XmlNode* loudNumeric = xmlAddNode(meter, QStringLiteral("LoudNumeric"));
    const int channelCount = m_audioGroup ? m_audioGroup->getChannelCount() : 0;
    // Both lists get one entry per channel, blank ones included, so the n-th Level of either list
    // belongs to the same channel.
    for (int channel = 0; channel < channelCount; ++channel) {
        xmlAddTextNode(peakNumeric, QStringLiteral("Level"), QString::fromLatin1(getPpmBalNumDisplayValue(channel)));
        xmlAddTextNode(loudNumeric, QStringLiteral("Level"), QString::fromLatin1(getSplNumDisplayValue(channel)));
    }
}
