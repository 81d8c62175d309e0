/*
 * Implements the loudness-range meter: it picks a scale from the display mode and range, and reads
 * its value from an output that the DSP setup provides. setupDsp has to run before values can
 * arrive, because it stores the scale and the attached output; until then the readers give 0 or an
 * empty text. Start, stop and reset go to the loudness base first and then to the attached output.
 */
#include "instrument/lrainstrument.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/lraoutputdata.h"
#include "instrumentview/lraview.h"
#include "menu/lramenu.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>

namespace {

const int LraHorizontalMinWidth = 119;
const int LraHorizontalMinHeight = 43;
const int LraVerticalMinWidth = 43;
const int LraVerticalMinHeight = 89;

// Indexed by LraRange; the absolute scales start at 0 LU, the others are centred on it.
const char* const BarScaleNames[] = {"LRA6ABS", "LRA10ABS", "LRA20ABS", "LRA30ABS"};
const char* const MagicEyeScaleNames[] = {"LRA6", "LRA10", "LRA20", "LRA30"};

// A range outside the enum would index past the four names, so it falls back to the 10 LU entry; a
// stored value of 7, for example, gives "LRA10ABS" for the bar.
QString scaleNameByRange(const char* const (&names)[4], LraRange range)
{
    const bool known = range >= LraRange6 && range <= LraRange30;
    return QLatin1String(names[known ? range : LraRange10]);
}

} // namespace

// BarInstrument is a virtual base, so this most derived class has to initialise it itself; the
// call made by LoudnessInstrument is ignored here.
LraInstrument::LraInstrument(AudioGroup* group)
    : BarInstrument(group)
    , LoudnessInstrument(group, true, false, false)
{
    TRACE_FUNCTION();
    m_centerRangeColorIndex.init(this, QStringLiteral("CenterRangeColorIndex"),
                                 QT_TRANSLATE_NOOP("Settings", "LRA low range color"), 16);
    m_comfortZoneColorIndex.init(this, QStringLiteral("ComfortZoneColorIndex"),
                                 QT_TRANSLATE_NOOP("Settings", "Comfort zone color"), 15);
    m_warningRangeColorIndex.init(this, QStringLiteral("WarningRangeColorIndex"),
                                  QT_TRANSLATE_NOOP("Settings", "LRA high range color"), 6);
    m_blendColorIndex.init(this, QStringLiteral("BlendColorIndex"), QT_TRANSLATE_NOOP("Settings", "Blend color"), 15);
    m_centerRange.init(this, QStringLiteral("CenterRange"), QT_TRANSLATE_NOOP("Settings", "LRA low range"), 2.0f, 0.0f,
                       30.0f, 1.0f, QStringLiteral("LU"));
    m_comfortZone.init(this, QStringLiteral("ComfortZone"), QT_TRANSLATE_NOOP("Settings", "Comfort Zone"), 4.0f, 0.0f,
                       30.0f, 4.0f, QStringLiteral("LU"));
    m_mode.init(this, QStringLiteral("Mode"), QT_TRANSLATE_NOOP("Settings", "Mode"), g_lraModes, LraModeBar);
    m_range.init(this, QStringLiteral("Range"), QT_TRANSLATE_NOOP("Settings", "Scale Range"), g_lraRanges, LraRange10);
    m_colorAssignment.init(this, QStringLiteral("ColorAssignment"), QT_TRANSLATE_NOOP("Settings", "Color Assignment"),
                           g_lraColorAssignments, LraColorAssignmentBlend);
}

LraInstrument::~LraInstrument()
{
    TRACE_FUNCTION();
}

// A missing standard counts as not allowed.
bool LraInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(group);
    return type && type->isLoudnessSumAllowed();
}

QString LraInstrument::scaleNameFor(LraMode mode, LraRange range, LoudnessType* type)
{
    // The switch has no default, so the compiler can warn when a mode is added. A value outside
    // the enum drops through to the empty name below.
    switch (mode) {
    case LraModeBar:
        return scaleNameByRange(BarScaleNames, range);
    case LraModeMagicEyeAbsolute:
        return scaleNameByRange(MagicEyeScaleNames, range);
    case LraModeMagicEyeRelative:
    case LraModeMagicEyeRelativeNumeric:
        return type ? type->getScaleName() : QString();
    }
    return QString();
}

QString LraInstrument::className()
{
    return QStringLiteral("LraInstrument");
}

QString LraInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "LRA");
}

int LraInstrument::getMinPixelWidth()
{
    // The limits depend on the orientation: a horizontal meter needs at least 119 by 43 pixels, a
    // vertical one 43 by 89.
    return isHorizontal() ? LraHorizontalMinWidth : LraVerticalMinWidth;
}

int LraInstrument::getMinPixelHeight()
{
    return isHorizontal() ? LraHorizontalMinHeight : LraVerticalMinHeight;
}

InstrumentView* LraInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new LraView(x, y, width, height, this);
}

MenuScreen* LraInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new LraMenu(this);
}

void LraInstrument::setupDsp()
{
    TRACE_FUNCTION();
    // Mode, range and standard are read here and the scale is kept, so a later change of any of
    // them reaches m_scale only through another setupDsp.
    m_scale = g_scaleManager.getScale(scaleNameFor(getMode(), getRange(), getGroupLoudnessType()));
    LoudnessInstrument::setupDsp();
    g_dspController.setupLra(this);
    // Fetched last because the output is looked up among those that the setup above has built; an
    // earlier lookup could miss it or keep one from the previous setup.
    m_lraOutputData = getLraOutputData();
}

void LraInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    // The bar layout takes the standard's scale, not m_scale, which follows the mode and range.
    setOneScaleLayout(x, y, width, height, 1, getStandardScale(), getStandardScaleLabelOffset(),
                      {QStringLiteral("LRA")}, NumericTypeSpl);
}

void LraInstrument::start()
{
    TRACE_FUNCTION();
    LoudnessInstrument::start();
    if (m_lraOutputData)
        m_lraOutputData->start();
}

void LraInstrument::stop()
{
    TRACE_FUNCTION();
    LoudnessInstrument::stop();
    if (m_lraOutputData)
        m_lraOutputData->stop();
}

void LraInstrument::resetLoudness()
{
    TRACE_FUNCTION();
    LoudnessInstrument::resetLoudness();
    // The base knows nothing of the attached output, so its range has to be cleared separately, or
    // the old value would outlive the reset.
    if (m_lraOutputData)
        m_lraOutputData->reset();
}

bool LraInstrument::isRelative() const
{
    const LraMode mode = getMode();
    return mode == LraModeMagicEyeRelative || mode == LraModeMagicEyeRelativeNumeric;
}

float LraInstrument::getLra() const
{
    return m_lraOutputData ? m_lraOutputData->getDb() : 0.0f;
}

const char* LraInstrument::getLraText() const
{
    return m_lraOutputData ? m_lraOutputData->getText() : "";
}

float LraInstrument::getReference() const
{
    LoudnessType* type = getGroupLoudnessType();
    return type ? float(type->getTargetLevel()) : 0.0f;
}
