/*
 * Common base of the DSP programs: it lays the blocks of the read commands end to end into one
 * result frame, allocates a buffer of such frames, and passes configuration words, scales and the
 * task list to the hardware calls under the program's chip and core. Reads take their frame from
 * the controller's item index, so that index has to be set before getData. Tasks are collected
 * between beginTaskList and endTaskList, and scale names must be added before writeScales.
 */
#include "dsp/dsp.h"

#include "application/debug.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardwaresimulated.h"
#include "utility/scalemanager.h"

#include <cstdio>

int g_DemoModus = 0;

Dsp::Dsp(const char* filename, int chip, int core, DspCommand* commands, int commandCount)
    : m_commands(commands)
    , m_commandCount(commands && commandCount > 0 ? commandCount : 0)
    , m_filename(filename ? filename : "")
    , m_chip(chip)
    , m_core(core)
{
    TRACE_FUNCTION();
    // Offsets are running sums: blocks of 4, 2 and 6 words get offsets 0, 4 and 6, and the frame
    // is 12 words long.
    for (int i = 0; i < m_commandCount; ++i) {
        m_commands[i].offset = m_frameWords;
        m_frameWords += m_commands[i].size;
    }
    // The empty parentheses zero the buffer, so a read before the first result gives 0.
    m_results.reset(new int[size_t(m_frameWords) * ResultFrames]());
    g_DemoModus = 1;
}

Dsp::~Dsp() = default;

bool Dsp::isReadInRange(int command, int index) const
{
    // The command is checked first because the index check reads that command's record.
    if (command < 0 || command >= m_commandCount) {
        printf("%s: dsp command out of range: %i\n", m_filename, command);
        return false;
    }
    if (index < 0 || index >= m_commands[command].size) {
        printf("%s: dsp data index out of range. Command: %s, index: %i\n", m_filename, m_commands[command].name,
               index);
        return false;
    }
    return true;
}

int Dsp::getData(int command, int index)
{
    if (!isReadInRange(command, index))
        return 0;
    // With 12-word frames, frame 2, offset 4 and index 1 address word 2 x 12 + 5 = 29. The frame
    // needs no check here, as setItemIndex keeps it below ResultFrames.
    const int frame = g_dspController.getItemIndex();
    return m_results[size_t(frame) * size_t(m_frameWords) + size_t(m_commands[command].offset + index)];
}

void Dsp::writeData(int command, int* words, int count)
{
    TRACE_FUNCTION();
    dspWriteData(m_chip, m_core, command, words, count);
}

void Dsp::boot()
{
    TRACE_FUNCTION();
    dspBoot(m_chip, m_core, getDspFilename());
}

void Dsp::beginTaskList()
{
    m_tasks.clear();
}

void Dsp::addTask(int command, bool flag)
{
    if (command < 0 || command >= m_commandCount) {
        printf("dsp command out of range: %i\n", command);
        return;
    }
    const DspCommand& record = m_commands[command];
    m_tasks.push_back({m_chip, m_core, record.command, record.offset, record.size, flag ? 1 : 0});
}

void Dsp::endTaskList()
{
    TRACE_FUNCTION();
    std::vector<DspTask> tasks = m_tasks;
    DspTasklist tasklist{m_chip * 2 + m_core, tasks.data(), int(tasks.size()), m_frameWords};
    startTasklist(&tasklist);
}

int Dsp::getScaleIndex(const QString& name) const
{
    return int(m_scaleNames.indexOf(name));
}

int Dsp::addScaleName(const QString& name)
{
    m_scaleNames.append(name);
    return int(m_scaleNames.size()) - 1;
}

void Dsp::writeScales()
{
    TRACE_FUNCTION();
    for (int i = 0; i < int(m_scaleNames.size()); ++i) {
        const QByteArray name = m_scaleNames.at(i).toLocal8Bit();
        // Scales 0 to 3 take write commands 2 to 5; a fifth would land on command 6. The loop goes
        // on so that each surplus scale is reported.
        if (i >= MaxScales) {
            printf("----warning: %s: scale %s not sent, a program takes %i scales\n", className(), name.constData(),
                   MaxScales);
            continue;
        }
        printf("writing scale: %s\n", name.constData());
        if (!writeScaleTable(i + 2, m_scaleNames.at(i)))
            printf("----warning: %s: no table for scale %s\n", className(), name.constData());
    }
}

bool Dsp::writeScaleTable(int command, const QString& name)
{
    Scale* scale = g_scaleManager.getScale(name);
    const int32_t* table = scale ? scale->getDSPScaleTable() : nullptr;
    if (!table)
        return false;
    std::vector<int> words(table, table + 2 * (scale->getScalesCount() + 1) + 8);
    writeData(command, words.data(), int(words.size()));
    return true;
}

int* Dsp::addSurround2StereoGroup(int channels)
{
    TRACE_FUNCTION();
    int& groupCount = m_surround2Stereo[0];
    if (channels < 0 || groupCount >= MaxSurround2StereoGroups)
        return nullptr;
    ++groupCount;
    // Blocks lie back to back: 16 channels take 35 words, so two such groups use 70 of the 76 and
    // a third gets null. The sum is long long so that a huge channel count cannot overflow.
    const long long blockWords = 2LL * channels + 3;
    if (m_surround2StereoUsed + blockWords > Surround2StereoAreaWords)
        return nullptr;
    int* block = m_surround2Stereo + 1 + m_surround2StereoUsed;
    m_surround2StereoUsed += int(blockWords);
    return block;
}

void Dsp::writeSurround2Stereo(int command)
{
    writeData(command, m_surround2Stereo, Surround2StereoBlockWords);
}

int Dsp::getDspRoutingRamOffset(int chip, int core, int channel)
{
    // A chip has 16 entries in each half. With getDspCount() at 2, chip 1, core 0, channel 5 gives
    // 16 + 32 + 2 = 50.
    return (chip * 2 + core) * 8 + getDspCount() * 16 * (channel & 1) + channel / 2;
}

void Dsp::dumpData()
{
    TRACE_FUNCTION();
    for (int i = 0; i < m_commandCount; ++i) {
        const DspCommand& record = m_commands[i];
        printf("command %s, number: %i, size: %i\n", record.name, record.command, record.size);
        for (int j = 0; j < record.size; ++j)
            printf("  %04x: %06x\n", j, getData(i, j));
    }
}
