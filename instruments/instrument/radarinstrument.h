#pragma once

#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/ckxloudnessdescriptors.h"
#include "instrument/iradarinstrument.h"
#include "instrument/loudnessinstrument.h"
#include "instrument/radarinstrumentdefines.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class LoudnessType;
class RadarView;
class StopWatch;

// The loudness radar of an audio group: its loudness history as a rotating radar
// picture with up to two descriptors and a peak indicator, or a statistics page with
// all descriptors. Every frame it queues the group's momentary and short-term power
// and true peaks from the DSP programs; the update thread feeds them to the descriptor
// engine in one batch and publishes the engine's record. GUI thread only, except
// updateAsync (update thread) and getDescriptorValue (either).
class RadarInstrument : public LoudnessInstrument, public IRadarInstrument
{
    QUILLON_COMMAND_EVENTS(RadarInstrument)

public:
    // Values a block queue keeps while the update thread does not empty it; newer
    // ones are dropped.
    static constexpr int QueueCapacity = 1000;

    enum ControlbarPage {
        MainPage = 0,
        SpeedPage = 1,
        ResolutionPage = 2,
    };

    // The values waiting for the update thread, oldest first.
    struct QueuedBlocks
    {
        std::vector<float> momentary;
        std::vector<float> shortTerm;
        std::vector<float> truePeak;
    };

    explicit RadarInstrument(AudioGroup* group);
    ~RadarInstrument() override;

    // Whether the standard allows a radar; the group is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);
    // Rebuilds the control bar of the focused view.
    static void updateControlbar();

    QString className() override;
    QString getLabel() override;
    void initActionCallbacks() override;
    // The loudness actions, then Instrument Mode, Speed and Resolution.
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void start() override;
    void stop() override;
    void resetLoudness() override;
    // The radar asks its group for none of these outputs.
    bool isLoudnessIntegratedRequired() override { return false; }
    bool isMaxRequired() override { return false; }
    bool isLraRequired() override { return false; }
    // Moves the queued blocks into the engine and publishes its record.
    void updateAsync() override;
    // Counts the radar, has the group's loudness outputs built, then sets up the engine,
    // the unit and the gains from the group's standard.
    void setupDsp() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // A new settings page, which the caller owns.
    MenuScreen* createMenu() override;
    InstrumentRotation getInstrumentRotation() override;
    // Relabels Instrument Mode, then the actions of the current page.
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    // Queues one value per fetched DSP frame.
    void update() override;

    // The shown record's value; 0 for off, any other value and a value not yet given.
    float getDescriptorValue(RadarDescriptor descriptor) override;

    RadarInstrumentMode getInstrumentMode() const { return m_instrumentMode.getValue(); }
    void setInstrumentMode(RadarInstrumentMode value) { m_instrumentMode.setValue(value); }
    KxSlidingLoudness getKxSlidingLoudness() const { return m_slidingLoudness.getValue(); }
    KxLoudnessMax getKxLoudnessMax() const { return m_loudnessMax.getValue(); }
    RadarResolution getResolution() const { return m_resolution.getValue(); }
    void setResolution(RadarResolution value) { m_resolution.setValue(value); }
    RadarSpeed getSpeed() const { return m_speed.getValue(); }
    void setSpeed(RadarSpeed value) { m_speed.setValue(value); }
    RadarDescriptor getDescriptor1() const { return m_descriptor1.getValue(); }
    RadarDescriptor getDescriptor2() const { return m_descriptor2.getValue(); }
    // LU.
    int getLowLevelBelow() const { return m_lowLevelBelow.getValue(); }

    EnumAttribute<RadarInstrumentMode>* getInstrumentModeAttribute() { return &m_instrumentMode; }
    EnumAttribute<KxSlidingLoudness>* getKxSlidingLoudnessAttribute() { return &m_slidingLoudness; }
    EnumAttribute<KxLoudnessMax>* getKxLoudnessMaxAttribute() { return &m_loudnessMax; }
    EnumAttribute<RadarResolution>* getResolutionAttribute() { return &m_resolution; }
    EnumAttribute<RadarSpeed>* getSpeedAttribute() { return &m_speed; }
    EnumAttribute<RadarDescriptor>* getDescriptor1Attribute() { return &m_descriptor1; }
    EnumAttribute<RadarDescriptor>* getDescriptor2Attribute() { return &m_descriptor2; }
    NumericAttribute<int>* getLowLevelBelowAttribute() { return &m_lowLevelBelow; }

    std::shared_ptr<Action> getInstrumentModeAction() const { return m_instrumentModeAction; }
    std::shared_ptr<Action> getSpeedAction() const { return m_speedAction; }
    std::shared_ptr<Action> getResolutionAction() const { return m_resolutionAction; }
    std::shared_ptr<Action> getCloseAction() const { return m_closeAction; }
    int getControlbarPage() const { return m_controlbarPage; }

