#pragma once

#include "application/loudnessthread.h"
#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/loudnessinstrument.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class Action;
class AudioGroup;
class LoudnessType;
class QTimer;

// The loudness logging instrument of an audio group: it chooses where the loudness log
// store sends the group's records (off, a log file on the USB stick, the network),
// starts and ends USB logging through its "USB" action, asks the store for write steps
// and holds the limits of the main and the secondary programme that every log file's
// header carries. The store lives in its own thread and is reached by queued signals
// keyed by the group's name and by its lock-free getters. The instrument factory never
// makes it. GUI thread only, except the loudness base's updateAsync.
class LoggingInstrument : public QObject, public LoudnessInstrument
{
    Q_OBJECT
    QUILLON_COMMAND_EVENTS(LoggingInstrument)

public:
    // Not yet added to the group; connects to the store when there is one.
    explicit LoggingInstrument(AudioGroup* group);
    // Ends a USB log that runs, and leaves the rest of its flush to the store.
    ~LoggingInstrument() override;

    // Whether the instrument may be offered for the group.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString className() override;
    QString getLabel() override;
    // Counts the instrument and has the loudness program build the group's loudness
    // outputs; nothing for an instrument that is not valid.
    void setupDsp() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    // The settings page, for the caller to own.
    MenuScreen* createMenu() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    int getDefaultPixelWidth() override;
    int getDefaultPixelHeight() override;
    InstrumentRotation getInstrumentRotation() override;
    void update() override;
    void initActionCallbacks() override;
    // The loudness actions, then "USB" while a valid instrument logs to the stick.
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    void start() override;
    void stop() override;
    void resetLoudness() override;

    // Starts USB logging on a ready stick with room, or ends the running log.
    void onToggleLogging();

    // False when the group's standard links the measurement to timecode with
    // recalculation: the instrument then stays inert.
    bool isValid() const { return m_valid; }
    bool isLoggingCacheBarVisible() const { return m_cacheBarVisible.isValue(); }

    QString getAudioGroupName() const;
    int getLoggingMode() const { return m_loggingMode.getValue(); }
    void setLoggingMode(LoggingMode mode) { m_loggingMode.setValue(mode); }
    // The store's state of the group; 0 without a store or for an unknown group.
    int getLoggingState() const;

    std::shared_ptr<Action> getUsbAction() const { return m_usbAction; }
    QTimer* getWriteTimer() const { return m_writeTimer; }

    BoolAttribute* getLoggingEnabledAttribute() { return &m_loggingEnabled; }
    EnumAttribute<LoggingMode>* getLoggingModeEnumAttribute() { return &m_loggingMode; }
    BoolAttribute* getLoggingCacheBarVisibleAttribute() { return &m_cacheBarVisible; }

    NumericAttribute<float>* getMaxTruePeakMainAttribute() { return &m_limits[MaxTruePeakMain]; }
    NumericAttribute<float>* getMaxMomentaryMainAttribute() { return &m_limits[MaxMomentaryMain]; }
    NumericAttribute<float>* getMaxShorttermMainAttribute() { return &m_limits[MaxShorttermMain]; }
    NumericAttribute<float>* getMinIntegratedMainAttribute() { return &m_limits[MinIntegratedMain]; }
    NumericAttribute<float>* getMaxIntegratedMainAttribute() { return &m_limits[MaxIntegratedMain]; }
    NumericAttribute<float>* getMaxTruePeakSecondaryAttribute() { return &m_limits[MaxTruePeakSecondary]; }
    NumericAttribute<float>* getMaxMomentarySecondaryAttribute() { return &m_limits[MaxMomentarySecondary]; }
    NumericAttribute<float>* getMaxShorttermSecondaryAttribute() { return &m_limits[MaxShorttermSecondary]; }
    NumericAttribute<float>* getMinIntegratedSecondaryAttribute() { return &m_limits[MinIntegratedSecondary]; }
    NumericAttribute<float>* getMaxIntegratedSecondaryAttribute() { return &m_limits[MaxIntegratedSecondary]; }

    float getMaxTruePeakMain() const { return m_limits[MaxTruePeakMain].getValue(); }
    float getMaxMomentaryMain() const { return m_limits[MaxMomentaryMain].getValue(); }
    float getMaxShorttermMain() const { return m_limits[MaxShorttermMain].getValue(); }
    float getMinIntegratedMain() const { return m_limits[MinIntegratedMain].getValue(); }
    float getMaxIntegratedMain() const { return m_limits[MaxIntegratedMain].getValue(); }
    float getMaxTruePeakSecondary() const { return m_limits[MaxTruePeakSecondary].getValue(); }
    float getMaxMomentarySecondary() const { return m_limits[MaxMomentarySecondary].getValue(); }
    float getMaxShorttermSecondary() const { return m_limits[MaxShorttermSecondary].getValue(); }
    float getMinIntegratedSecondary() const { return m_limits[MinIntegratedSecondary].getValue(); }
    float getMaxIntegratedSecondary() const { return m_limits[MaxIntegratedSecondary].getValue(); }

    // g_loudnessThread when it is the loudness log store; null for none or any other.
    static LoudnessThread* logStore();

signals:
    void signalSetLoggingMode(QString audioGroupName, LoggingMode mode);
    void signalStartLogging(QString audioGroupName);
    void signalStopLogging(QString audioGroupName);
    void signalWriteSamples(QString audioGroupName);

public slots:
    // The store's report of a new logging state of some group: the USB action of the
    // instrument's group takes the look of the state, and the control bar is rebuilt.
    void slotLoggingChanged(QString audioGroupName);
    // The write timer ran out: the next write step.
    void slotWriteSamples();
    // The store's report of a finished write step of some group: while the instrument's
    // group logs to the stick, sizes the store's next batch by the step's speed and asks
    // for it at once or when enough new records have arrived; while it flushes, asks for
    // the next step at once.
    void slotWriteSamplesDone(QString audioGroupName, int timetaken, int samplesWritten, int samplesLeft);

private:
    enum Limit {
        MaxTruePeakMain,
        MaxMomentaryMain,
        MaxShorttermMain,
        MinIntegratedMain,
        MaxIntegratedMain,
        MaxTruePeakSecondary,
        MaxMomentarySecondary,
        MaxShorttermSecondary,
        MinIntegratedSecondary,
        MaxIntegratedSecondary,
        LimitCount
    };

    static bool isRecalculationLinked(AudioGroup* group);
    bool isOwnGroup(const QString& audioGroupName) const;
    void initAttributes();
    void connectLogStore();
    // Relabels the USB action and dims or enables it, then rebuilds the control bar.
    void showUsbAction(const char* label, bool dimmed);
    // Paces the write steps of a running log by the speed of the last one.
    void scheduleWriteStep(int timetakenMs, int samplesWritten, int samplesLeft);
    // Asks for the next write step now; a step the timer still waits for is dropped, so
    // that one chain of steps runs.
    void requestWriteStep();

    std::shared_ptr<Action> m_usbAction;
    bool m_valid = true;
    BoolAttribute m_loggingEnabled;
    EnumAttribute<LoggingMode> m_loggingMode;
    BoolAttribute m_cacheBarVisible;
    NumericAttribute<float> m_limits[LimitCount];
    // Not owned.
    AudioGroup* m_audioGroup = nullptr;
    bool m_modeSent = false;
    // Single-shot; a child of the instrument.
    QTimer* m_writeTimer = nullptr;
};
