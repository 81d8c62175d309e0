#pragma once

#include "utility/enumitem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

enum IntegrationTime : int {
    IntegrationTimeSample = 0,
    IntegrationTime01 = 1,
    IntegrationTime1 = 2,
    IntegrationTime10 = 3,
    IntegrationTime20 = 4,
    IntegrationTime300 = 5,
    IntegrationTime150 = 6,
};

// Filled once by initScaleDefines and read-only afterwards.
extern EnumItemList<IntegrationTime> g_integrationTimes;

// Appends the seven integration-time items; it clears nothing, so it runs once per run.
void initScaleDefines();

// One meter scale: graduation marks with levels and per-mille positions, their
// labels, and the reference values that views, menus and the DSP set-up read.
// Filled once by load or createDbLinear, read-only afterwards except for the
// DSP table, which is built on first request.
class Scale
{
public:
    enum Domain : int32_t {
        DomainAnalog = 0,
        DomainDigital = 1,
        DomainRta = 2,
        DomainSpl = 3,
        DomainCorrelator = 4,
        DomainLra = 5,
        DomainGrm = 6,
        DomainMonitoring = 7,
        DomainLoudnessMc = 8,
    };

    static constexpr int MaxTicks = 60;
    static constexpr int LabelSize = 20;

    // One tick. Level and position words are fixed point with 0x7fffff as 1.0.
    struct _scale {
        int32_t index = 0;
        int32_t reference = 0;
        int32_t major = 0;
        int32_t minor = 0;
        int32_t secondMinor = 0;
        int32_t marker = 0;
        char label[LabelSize] = {};
        char gainLabel[LabelSize] = {};
        float level = 0.0f;
        float position = 0.0f;
        float ratio = 0.0f;
        int32_t levelWord = 0;
        int32_t positionWord = 0;
    };

    Scale();
    ~Scale();
    Scale(const Scale&) = delete;
    Scale& operator=(const Scale&) = delete;

    // The folder the definition files live in, relative to the working folder.
    static QString defaultFolder();

    // Reads folder + fileName; the name becomes fileName up to its last ".".
    bool load(const QString& fileName, const QString& folder = defaultFolder());
    // False (and the scale untouched) when from >= to.
    bool createDbLinear(const QString& name, int from, int to, int labelStep);

    // Pixels from the top end of a bar of the given length.
    int getValueByDb(float db, int length) const;
    float getDbByProMill(int proMill) const;
    // Without ticks both answer 0.
    float getMinDb() const;
    float getMaxDb() const;

    // 2 x n + 10 words; owned by the scale; null when it cannot be allocated.
    const int32_t* getDSPScaleTable();

    bool isDrawMovingCoilDb() const;
    bool isDefinedForLoudness(const QString& loudnessName) const;

    QString getName() const { return m_name; }
    QString getLongName() const { return m_longName; }
    QString getShortName() const { return m_shortName; }
    QString getUnit() const { return m_unit; }
    Domain getDomain() const { return m_domain; }
    int getOrder() const { return m_order; }
    float getRef() const { return m_ref; }
    float getBarReferenz() const { return m_barReferenz; }
    float getNumRef() const { return m_numReferenz; }
    float getNumRefOffset() const { return m_numReferenzOffset; }
    float getNumThreshold() const { return m_numThreshold; }
    float getNumDisplayThresholdLow() const { return m_numDisplayThresholdLow; }
    float getNumDisplayThresholdHigh() const { return m_numDisplayThresholdHigh; }
    float getHeadroom() const { return m_headroom; }
    bool isAGain() const { return m_aGain != 0.0f; }
    float getDGain() const { return m_dGain; }
    float getSplRef() const { return m_splRef; }
    bool isSplRefAvailable() const { return m_splRefAvailable; }
    int getFallbackTime() const { return m_fallbackTimeMs; }
    int getFallbackRate() const { return m_fallbackRate; }
    QList<IntegrationTime> getIntegrationTimeList() const { return m_integrationTimes; }
    IntegrationTime getIntegrationTimeDefault() const { return m_integrationTimeDefault; }
    const _scale* getScalesList() const { return m_ticks; }
    int getScalesCount() const { return m_tickCount; }

