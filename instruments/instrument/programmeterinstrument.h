#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/dataattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/barconfig.h"
#include "instrument/barinstrument.h"
#include "instrument/programmeterdefines.h"
#include "instrument/tracklayout.h"
#include "utility/enumitem.h"

#include <QString>

#include <memory>
#include <vector>

class Action;
class AudioGroup;
class BarInstrumentDimension;
class DspOutputData;
class LoudnessType;
class PpmDsp;
class ProgramMeterView;
class Scale;
class SplOutputData;
struct _DspSdMixGroup;

// Stands for no particular channel order; its name is empty.
extern TrackLayout g_defaultTrackLayout;

// The main level meter: one block of bar strips, or two, with a strip per channel of
// its audio group showing PPM, loudness or both, numeric readouts, over indicators, a
// spot correlator for stereo and four control-bar actions. It owns its two bar
// configurations; the track layout, the DSP objects and the view are only referred
// to. GUI thread only.
class ProgramMeterInstrument : public virtual BarInstrument
{
public:
    // Configures the meter for the group; the group is not owned and may be null.
    explicit ProgramMeterInstrument(AudioGroup* group);
    ~ProgramMeterInstrument() override;

    // Every audio group and standard may hold a programme meter.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString className() override;
    QString getLabel() override;
    // Overridden by the moving-coil meter, which builds on this class.
    virtual BarConfig* getLoudnessBarConfig() const;
    virtual DataAttribute<BarConfig>* getLoudnessBarConfigDataAttribute();
    // The PPM scale's name starts with "vu", in any letter case.
    virtual bool isVu();
    // The meter keeps the view until the view goes.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // Settings, "Actions", then "TrackLayout" with the layout's name.
    void save(XmlNode* element) override;
    void load(const XmlNode* element) override;
    // Appends the PPM and loudness numeric texts of every channel.
    void onRead(XmlNode* element) override;
    // The meter's settings page, ProgramMeterMenu.
    MenuScreen* createMenu() override;
    // Forgets the DSP objects of the previous configuration; they belong to the DSP layer.
    void startDspConfig() override;
    // Looks up the PPM scale and lets the DSP programs attach their outputs.
    void setupDsp() override;
    // The correction words of one channel, from the scale, headroom, lead and calibration.
    void setupBallistik(int channel, DspPpmChaKorrektur* correction) override;
    // The gain word of a loudness channel for the arrangement and the PPM scale.
    void calculateSplBallistik(int& gain) override;
    void update() override;
    // Gain (unless the PPM scale is true-peak), Memory, Reset Memory, and Reset
    // Peakhold when either configuration's peak hold falls back.
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    // The records of one or two blocks for the rectangle.
    void initBarInstrumentDimension(int x, int y, int width, int height) override;

    // Adapts the track layout and both bar configurations to the group.
    void configByGroup(AudioGroup* group);

    // The last view made by createView, until that view has gone.
    ProgramMeterView* getProgramMeterView() const { return m_programMeterView; }
    // Called by a view that goes, so that the meter no longer hands it out.
    void forgetProgramMeterView(ProgramMeterView* view);

    // Stored unchecked.
    BarStyle getBarStyle() const { return m_barStyle.getValue(); }
    void setBarStyle(BarStyle value) { m_barStyle.setValue(value); }
    NumericType getNumericType() const { return m_numericType.getValue(); }
    void setNumericType(NumericType value) { m_numericType.setValue(value); }
    IndicatorType getIndicatorType() const { return m_indicatorType.getValue(); }
    SumDiffMode getSumDiffMode() const { return m_sumDiffMode.getValue(); }
    // dB.
    int getVuLead() const { return m_vuLead.getValue(); }
    bool isSpotCorrelatorEnabled() const { return m_spotCorrelatorEnabled.isValue(); }
    bool isAnalogTruepeakOverEnabled() const { return m_analogTruepeakOver.isValue(); }
    // Still owned by the meter.
    BarConfig* getPpmBarConfig() const { return m_ppmBarConfig.getValue(); }
    TrackLayout* getTrackLayout() const { return m_trackLayout.getValue(); }
    // Null stands for the default layout.
    void setTrackLayout(TrackLayout* layout);

