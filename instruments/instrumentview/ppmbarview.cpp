/*
 * Connects one channel's PPM bar to its programme meter. The data getters ask the meter on each
 * call, while init passes the meter's orientation, design, scale and bar attribute to the base bar
 * once. The free functions answer questions about a bar configuration and need no view.
 */
#include "instrumentview/ppmbarview.h"

#include "application/debug.h"
#include "instrument/barattribute.h"
#include "instrument/barconfig.h"
#include "instrument/programmeterinstrument.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

PpmBarView::PpmBarView(int x, int y, int width, int height, int operationStart, int overStart, int channel,
                       ProgramMeterInstrument* model)
    : BarView(x, y, width, height, operationStart, overStart, channel)
    , channel(channel)
    , model(model)
{
}

PpmBarView::~PpmBarView() = default;

int PpmBarView::getDspData()
{
    return model->getPpmBal(channel);
}

int PpmBarView::getDspDataNum()
{
    return model->getPpmBalNum(channel);
}

int PpmBarView::getDspNumber()
{
    return model->getPpmDspNumber();
}

int PpmBarView::getDspIndex()
{
    return model->getPpmDspIndex(channel);
}

void PpmBarView::init()
{
    TRACE_FUNCTION();
    // Without a configuration neither the images nor the peak hold are set up.
    const BarConfig* config = model->getPpmBarConfig();
    if (!config)
        return;
    Scale* scale = g_scaleManager.getScale(config->getScaleName());
    initBars(model->getBarOrientation(), model->getBarDesign(), barAttributeOf(config, channel), scale, false);
    initPeakhold(config->getPeakholdFallbackTime(), usesDspPeak(config, scale));
}

BarAttribute* barAttributeOf(const BarConfig* config, int channel)
{
    if (!config)
        return nullptr;
    const QList<BarAttribute*> attributes = config->getBarAttributes();
    // The index is checked because a configuration may list fewer bars than there are channels;
    // the pointer returned is the list's own entry, not a copy.
    return channel >= 0 && channel < attributes.size() ? attributes.at(channel) : nullptr;
}

bool isBargraphOn(const BarConfig* config, int channel)
{
    const BarAttribute* attribute = barAttributeOf(config, channel);
    return attribute && attribute->isBargraphEnabled();
}

bool usesDspPeak(const BarConfig* config, const Scale* scale)
{
    // A null scale gives false, but the configuration must not be null, which init has checked by
    // then.
    return scale && scale->isPhWithFallback() && config->getPeakholdIntegrationTime() == PeakholdIntegrationTimeSample;
}
