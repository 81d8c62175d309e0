#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/loudnessinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/peakholdcalculator.h"
#include "menubase/event.h"
#include "utility/enumitem.h"
#include "utility/scale.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Action;
class AudioGroup;
class LoudnessType;
class MovingCoilView;
class Scale;

enum MovingCoilMode : int {
    MovingCoilModePpm = 0,
    MovingCoilModeVu = 1,
    MovingCoilModeLoudness = 2,
    MovingCoilModePpmLoudness = 3,
};

// The Dual+M/S arrangements add the M and S needles beside the two channel needles.
enum MovingCoilArrangement : int {
    MovingCoilArrangementDual = 0,
    MovingCoilArrangementDualPlusMsHorizontal = 1,
    MovingCoilArrangementDualPlusMsVertical = 2,
    MovingCoilArrangementStereoHorizontal = 3,
    MovingCoilArrangementStereoVertical = 4,
};

enum MovingCoilType : int {
    MovingCoilTypeLR = 0,
    MovingCoilTypeMS = 1,
};

enum MovingCoilPeakIndicator : int {
    MovingCoilPeakIndicatorOff = 0,
    MovingCoilPeakIndicatorPeak = 1,
    MovingCoilPeakIndicatorTruePeak = 2,
    MovingCoilPeakIndicatorBrPeak = 3,
};

// Which loudness the loudness needle shows.
enum MovingCoilLoudnessType : int {
    MovingCoilLoudnessTypeMomentary = 0,
    MovingCoilLoudnessTypeShort = 1,
    MovingCoilLoudnessTypeIntegrated = 2,
};

// Fills the five item tables when they are still empty; called by initDefines.
void initMovingCoilDefines();

// The simulated analogue needle meter of an audio group: two main needles (L/R or M/S),
// optionally an M and S pair beside them, and in the mode PPM + Loudness one loudness
// needle. It is a programme meter and a loudness instrument at once, sharing one
// virtual BarInstrument; validate() keeps its settings within the combination rules.
// Needle -1 is the loudness needle, 0 and 1 the main needles, 2 and 3 the M and S
// needles. The group and the view are not owned. GUI thread only, except the
// inherited updateAsync.
class MovingCoilInstrument : public ProgramMeterInstrument, public LoudnessInstrument
{
    QUILLON_COMMAND_EVENTS(MovingCoilInstrument)

public:
    explicit MovingCoilInstrument(AudioGroup* group);
    ~MovingCoilInstrument() override;

    // Stereo and single-channel groups, whatever the standard.
    static bool isAllowed(AudioGroup* group, LoudnessType* standard);

    void save(XmlNode* element) override;
    void load(const XmlNode* element) override;
    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // The dial is never rotated.
    InstrumentRotation getInstrumentRotation() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    MenuScreen* createMenu() override;
    void setupDsp() override;
    QString className() override;
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    // Gain, S-gain, Memory, Reset memory, Type, Loudness type, then the loudness actions.
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initActionCallbacks() override;
    // Exactly in the mode VU.
    bool isVu() override;
    // The M and S signals always exist on a stereo group.
    bool isSumDiffRequired() override { return true; }

    // Stored without checks.
    MovingCoilMode getMovingCoilMode() const { return m_mode.getValue(); }
    MovingCoilArrangement getMovingCoilArrangement() const { return m_arrangement.getValue(); }
    void setMovingCoilArrangement(MovingCoilArrangement value) { m_arrangement.setValue(value); }
    MovingCoilType getMovingCoilType() const { return m_type.getValue(); }
    void setMovingCoilType(MovingCoilType value) { m_type.setValue(value); }
    MovingCoilPeakIndicator getMovingCoilPeakIndicator() const { return m_peakIndicator.getValue(); }
    void setMovingCoilPeakIndicator(MovingCoilPeakIndicator value) { m_peakIndicator.setValue(value); }
    MovingCoilLoudnessType getMovingCoilLoudnessType() const { return m_loudnessType.getValue(); }
    void setMovingCoilLoudnessType(MovingCoilLoudnessType value) { m_loudnessType.setValue(value); }
    bool isNumericEnabled() const { return m_numericEnabled.isValue(); }
    // dB.
    float getBritishPeakThreshold() const { return m_britishPeakThreshold.getValue(); }
    bool isMovingCoilMemory() const { return m_memory; }
    Scale* getLoudnessScale() const { return m_loudnessScale; }

    EnumAttribute<MovingCoilMode>* getMovingCoilModeAttribute() { return &m_mode; }
    EnumAttribute<MovingCoilArrangement>* getMovingCoilArrangementAttribute() { return &m_arrangement; }
    EnumAttribute<MovingCoilType>* getMovingCoilTypeAttribute() { return &m_type; }
    EnumAttribute<MovingCoilPeakIndicator>* getMovingCoilPeakIndicatorAttribute() { return &m_peakIndicator; }
    EnumAttribute<MovingCoilLoudnessType>* getMovingCoilLoudnessTypeAttribute() { return &m_loudnessType; }
    BoolAttribute* getNumericEnabledAttribute() { return &m_numericEnabled; }
    NumericAttribute<float>* getBritishPeakThresholdAttribute() { return &m_britishPeakThreshold; }