    bool isCorrectionScaling() const { return m_correctionScaling; }
    bool isScaleAbsolute() const { return m_scaleAbsolute; }
    bool isCorrectForReference() const { return m_correctForReference; }
    bool isLead() const { return m_lead; }
    bool isSpl() const { return m_spl; }
    bool isPhWithFallback() const { return m_phWithFallback; }
    bool isAllowPresetHeadroomChange() const { return m_allowPresetHeadroomChange; }
    bool isHeadroomBarCalcUseScaleRef() const { return m_headroomBarCalcUseScaleRef; }
    bool isHeadroomBarCalcUseVariOnPresetHeadroom() const { return m_headroomBarCalcUseVariOnPresetHeadroom; }
    bool isHeadroomNumCalcUseVariOnPresetHeadroom() const { return m_headroomNumCalcUseVariOnPresetHeadroom; }
    bool isIntegrationCorrection() const { return m_integrationCorrection; }
    bool isTruepeak() const { return m_truePeak; }
    bool isTruePeak() const { return m_truePeak; }
    bool isDisplayHeadroomAtHeadroomValue() const { return m_displayHeadroomAtHeadroomValue; }
    bool isNumBritishIIa() const { return m_numBritishIIa; }
    bool isDebug() const { return m_debug; }
    bool isBasicPpm() const { return m_basicPpm; }
    bool isFineScale() const { return m_fineScale; }

private:
    struct LevelPosition {
        int32_t level100;
        int32_t position;
    };

    void startFill(const QString& name);
    void processDefinition(const QByteArray& text);
    void parseTick(const QByteArray& text, _scale& tick) const;
    void finishFill();
    void calculateDerivedValues();
    void calculateFallbackRate();
    void clearTicks();

    QString m_name;
    QString m_longName;
    QString m_shortName;
    QString m_unit = QStringLiteral("dB");
    Domain m_domain = DomainDigital;
    int32_t m_order = 999;
    float m_ref = 0.0f;
    float m_barReferenz = 0.0f;
    float m_analogOffset = 0.0f;
    float m_numReferenz = 0.0f;
    float m_numReferenzOffset = 0.0f;
    float m_numThreshold = 0.0f;
    float m_numDisplayThresholdLow = 0.0f;
    float m_numDisplayThresholdHigh = 0.0f;
    float m_headroom = 0.0f;
    float m_aGain = 0.0f;
    float m_dGain = 0.0f;
    float m_splRef = 0.0f;
    bool m_splRefAvailable = false;
    float m_fsDbu = 0.0f;
    float m_splGain = 0.0f;
    float m_blitsCorrection = 0.0f;
    int32_t m_fallbackTimeMs = 1;
    float m_fallbackFromDb = 0.0f;
    float m_fallbackToDb = 0.0f;
    int32_t m_fallbackFromWord = -1;
    int32_t m_fallbackToWord = -1;
    int32_t m_fallbackRate = 0;
    int32_t m_dspHeader[8];
    int32_t* m_dspTable = nullptr;
    QStringList m_loudnessNames;
    QList<IntegrationTime> m_integrationTimes;
    IntegrationTime m_integrationTimeDefault = IntegrationTime10;

    bool m_correctionScaling = false;
    bool m_scaleAbsolute = false;
    bool m_correctForReference = false;
    bool m_lead = false;
    bool m_spl = false;
    bool m_phWithFallback = false;
    bool m_allowPresetHeadroomChange = false;
    bool m_headroomBarCalcUseScaleRef = false;
    bool m_headroomBarCalcUseVariOnPresetHeadroom = false;
    bool m_headroomNumCalcUseVariOnPresetHeadroom = false;
    bool m_integrationCorrection = false;
    bool m_truePeak = false;
    bool m_displayHeadroomAtHeadroomValue = false;
    bool m_numBritishIIa = false;
    bool m_debug = false;
    bool m_basicPpm = false;
    bool m_fineScale = true;

    _scale* m_ticks = nullptr;
    int m_tickCount = 0;
    LevelPosition* m_pairs = nullptr;
};