    EnumAttribute<BarStyle>* getBarStyleAttribute() { return &m_barStyle; }
    DataAttribute<TrackLayout>* getTrackLayoutAttribute() { return &m_trackLayout; }
    EnumAttribute<NumericType>* getNumericTypeAttribute() { return &m_numericType; }
    EnumAttribute<IndicatorType>* getIndicatorTypeAttribute() { return &m_indicatorType; }
    DataAttribute<BarConfig>* getPpmBarConfigDataAttribute() { return &m_ppmBarConfig; }
    BoolAttribute* getSpotCorrelatorEnabledAttribute() { return &m_spotCorrelatorEnabled; }
    BoolAttribute* getAnalogTruepeakOverEnabledAttribute() { return &m_analogTruepeakOver; }
    NumericAttribute<int>* getVuLeadAttribute() { return &m_vuLead; }
    EnumAttribute<SumDiffMode>* getSumDiffModeAttribute() { return &m_sumDiffMode; }

    std::shared_ptr<Action> getGainAction() const { return m_gainAction; }
    std::shared_ptr<Action> getMemoryAction() const { return m_memoryAction; }
    std::shared_ptr<Action> getResetMemoryAction() const { return m_resetMemoryAction; }
    std::shared_ptr<Action> getResetPeakholdAction() const { return m_resetPeakholdAction; }

    // The bar arrangements the settings page offers: the two split ones for the classic
    // design, otherwise all but the PPM-only one, which needs the SPL standard.
    std::vector<BarStyle> getPossibleBarStyles();
    std::vector<NumericType> getAllowedNumericTypes();
    // The smart OV68 shows PPM bars and numerics only; this system is never one.
    static bool isSmartOv68();

    // Bar layout. Strips of the PPM (or only) block and of the split loudness block.
    int getPpmBarCount();
    int getSplBarCount();
    // From the first to the last channel with any bar on.
    int getAlignedBarCount();
    bool isTwoBlocksAligned();
    bool isSpotCorrelatorVisible();
    // The loudness block of the split arrangements; may be empty.
    std::shared_ptr<BarInstrumentDimension> getBarInstrumentDimension2() const { return m_barInstrumentDimension2; }
    // What every layout record of one initBarInstrumentDimension call shares.
    struct LayoutCommon;

    // DSP links, set by the programs' set-up of the meter; none is owned.
    void setPpmDsp(PpmDsp* dsp) { m_ppmDsp = dsp; }
    PpmDsp* getPpmDsp() const { return m_ppmDsp; }
    void setStereoCorrelatorIndex(int index) { m_stereoCorrelatorIndex = index; }
    int getStereoCorrelatorIndex() const { return m_stereoCorrelatorIndex; }
    void setSumDiffInfo(int firstInternalChannel, _DspSdMixGroup* group);
    void addPpmBalOutputData(DspOutputData* data) { m_ppmBalOutputDatas.push_back(data); }
    void addSplOutputData(SplOutputData* data) { m_splOutputDatas.push_back(data); }
    void clearPpmBalOutputData() { m_ppmBalOutputDatas.clear(); }
    void clearSplOutputData() { m_splOutputDatas.clear(); }
    // Null outside the list.
    SplOutputData* getSplOutputData(int i) const;
    // The scale looked up by the last DSP set-up; null before it.
    Scale* getPpmScale() const { return m_ppmScale; }

    // Sum and difference bars: the moving-coil meter needs them, this meter does not.
    virtual bool isSumDiffRequired() { return false; }
    // Writes the sum and difference gains into the mix record set by setSumDiffInfo.
    void updateSumDiffGroup();
    // The same, then sends the level program's configuration.
    void updateAndWriteSumDiffGroup();
    void setSumDiffGain(bool on) { m_sumDiffGain = on; }
    bool isSumDiffGain() const { return m_sumDiffGain; }

    // The DSP indices of output i and the slot of the first output's program; -1 when
    // there is none.
    int getPpmDspIndex(int i) const;
    int getSplDspIndex(int i) const;
    int getPpmDspNumber() const;
    int getSplDspNumber() const;