    std::shared_ptr<Action> getMovingCoilGainAction() const { return m_gainAction; }
    std::shared_ptr<Action> getMovingCoilSGainAction() const { return m_sGainAction; }
    std::shared_ptr<Action> getMovingCoilMemoryAction() const { return m_memoryAction; }
    std::shared_ptr<Action> getMovingCoilResetMemoryAction() const { return m_resetMemoryAction; }
    std::shared_ptr<Action> getMovingCoilTypeAction() const { return m_typeAction; }
    std::shared_ptr<Action> getMovingCoilLoudnessTypeAction() const { return m_loudnessTypeAction; }

    // The view made by createView, until it goes.
    MovingCoilView* getMovingCoilView() const { return m_view; }
    // Called by a view that goes, so that the handlers no longer reach it.
    void forgetMovingCoilView(MovingCoilView* view);

    // Needle values, read by the view every frame: the deflection word, the numeric
    // level word and its text (valid until the next call of the same operation).
    int getBal(int needle);
    int getBalNum(int needle);
    const char* getBalNumDisplayValue(int needle);
    bool isOver(int needle);
    bool isBritishPeak(int needle);
    QString getChannelLabel(int needle);

    void onMovingCoilGainPressed();
    void onMovingCoilGainReleased();
    void onMovingCoilSGain();
    void onMovingCoilMemoryPressed();
    void onMovingCoilMemoryReleased();
    void onMovingCoilResetMemory();
    void onMovingCoilType();
    void onMovingCoilLoudnessType();
    // Switch the gain of this instrument only; the audio groups call them for all
    // moving coils together.
    void movingCoilGainPressed();
    void movingCoilGainReleased();

    // Combination rules.
    bool isMovingCoilLoudnessEnabled();
    bool isMovingCoilLoudnessTypeAvailable();
    bool isMovingCoilGainAvailable();
    bool isMovingCoilSGainAvailable();
    // Whether the settings page offers the programme meter's S-mode.
    bool isSModeAvailable();
    bool isMovingCoilTypeAvailable();
    std::vector<MovingCoilMode> getAllowedMovingCoilModes();
    QStringList getAllowedMovingCoilScales();
    std::vector<MovingCoilArrangement> getAllowedMovingCoilArrangements();
    // Depends on the arrangement current when asked.
    std::vector<MovingCoilType> getAllowedMovingCoilTypes();
    std::vector<IntegrationTime> getAllowedMovingCoilIntegrationTimes();
    std::vector<MovingCoilPeakIndicator> getAllowedMovingCoilPeakIndicators();
    std::vector<MovingCoilLoudnessType> getAllowedMovingCoilLoudnessTypes();
    // Forces scale, integration time, arrangement, type and peak indicator into the
    // allowed lists and sets the display flags of the S-gain, Type and loudness
    // actions. The mode is never changed.
    void validate();

private:
    enum class NeedleSource { Loudness, SumDiff, Spl, Ppm };
    // Which programme-meter reading a needle shows.
    NeedleSource getNeedleSource(int needle) const;
    // The reading of the needle's source.
    template <typename Result>
    Result readNeedle(int needle, Result (MovingCoilInstrument::*loudness)(),
                      Result (ProgramMeterInstrument::*sumDiff)(int), Result (ProgramMeterInstrument::*spl)(int),
                      Result (ProgramMeterInstrument::*ppm)(int));
    bool isDualPlusMs() const;
    // The group's loudness word of the chosen loudness type; 0 when missing.
    int getLoudnessReading();
    int getLoudnessBal();
    char* getLoudnessDisplayValue();
    void setActionFlags(const std::shared_ptr<Action>& action, bool on);
    void updateControlbarLabels();

    AudioGroup* m_audioGroup;
    EnumAttribute<MovingCoilMode> m_mode;
    EnumAttribute<MovingCoilArrangement> m_arrangement;
    EnumAttribute<MovingCoilType> m_type;
    EnumAttribute<MovingCoilPeakIndicator> m_peakIndicator;
    EnumAttribute<MovingCoilLoudnessType> m_loudnessType;
    BoolAttribute m_numericEnabled;
    NumericAttribute<float> m_britishPeakThreshold;
    // Held while the Memory button is.
    bool m_memory = false;
    std::shared_ptr<Action> m_gainAction;
    std::shared_ptr<Action> m_sGainAction;
    std::shared_ptr<Action> m_memoryAction;
    std::shared_ptr<Action> m_resetMemoryAction;
    std::shared_ptr<Action> m_typeAction;
    std::shared_ptr<Action> m_loudnessTypeAction;
    MovingCoilView* m_view = nullptr;
    // Owned by the scale manager.
    Scale* m_loudnessScale = nullptr;
    PeakHoldCalculator m_peakHold;
    // The loudness needle's text; holds " " before its first use.
    char m_loudnessText[32] = " ";
};
