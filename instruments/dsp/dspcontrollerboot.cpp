/*
 * Starts the programs in the core table and collects their results. bootDSPs first builds the
 * routing in the FPGA object, then resets the DSPs and lets bootPrograms start, configure and run
 * the programs. From then on update fetches result frames into the programs' own buffers and sets
 * the frame count and index before the programs update. onSamplerateChange passes a new rate to
 * the programs before the FPGA's correction table and status block are written.
 */
#include "dsp/dspcontroller.h"

// Booting the programs of the core table and fetching their results every frame.

#include "application/debug.h"
#include "config/globalconfig.h"
#include "dsp/dsp.h"
#include "dsp/dspinputchannel.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/domain/domain.h"
#include "hardware/domain/domainchannel.h"
#include "hardware/hardwaresimulated.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr int DspOutputSelections = 3;
constexpr unsigned int NoDspOutput = 0xffff;
constexpr int BootSettleMicroseconds = 100000;
constexpr int TasklistTimeoutError = 1100;
constexpr int UnroutedSource = 255;

// The FPGA interface keeps no state: before the start function made one, a local one
// reaches the same device.
Cyclone& fpga()
{
    static Cyclone unstarted;
    return g_cyclone ? *g_cyclone : unstarted;
}

} // namespace

void DspController::bootDSPs()
{
    TRACE_FUNCTION();
    fpga().clearRoutingTable();
    for (int output = 0; output < DspOutputSelections; ++output)
        fpga().setDspOutputSelection(output, NoDspOutput);
    // Has to follow clearRoutingTable, as do the input channels below: entries made earlier would
    // be cleared again.
    if (g_globalConfig && g_globalConfig->getOutputRouting() == OutputRoutingIndividual)
        routeIndividualOutputs();
    fpga().updateReferenceSamplerate();
    for (DspInputChannel* channel : m_inputChannels)
        channel->route();
    for (Dsp* program : m_cores) {
        if (program)
            program->setupRouting();
    }
    fpga().writeDspOutputSelection();
    waitMicroseconds(BootSettleMicroseconds);
    dspReset();
    bootPrograms();
}

void DspController::routeIndividualOutputs()
{
    for (Domain* domain : g_boardController.getDomains()) {
        const QList<DomainChannel*> channels = domain->getInputDomainChannels();
        for (int k = 0; k < channels.size(); ++k) {
            Domain* source = channels[k]->getDomain();
            if (!source)
                continue;
            const int index = channels[k]->getDomainIndex();
            // A negative index means no source channel, so the output gets UnroutedSource and the
            // source domain is not asked for a routing.
            const int input = index < 0 ? UnroutedSource : source->calculateAudioInputRouting(index);
            fpga().routeOutput(domain->calculateAudioOutputRouting(k), input);
        }
    }
}

void DspController::bootPrograms()
{
    // Separate passes keep the programs in step: all are booted before the first configuration is
    // written, and all are configured before the first task list starts.
    for (Dsp* program : m_cores) {
        if (program)
            program->boot();
    }
    dspEnableVSync();
    fpga().writeRoutingTable();
    fpga().onVSync();
    printf("recalcSamplerateConfig, samplerate: %i\n", fpga().getSamplerate());
    for (Dsp* program : m_cores) {
        if (program) {
            program->recalcSamplerateConfig();
            program->writeConfig();
        }
    }
    for (Dsp* program : m_cores) {
        if (program)
            program->initTasklist();
    }
    fpga().setupReferenceTable();
}

// A count the buffers cannot hold is taken as a failed fetch, so that no read leaves
// the result buffers.
void DspController::update()
{
    int* buffers[CoreSlots];
    // An empty slot passes null, so a buffer's position stays equal to its slot number.
    for (int slot = 0; slot < CoreSlots; ++slot)
        buffers[slot] = m_cores[slot] ? m_cores[slot]->getDataPointer() : nullptr;
    // The fetch works on a copy; m_itemCount takes the new value only after the range check.
    int count = m_itemCount;
    if (getTasklistData(buffers, count) != 0) {
        // Saved before printf, which may itself change errno.
        const int error = errno;
        if (error == TasklistTimeoutError)
            printf("SPI_DSP_GET_TASKLIST_DATA: timeout error\n");
        else
            printf("SPI_DSP_GET_TASKLIST_DATA: unknown error: %i\n", error);
        // With both at 0 and the early return, the programs do not update from a failed fetch.
        m_itemIndex = 0;
        m_itemCount = 0;
        return;
    }
    if (count < 0 || count > Dsp::ResultFrames) {
        printf("SPI_DSP_GET_TASKLIST_DATA: invalid frame count: %i\n", count);
        m_itemIndex = 0;
        m_itemCount = 0;
        return;
    }
    m_itemCount = count;
    // The last fetched frame becomes the one to read: 3 frames give index 2, and 0 frames give
    // index 0.
    m_itemIndex = count > 0 ? count - 1 : 0;
    for (Dsp* program : m_cores) {
        if (program)
            program->update();
    }
}

void DspController::onSamplerateChange()
{
    TRACE_FUNCTION();
    printf("DspController::onSamplerateChange: %i\n", fpga().getSamplerate());
    for (Dsp* program : m_cores) {
        if (program)
            program->onSamplerateChange();
    }
    fpga().writeAdcCorrectionTable();
    fpga().updateAesStatusBlock();
}

void updateDspData()
{
    g_dspController.update();
}
