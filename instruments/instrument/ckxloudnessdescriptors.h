#pragma once

// The loudness-descriptor engine of a loudness radar: fed with loudness blocks, it
// answers the descriptors and one loudness history per radar speed. In this system the
// engine measures nothing: every operation that computes or configures succeeds (0)
// and leaves the caller's records as they are, and the history is a slowly rotating
// test pattern. The radar that holds the engine is its only user.
class CKXLoudnessDescriptors
{
public:
    // The code a group's loudness standard reports (LoudnessType::getKxLibInitValue).
    enum LoudnessStandard_enum : int {
        StandardItuAtsc = 0,
        StandardOther = 1,
    };

    // Time of one turn of the radar, in the order of the radar's speed items.
    enum RadarSpeed_enum : int {
        Speed1min = 0,
        Speed4min,
        Speed12min,
        Speed30min,
        Speed1hour,
        Speed2hours,
        Speed4hours,
        Speed12hours,
        Speed24hours,
    };

    struct Parameters
    {
        // LUFS.
        float targetLevel = 0.0f;
        // 1 for a scale in LU, 0 for one in LUFS.
        int relativeScale = 0;
        // Seconds.
        float slidingLoudnessTime = 0.0f;
        float loudnessMaxTime = 0.0f;
        // dBTP.
        float truePeakOverSensitivity = 0.0f;
    };

    // Loudness in the unit of the radar's scale; the range always in LU.
    struct Descriptors
    {
        float programLoudness = 0.0f;
        float loudnessRange = 0.0f;
        float slidingLoudness = 0.0f;
        float loudnessMax = 0.0f;
        // dBTP.
        float truePeakMax = 0.0f;
        bool peakLed = false;
    };

    // One loudness history: absolute levels in dB, one per degree of a turn, entry 0
    // at the top and later entries clockwise.
    struct RadarBufferDesc
    {
        // HistoryLength values owned by the engine, valid until the library is unloaded.
        const float* values = nullptr;
        // The degree (0 to 359) of the newest entry.
        int position = 0;
    };

    static constexpr int HistoryLength = 360;

    CKXLoudnessDescriptors();
    ~CKXLoudnessDescriptors();

    // May be called again at any time; the frame rate is that of the fed blocks.
    int init(LoudnessStandard_enum standard, float frameRateHz);
    int getParameters(Parameters& parameters) const;
    int setParameters(const Parameters& parameters);
    // Mean-square momentary and short-term values, count of each.
    int process(const float* momentary, const float* shortTerm, int count);
    // The linear true peak of the loudest channel of one DSP frame.
    int updatePeakValue(float truePeak);
    int getDescriptors(Descriptors& descriptors) const;
    int resetMeasurement();
    int setPauseState(bool paused);
    int getPauseState(bool& paused) const;
    float getVersion() const;
    // The test pattern, whatever the speed: every answer, of any engine, turns it on by
    // one step and its position by one degree. GUI thread only.
    int getRadarBuffer(RadarSpeed_enum speed, RadarBufferDesc& buffer);
};