    // Chosen by the last DSP set-up: an absolute or correction scale shows "LUFS",
    // any other scale, or none, "LU".
    bool isAbsoluteScale() const { return m_absoluteScale; }
    QString getUnit() const { return m_unit; }
    // "LU" for the loudness range, the unit for the others.
    QString getDescriptorUnit(RadarDescriptor descriptor) const;
    // The item's translated label; the first item's for a value no item has.
    QString getDescriptorLabel(RadarDescriptor descriptor) const;
    QString getDescriptor1Label() const { return getDescriptorLabel(getDescriptor1()); }
    QString getDescriptor2Label() const { return getDescriptorLabel(getDescriptor2()); }
    // The short caption under a descriptor value; empty for off and any other value.
    QString getCompactDescriptorLabel(RadarDescriptor descriptor) const;

    // Value texts in one buffer of the radar that the next call overwrites: empty for
    // off, "-" below -90 or above 200, else one decimal.
    const char* getDescriptorText(RadarDescriptor descriptor);
    const char* getDescriptor1Text() { return getDescriptorText(getDescriptor1()); }
    const char* getDescriptor2Text() { return getDescriptorText(getDescriptor2()); }
    const char* getTruePeakMaxText();
    bool isPeakLed() const;
    // The group's momentary level for the peak ring, in tenths of a dB plus the
    // standard's numeric offset.
    int getPeakDb10() const;

    // Whole seconds of the group's measurement, and whether it runs.
    int getTimeSeconds() const;
    bool isRadarRunning() const;
    // The engine's history for the current speed; a speed outside the items asks for
    // the first.
    void getRadarBufferDesc(CKXLoudnessDescriptors::RadarBufferDesc& buffer);
    // The view that shows the radar now; none after every DSP set-up.
    void setRadarView(RadarView* view) { m_radarView = view; }
    RadarView* getRadarView() const { return m_radarView; }

    // What the last DSP set-up handed to the engine.
    const CKXLoudnessDescriptors::Parameters& getEngineParameters() const { return m_engineParameters; }
    QueuedBlocks getQueuedBlocks() const;

    void onInstrumentMode();
    void onInstrumentSpeed();
    void onInstrumentResolution();
    void onClose();
    // Positions in g_radarSpeeds and g_radarResolutions; the page stays open.
    void onSpeed(int position);
    void onResolution(int position);

protected:
    // The record the engine fills on the update thread; updateAsync publishes it.
    CKXLoudnessDescriptors::Descriptors m_engineDescriptors;

private:
    // One DSP frame's contribution to the queues.
    struct FrameBlock
    {
        float momentary;
        float shortTerm;
        float truePeak;
    };

    void setUpEngine(LoudnessType* type, bool absolute);
    void chooseGains(LoudnessType* type);
    FrameBlock readFrame(bool running) const;
    float momentaryPower() const;
    float shortTermPower() const;
    float truePeak() const;
    void queueBlocks(const FrameBlock* blocks, int count, bool running);
    // A copy of the shown record.
    CKXLoudnessDescriptors::Descriptors shownDescriptors() const;
    template <typename T>
    std::vector<std::shared_ptr<Action>> choiceActions(const EnumItemList<T>& items, T current,
                                                       void (RadarInstrument::*choose)(int));
    template <typename T>
    void chooseOnPage(EnumAttribute<T>& attribute, const EnumItemList<T>& items, int position);
    // The view's steps, skipped while no view shows the radar.
    void redrawRadar();
    void repaintView();

    EnumAttribute<RadarInstrumentMode> m_instrumentMode;
    EnumAttribute<KxSlidingLoudness> m_slidingLoudness;
    EnumAttribute<KxLoudnessMax> m_loudnessMax;
    EnumAttribute<RadarResolution> m_resolution;
    EnumAttribute<RadarSpeed> m_speed;
    EnumAttribute<RadarDescriptor> m_descriptor1;
    EnumAttribute<RadarDescriptor> m_descriptor2;
    NumericAttribute<int> m_lowLevelBelow;

    std::shared_ptr<Action> m_instrumentModeAction;
    std::shared_ptr<Action> m_speedAction;
    std::shared_ptr<Action> m_resolutionAction;
    std::shared_ptr<Action> m_closeAction;
    int m_controlbarPage = MainPage;

    QString m_unit = QStringLiteral("LU");
    bool m_absoluteScale = false;
    float m_momentaryGain = 1.0f;
    float m_shortTermGain = 1.0f;
    float m_truePeakGain = 0.0f;
    // Whole dB.
    int m_numericOffset = 0;
    // Whole dB added to the peak level: the target level on an absolute scale.
    int m_peakOffset = 0;

    CKXLoudnessDescriptors m_engine;
    CKXLoudnessDescriptors::Parameters m_engineParameters;
    // Not owned; may be null.
    StopWatch* m_durationWatch;
    RadarView* m_radarView = nullptr;
    char m_text[32] = {};

    // Leaf lock: guards the three queues, the shown record and the request to forget
    // it, nothing else; no engine call runs under it.
    mutable std::mutex m_mutex;
    std::vector<float> m_momentaryQueue;
    std::vector<float> m_shortTermQueue;
    std::vector<float> m_truePeakQueue;
    CKXLoudnessDescriptors::Descriptors m_descriptors;
    // Asks the update thread to forget the engine's record after a reset.
    bool m_forgetReading = false;
    // Update thread only: the queues' contents while the engine takes them.
    std::vector<float> m_momentaryBatch;
    std::vector<float> m_shortTermBatch;
    std::vector<float> m_truePeakBatch;
};
