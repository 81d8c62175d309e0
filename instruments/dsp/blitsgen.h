#pragma once

class BlitsDsp;
class BlitsInstrument;
struct BlitsGenStep;

// The two test-signal generators inside the line-up program: the BLITS generator on the
// six surround outputs and the stereo ident generator on the two stereo outputs. Each
// plays the step tables converted from its ident file, after an intro that the audio
// feeder plays on the same outputs when the intro is on, and starts its next pass when
// the program reports the end of one. The program owns it. GUI thread only; of the
// feeder it only calls the intro operations, which take no lock of ours.
class BlitsGen
{
public:
    enum State : int {
        Idle = 0,
        IntroPlaying = 1,
        // The intro is over; the program's generator starts when the countdown ends.
        IntroOver = 2,
        Running = 3,
    };
    // Updates from the end of an intro to the start of the program's generator.
    static constexpr int IntroOverUpdates = 50;
    // In both status words: the generator has reached the end of its sequence.
    static constexpr int EndOfSequenceBit = 0x200;
    // Write commands of the program: step tables of the channels from the first one on,
    // and the control word.
    static constexpr int BlitsFirstTableCommand = 1;
    static constexpr int BlitsControlCommand = 7;
    static constexpr int StereoFirstTableCommand = 8;
    static constexpr int StereoControlCommand = 10;
    static constexpr int ControlStart = 1;
    static constexpr int ControlStop = 2;

    // Stops both generators in the program and configures them.
    explicit BlitsGen(BlitsDsp* dsp);
    virtual ~BlitsGen() = default;
    BlitsGen(const BlitsGen&) = delete;
    BlitsGen& operator=(const BlitsGen&) = delete;

    bool init();
    void onDataRecalculated(int);
    // Stops both generators, puts the stop template in every table, then converts the
    // sequence of each enabled generator for the FPGA's sample rate, sends it and starts
    // the generator. Without a sample rate nothing starts; a generator whose ident file
    // cannot be read stays stopped.
    void configure();
    // Once per frame: follows the intro file setting, the intro and the end of each pass.
    // False when an intro is on and the audio feeder is not running.
    bool update();

    // From Idle: plays the intro, or starts the program's generator when the intro is off.
    void onBlitsStartGenerator();
    void onStereoIdentStartGenerator();
    // Stops the program's generator unless Idle; the intro and the routing stay.
    void onBlitsStopGenerator();
    void onStereoIdentStopGenerator();

    // The control word alone.
    bool blitsStartGenerator();
    bool blitsStopGenerator();
    bool stereoIdentStartGenerator();
    bool stereoIdentStopGenerator();

    // False without an instrument.
    bool isBlitsEnabled();
    bool isStereoIdentEnabled();
    bool isBlitsIntroEnabled();
    bool isStereoIntroEnabled();

    // The program's status word of each generator: bits 0 to 5 one flag per BLITS
    // channel, and EndOfSequenceBit.
    int getBlitsChannelStatus();
    int getStereoIdentChannelStatus();

    int getBlitsState() const { return m_states[Blits]; }
    int getStereoIdentState() const { return m_states[Stereo]; }
    int getBlitsCountdown() const { return m_countdowns[Blits]; }
    int getStereoIdentCountdown() const { return m_countdowns[Stereo]; }

private:
    enum Generator : int {
        Blits = 0,
        Stereo = 1,
        GeneratorCount = 2,
    };

    BlitsInstrument* instrument() const;
    bool isModeOn(Generator generator) const;
    bool isIntroOn(Generator generator) const;
    void configureGenerator(Generator generator, bool enabled, int samplerate);
    void writeTable(int command, const BlitsGenStep* steps, int count);
    bool writeControl(Generator generator, int word);
    void startGenerator(Generator generator);
    void stopGenerator(Generator generator);
    bool updateGenerator(Generator generator);
    // Hands a changed intro file to the feeder and plays it; true when it did.
    bool followIntroFile(Generator generator);
    bool isIntroOver(Generator generator) const;
    bool repeats(Generator generator) const;
    int statusWord(Generator generator);

    BlitsDsp* const m_dsp;
    int m_states[GeneratorCount] = {Idle, Idle};
    int m_countdowns[GeneratorCount] = {};
};
