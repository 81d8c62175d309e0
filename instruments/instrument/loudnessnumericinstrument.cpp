/*
 * Shows a group's loudness values as rows of figures, with the bars of the inherited configuration
 * serving as row switches. The constructor asks the base for all optional bars and hides two rows,
 * and load fills up a shorter saved configuration so that row numbers stay valid. The elapsed time
 * comes from the group's stop watch and not from the loudness outputs.
 */
#include "instrument/loudnessnumericinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "instrument/barattribute.h"
#include "instrumentview/loudnessnumericview.h"
#include "menu/loudnessnumericmenu.h"
#include "utility/stopwatch.h"

#include <QCoreApplication>

namespace {

// Matches what the three true flags of the constructor give: three basic bars, one for the range,
// three maxima and one for the time, 3 + 1 + 3 + 1 = 8.
const int RowCount = 8;
const int MomentaryRow = 0;
const int RangeRow = 3;
const int MinPixelWidth = 100;
const int MinPixelHeight = 30;

} // namespace

LoudnessNumericInstrument::LoudnessNumericInstrument(AudioGroup* group)
    : BarInstrument(group)
    , LoudnessInstrument(group, true, true, true)
    , m_durationWatch(group ? group->getDurationWatch() : nullptr)
{
    TRACE_FUNCTION();
    const QList<BarAttribute*> bars = getBarConfig()->getBarAttributes();
    // Only these two rows are switched off; the others keep the state the configuration gave them.
    // The size test guards at() against a shorter list.
    for (int row : {MomentaryRow, RangeRow}) {
        if (row < bars.size())
            bars.at(row)->setBargraphEnabled(false);
    }
}

LoudnessNumericInstrument::~LoudnessNumericInstrument()
{
    TRACE_FUNCTION();
}

bool LoudnessNumericInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(group);
    return type && type->isLoudnessNumericAllowed();
}

QString LoudnessNumericInstrument::className()
{
    return QStringLiteral("LoudnessNumericInstrument");
}

QString LoudnessNumericInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Loud. Num.");
}

InstrumentView* LoudnessNumericInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new LoudnessNumericView(x, y, width, height, this);
}

int LoudnessNumericInstrument::getMinPixelWidth()
{
    return MinPixelWidth;
}

int LoudnessNumericInstrument::getMinPixelHeight()
{
    return MinPixelHeight;
}

MenuScreen* LoudnessNumericInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new LoudnessNumericMenu(this);
}

InstrumentRotation LoudnessNumericInstrument::getInstrumentRotation()
{
    return InstrumentRotationNone;
}

bool LoudnessNumericInstrument::isLraRequired()
{
    // Follows the row's switch, so hiding row 3 also withdraws this instrument's demand for the
    // range.
    return isBarOn(RangeRow);
}

void LoudnessNumericInstrument::setupDsp()
{
    TRACE_FUNCTION();
    LoudnessInstrument::setupDsp();
    g_dspController.setupLoudnessNumeric(this);
}

void LoudnessNumericInstrument::load(const XmlNode* node)
{
    TRACE_FUNCTION();
    Instrument::load(node);
    BarConfig* config = getBarConfig();
    // A saved configuration with five bars gains three, at rows 5 to 7; one with eight or more
    // stays as it is. Each new bar is switched off before it is added, so padding never brings up
    // a row.
    while (config->getBarAttributes().size() < RowCount) {
        auto* bar = new BarAttribute();
        bar->setBargraphEnabled(false);
        config->addBarAttribute(bar);
    }
}

// Uses the pointer taken at construction, so the group's watch has to outlive this instrument.
QString LoudnessNumericInstrument::getElapsedString() const
{
    return m_durationWatch ? m_durationWatch->getElapsedString() : QStringLiteral("00:00:00");
}