    // Readings of channel i; 0 outside the lists. Sum is 0 and difference 1.
    int getPpmBal(int i);
    int getPpmBalNum(int i);
    int getSpl(int i);
    int getSplNum(int i);
    int getSumDiff(int i);
    int getSumDiffNum(int i);
    // 0 while no level program is attached.
    int getSpotCorrelator();
    bool isOver(int i);
    char* getSumDiffNumDisplayValue(int i);

    // The headroom in dB that the scales mark.
    float getHeadroom();
    // The PPM integration times of the scale the menu offers, in table order.
    std::vector<std::shared_ptr<EnumItem<IntegrationTime>>> getPossibleIntegrationTimes();
    // Switches the gain step; the scale's digital step on the level program, and the
    // analog boards' step on an analog gain scale.
    void setGain(bool on);
    bool isGain() const { return m_gain; }

    // Whether the scale the PPM configuration names is a true-peak scale.
    bool isTruepeak();
    // False while any instrument of the preset inhibits gain, or on a true-peak scale.
    bool isGainPossible();
    // The numeric texts of channel i, valid until the next call of the same operation;
    // " " while the DSP set-up has given the meter no reading for the channel.
    char* getPpmBalNumDisplayValue(int i);
    char* getSplNumDisplayValue(int i);

private:
    // Whether bar i of the configuration exists and is switched on.
    static bool isBarOn(const BarConfig* config, int i);
    bool isPpmBarOn(int i) const { return isBarOn(getPpmBarConfig(), i); }
    bool isLoudnessBarOn(int i) const { return isBarOn(getLoudnessBarConfig(), i); }
    // The channels the layout loops run over: the longer of the two bar lists.
    int getBarSlotCount() const;
    // Channels whose PPM bar, or loudness bar, is on (either when both are asked).
    int countChannels(bool ppm, bool loudness) const;
    // A block's strips for that many channels: the shared span when the blocks align.
    int getBlockBarCount(int channels);
    bool isAnyPpmBarOn() const;
    bool isAnyLoudnessBarOn() const;
    bool isGroupStereo() const;
    bool isGroupDigital() const;
    // The scale the PPM configuration names, looked up now; null without one.
    Scale* getConfiguredPpmScale() const;
    // The PPM numeric text of a level word into the buffer.
    char* ppmNumText(int word, char* buffer, size_t size);
    // The two blocks of a split arrangement, or the one that has bars.
    void initSplitDimensions(int x, int y, int width, int height, Scale* ppmScale, Scale* loudnessScale,
                             int loudnessLabelOffset, const LayoutCommon& common);

    EnumAttribute<BarStyle> m_barStyle;
    DataAttribute<TrackLayout> m_trackLayout;
    EnumAttribute<NumericType> m_numericType;
    EnumAttribute<IndicatorType> m_indicatorType;
    DataAttribute<BarConfig> m_ppmBarConfig;
    DataAttribute<BarConfig> m_loudnessBarConfig;
    BoolAttribute m_spotCorrelatorEnabled;
    BoolAttribute m_analogTruepeakOver;
    NumericAttribute<int> m_vuLead;
    EnumAttribute<SumDiffMode> m_sumDiffMode;

    AudioGroup* m_audioGroup;
    std::vector<DspOutputData*> m_ppmBalOutputDatas;
    PpmDsp* m_ppmDsp = nullptr;
    int m_stereoCorrelatorIndex = 0;
    std::vector<SplOutputData*> m_splOutputDatas;
    // Tenths of a dB.
    int m_ppmNumMin = -9999;
    int m_ppmNumMax = 9999;
    int m_splNumMin = -9999;
    int m_splNumMax = 9999;
    std::shared_ptr<Action> m_gainAction;
    std::shared_ptr<Action> m_memoryAction;
    std::shared_ptr<Action> m_resetMemoryAction;
    std::shared_ptr<Action> m_resetPeakholdAction;
    Scale* m_ppmScale = nullptr;
    bool m_gain = false;
    std::shared_ptr<BarInstrumentDimension> m_barInstrumentDimension2;
    int m_sumDiffIndex = 0;
    _DspSdMixGroup* m_sumDiffGroup = nullptr;
    bool m_sumDiffGain = false;
    ProgramMeterView* m_programMeterView = nullptr;
};
