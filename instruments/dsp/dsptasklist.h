#pragma once

// One result block that a program's task list asks the DSP to deliver every frame.
struct DspTask
{
    int chip;
    int core;
    int command;      // the DSP's command number
    int offset;       // words into the result frame
    int size;         // words
    int flag;         // passed to the DSP interface unchanged
};

// What starts a program's task list. The DSP interface copies what it keeps: the
// tasks are freed when the start call returns.
struct DspTasklist
{
    int dspIndex;     // chip x 2 + core
    DspTask* tasks;
    int taskCount;
    int frameWords;
};
