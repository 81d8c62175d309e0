#pragma once

#include "dsp/dspcommand.h"
#include "dsp/dsptasklist.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <type_traits>
#include <vector>

// Set by every program's constructor: the level and loudness programs then answer
// their reads from the simulation, because no program runs on the desktop.
extern int g_DemoModus;

// One DSP program loaded into one core of one DSP chip: its read-command table and
// the ring of result frames the DSP fills, its task list, the scales it receives and
// the program input channels taken. The DSP controller creates and deletes programs;
// instruments and output data read results through getData. GUI thread only.
class Dsp
{
public:
    // The result buffer holds this many consecutive result frames.
    static constexpr int ResultFrames = 150;
    // Scale i goes to write command i + 2; the level program's main block is command 6.
    static constexpr int MaxScales = 4;
    static constexpr int MaxSurround2StereoGroups = 4;
    static constexpr int Surround2StereoAreaWords = 76;
    // The group count followed by the area, as the level program sends it.
    static constexpr int Surround2StereoBlockWords = 1 + Surround2StereoAreaWords;

    // The table is the program's static read-command table; the constructor writes
    // each record's offset into it. commandCount excludes the terminating record.
    Dsp(const char* filename, int chip, int core, DspCommand* commands, int commandCount);
    virtual ~Dsp();
    Dsp(const Dsp&) = delete;
    Dsp& operator=(const Dsp&) = delete;

    // Word index of the block at table position command in the frame the controller
    // selects; 0 with a message for a position or index out of range.
    virtual int getData(int command, int index);
    virtual void writeConfig() {}
    virtual void recalcSamplerateConfig() {}
    virtual void onSamplerateChange() {}
    virtual const char* getDspFilename() { return m_filename; }
    virtual void initTasklist() = 0;
    virtual void setupRouting() {}
    virtual const char* className() = 0;
    virtual void update() {}

    int getDspNumber() const { return m_chip; }
    int getCoreNumber() const { return m_core; }
    int* getDataPointer() { return m_results.get(); }
    int getFrameWords() const { return m_frameWords; }
    int getCommandCount() const { return m_commandCount; }
    const std::vector<DspTask>& getTasks() const { return m_tasks; }

    // Sends count words to the program's write command (a DSP command number).
    void writeData(int command, int* words, int count);
    void boot();

    void beginTaskList();
    // Appends the block at table position command; a bad position appends nothing.
    void addTask(int command, bool flag);
    // Starts the task list with a copy that lives until the start call returns.
    void endTaskList();

    // A scale's position in the list is its scale index on the program; -1 when absent.
    int getScaleIndex(const QString& name) const;
    QStringList getScaleNames() const { return m_scaleNames; }
    // Appends the name and returns its index.
    int addScaleName(const QString& name);
    void writeScales();
    // Sends the DSP table of the named scale, 2 x (ticks + 1) + 8 words, to the write
    // command; false, and nothing sent, without the scale or its table.
    bool writeScaleTable(int command, const QString& name);

    int getChannelsInUse() const { return m_channelsInUse; }
    void setChannelsInUse(int channels) { m_channelsInUse = channels; }

    // A block of 2 x channels + 3 words of the surround-to-stereo area, or null. A
    // request that does not fit still counts as a group.
    int* addSurround2StereoGroup(int channels);
    const int* getSurround2StereoBlock() const { return m_surround2Stereo; }
    int getSurround2StereoGroupCount() const { return m_surround2Stereo[0]; }
    // Sends the group count and the area as one write command.
    void writeSurround2Stereo(int command);

    // Index of a program input in the FPGA's DSP routing memory: the even channels of
    // every core first, 8 entries per core, then the odd ones.
    static int getDspRoutingRamOffset(int chip, int core, int channel);

    // Prints every block of the current frame.
    void dumpData();

protected:
    // Prints the program's range message and answers false for a bad read.
    bool isReadInRange(int command, int index) const;
    // Sends a configuration block, a struct of words, as its words.
    template <typename Block>
    void writeBlock(int command, Block& block)
    {
        static_assert(std::is_standard_layout<Block>::value && sizeof(Block) % sizeof(int) == 0,
                      "a block is made of words");
        writeData(command, reinterpret_cast<int*>(&block), int(sizeof(Block) / sizeof(int)));
    }

private:
    std::vector<DspTask> m_tasks;
    DspCommand* m_commands;
    int m_commandCount;
    int m_frameWords = 0;
    std::unique_ptr<int[]> m_results;
    const char* m_filename;
    int m_chip;
    int m_core;
    QStringList m_scaleNames;
    int m_channelsInUse = 0;
    int m_surround2Stereo[Surround2StereoBlockWords] = {};
    int m_surround2StereoUsed = 0;
};
