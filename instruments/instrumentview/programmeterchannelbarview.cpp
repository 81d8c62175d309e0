/*
 * Supplies the label and the two numeric readouts of one programme meter channel. The constructor
 * reads which bars are switched on, and the readout getters combine that with the meter's current
 * numeric type. Each readout has its own level memory, which advances when its text is requested.
 */
#include "instrumentview/programmeterchannelbarview.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/barattribute.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/ppmbarview.h"
#include "utility/fastlog.h"

namespace {

bool showsPpmNumeric(NumericType type)
{
    // The combined type satisfies this test and the SPL one, so both readouts appear together.
    return type == NumericTypePpm || type == NumericTypePpmSpl;
}

bool showsSplNumeric(NumericType type)
{
    return type == NumericTypeSpl || type == NumericTypePpmSpl;
}

} // namespace

// The meter is used in the initialiser list already and must not be null. The bar switches are
// read here once, so a later change in the configuration does not reach them.
ProgramMeterChannelBarView::ProgramMeterChannelBarView(int x, int y, int width, int height, int channel,
                                                       std::shared_ptr<BarInstrumentDimension> layout,
                                                       ProgramMeterInstrument* model, bool overLampEnabled)
    : ChannelBarView(x, y, width, height, channel, std::move(layout), overLampEnabled)
    , ppmBargraphEnabled(isBargraphOn(model->getPpmBarConfig(), channel))
    , splBargraphEnabled(isBargraphOn(model->getLoudnessBarConfig(), channel))
    , model(model)
{
    // Without an audio group the label is left as it was initialised.
    if (AudioGroup* group = model->getAudioGroup())
        channelLabel = group->getUserChannelLabel(channel);
}

ProgramMeterChannelBarView::~ProgramMeterChannelBarView() = default;

void ProgramMeterChannelBarView::init(int ppmHeadroom, int loudnessHeadroom, int marker)
{
    ChannelBarView::init(model->getBarOrientation(), ppmHeadroom, loudnessHeadroom, marker);
}

void ProgramMeterChannelBarView::resetMemory()
{
    ChannelBarView::resetMemory();
    ppmMemory.reset();
    splMemory.reset();
}

QString ProgramMeterChannelBarView::getChannelLabel()
{
    return channelLabel;
}

const char* ProgramMeterChannelBarView::getFirstNumLabel()
{
    // A hidden readout returns empty text before touching its memory, which therefore keeps its
    // last state.
    if (!ppmLabelAllowed || !ppmBargraphEnabled || !showsPpmNumeric(model->getNumericType()))
        return "";
    const int channel = getChannel();
    const int word = model->getPpmBalNum(channel);
    return readout(word, model->getPpmBalNumDisplayValue(channel), ppmMemory);
}

const char* ProgramMeterChannelBarView::getSecondNumLabel()
{
    if (!splLabelAllowed || !splBargraphEnabled || !showsSplNumeric(model->getNumericType()))
        return "";
    const int channel = getChannel();
    const int word = model->getSplNum(channel);
    return readout(word, model->getSplNumDisplayValue(channel), splMemory);
}

bool ProgramMeterChannelBarView::isOver()
{
    return model->isOver(getChannel());
}

const char* ProgramMeterChannelBarView::readout(int word, const char* text, NumericMemoryCalculator& memory)
{
    // The memory is updated in both modes, so switching to the memory display shows levels
    // gathered while the live text was visible. The text is not copied: the caller gets a pointer
    // to the memory's or the meter's own characters.
    memory.update(numericToDb(word), text);
    return isMemoryShown() ? memory.getMemoryDisplayValue() : text;
}
