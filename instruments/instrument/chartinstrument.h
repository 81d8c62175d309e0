#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "instrument/chartdefines.h"
#include "instrument/chartfilemode.h"
#include "instrument/chartgraphstyleattribute.h"
#include "instrument/colorfieldattribute.h"
#include "instrument/instrument.h"
#include "menubase/event.h"
#include "utility/profile.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

class ChartBarAttribute;
class ChartGraphAttribute;
class ChartView;
class FieldAttribute;
class IntegratedOutputData;
class LoudnessType;

// The loudness chart recorder of an audio group: four rows (true peak, momentary,
// short-term, integrated) with their bar, graph and smart settings, the chart-wide graph
// settings and time range, and the actions that drive the group's measurement. It follows
// the group's start, stop, reset and recalculation while its view exists. GUI thread only,
// except updateAsync (update thread, under the hardware-update lock).
class ChartInstrument : public Instrument
{
    QUILLON_COMMAND_EVENTS(ChartInstrument)

public:
    // Stamps and run times read the clock in microseconds since the epoch; null takes
    // the system clock.
    explicit ChartInstrument(AudioGroup* group, MicrosecondClock clock = nullptr);
    ~ChartInstrument() override;

    // Loudness standards that allow a loudness sum; the group is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    // The settings, then one fill graph, and on a smart device one shown graph.
    void load(const XmlNode* element) override;
    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    int getDefaultPixelWidth() override;
    int getDefaultPixelHeight() override;
    InstrumentRotation getInstrumentRotation() override { return InstrumentRotationNone; }
    InstrumentView* createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    // A new ChartMenu, owned by the caller.
    MenuScreen* createMenu() override;
    void updateAsync() override;
    // Inserts the group's newest set into the graph while live and running.
    void update() override;
    QString className() override;
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initActionCallbacks() override;
    // Start dimmed while running, Stop while not.
    void updateButtons() override;
    bool isLoudnessIntegratedRequired() override;
    bool isLraRequired() override;
    bool isMaxRequired() override { return false; }

    // The group's measurement steps; each does nothing without a view.
    virtual void start();
    virtual void stop();
    virtual void resetLoudness();
    virtual void startRecalc();
    bool isTPRequired();

    std::vector<ChartBarAttribute*> getBarAttributes() const { return m_barAttributes; }
    ChartBarAttribute* getBarAttributeI() const { return m_barAttributeI; }
    std::vector<ColorFieldAttribute> getColorFieldAttributes() const { return m_colorFieldAttributes; }
    std::vector<ChartGraphAttribute*> getChartGraphAttributes() const { return m_graphAttributes; }
    std::vector<FieldAttribute*> getGraphSmartAttributes() const { return m_smartAttributes; }
    ChartGraphStyleAttribute* getChartGraphStyleAttribute() { return &m_graphStyle; }
    ChartGraphToleranceStyle getGraphToleranceStyle() const;
    BoolAttribute* getGraphToleranceStyleAttribute() { return &m_toleranceStyleEnabled; }
    BoolAttribute* getGraphRelativeGateIAttribute() { return &m_relativeGateEnabled; }
    BoolAttribute* getGraphIntegratedSumBarAttribute() { return &m_integratedSumBar; }
    bool getGraphRelativeGateI() const { return m_relativeGateEnabled.isValue(); }
    bool getGraphIntegratedSumBar() const { return m_integratedSumBar.isValue(); }
    int getGraphToleranceColor() const { return m_toleranceColor.getValue(); }
    int getGraphRelativeGateIColor() const { return m_relativeGateColor.getValue(); }
    QString getGraphTPScaleName() const { return m_scale.getValue(); }
    // The invalid colour of the last true-peak bar row; 0 without one.
    int getTPToleranceColorIndex() const;
    // The colours a colour page offers, rebuilt on each call.
    std::vector<InstrumentColorAttribute*> getChartGraphColorAttributes();

    // The clock the chart and its graph read; null for the system clock.
    MicrosecondClock getClock() const { return m_clock; }
    bool usesTimecode() const { return m_usesTimecode; }
    float getTimecodeFramerate() const { return m_timecodeFramerate; }
    // Milliseconds since the epoch of the last start or reset; 0 before.
    qint64 getStartTimestamp() const { return m_startTimestampMs; }
    // Whole seconds: logged timecode span for a timecode-driven chart, else the run time.
    int getTimeRunning();
    bool getAutoResize() const { return m_autoResize.isValue(); }
    bool isRunning() const { return m_running; }
    ChartMode getChartMode() const { return m_chartMode; }

    // Held to the settings' ranges, the minutes from 0 on: a whole hour has none.
    int getTimerangeHour() const { return m_timerangeHours.getValueInRange(); }
    int getTimerangeMinute() const
    {
        return std::clamp(m_timerangeMinutes.getValue(), 0, m_timerangeMinutes.getMaxValue());
    }
    void setTimerangeHour(int hours) { m_timerangeHours.setValue(hours); }
    void setTimerangeMinute(int minutes) { m_timerangeMinutes.setValue(minutes); }
    ChartTimeResolution getTimeResolution() const { return m_timeResolution.getValue(); }
    void setTimeResolution(ChartTimeResolution resolution) { m_timeResolution.setValue(resolution); }
    // The shown window in seconds.
    int getViewStart() const { return m_viewStart; }
    int getViewEnd() const { return m_viewEnd; }

    std::shared_ptr<Action> getStartAction() const { return m_startAction; }
    std::shared_ptr<Action> getStopAction() const { return m_stopAction; }
    std::shared_ptr<Action> getPauseAction() const { return m_pauseAction; }
    std::shared_ptr<Action> getResetLoudnessAction() const { return m_resetLoudnessAction; }
    std::shared_ptr<Action> getToggleTimeRangeAction() const { return m_toggleTimeRangeAction; }
    std::shared_ptr<Action> getTimeSelectAction() const { return m_timeSelectAction; }

    void onStart();
    void onStop();
    void onPause();
    void onResetLoudness();
    void onToggleTimeRange();
    // Leave the instrument screen for the group's log page; refused without a screen,
    // and an export also while the group runs.
    void onExport();
    void onImport();

    // The window, its steps and the selection, in whole seconds.
    int getTimerangeMinimum() const;
    int getTimerangeMaximum() const;
    int _justifyTimerange(int seconds) const;
    void _setTimerangeAuto(bool useCache);
    void _setTimeValue(int step);
    void onTimeDec1();
    void onTimeInc1();
    void onTimeDec10();
    void onTimeInc10();
    void onTimerange();
    void onStretch();
    void _setTimeSelect(int shift, int zoom, bool apply);
    void onTimeShiftLeft();
    void onTimeShiftRight();
    void onTimeShiftZoomIn();
    void onTimeShiftZoomOut();
    void onTimeSelectZoom();
    void _setMode(ChartMode mode, bool autoStretch);
    void onTimerangeMenu();
    void onTimeSelectMenu();
    void onLoudnessMenu();
    void onMainMenu();
    void onClearChart();
    void _updateSelectButtons();
    int getControlbarPage() const { return m_controlbarPage; }
    int getSelectionStart() const { return m_selectionStart; }
    int getSelectionLength() const { return m_selectionLength; }
    ChartView* getView() const { return m_view; }
    // Called by the view as it goes, so that the chart never reaches a deleted view.
    void forgetView(const ChartView* view);

protected:
    // The group's log page; null while there is none, which leaves the screen as it is.
    virtual MenuScreen* createChartIOMenu(ChartFileMode mode);
    // One row's bar, graph and smart settings, named by the reading, or by the label for
    // a reading without a row name.
    void _addChartAttributes(const QString& label, LoudnessDataType type, float low, float high);

private:
    void addRows(AudioGroup* group);
    void addChartSettings(bool radarInGroup, bool autoResize);
    void addActions();
    bool hasSmartRows() const;
    bool _isLoudnessRequired(LoudnessDataType type);
    void keepOneFillGraph();
    void keepOneShownGraph();
    // The group's integrated result when the chart needs it; null otherwise.
    IntegratedOutputData* integratedOutputData();
    qint64 nowMs() const;
    // Seconds since the start stamp, in 64 bits.
    qint64 secondsSinceStart() const;
    void leaveScreenFor(ChartFileMode mode);
    void rebuildControlbar();
    void updateControlbar();
    int windowOfSettings() const;
    void shiftSelection(int shift, int range, int step, int maximum);
    void zoomSelection(int zoom, int range, int step, int maximum, int endOnEntry);

    MicrosecondClock m_clock;
    ChartMode m_chartMode = ChartModeLive;
    std::vector<ChartBarAttribute*> m_barAttributes;
    std::vector<ColorFieldAttribute> m_colorFieldAttributes;
    ChartBarAttribute* m_barAttributeI = nullptr;
    NumericAttribute<int> m_timerangeHours;
    NumericAttribute<int> m_timerangeMinutes;
    BoolAttribute m_autoResize;
    EnumAttribute<ChartTimeResolution> m_timeResolution;
    // Never initialised, so never registered: neither saved nor loaded; starts at 1 min.
    EnumAttribute<ChartTimeRange> m_quickTimeRange;
    BoolAttribute m_toleranceStyleEnabled;
    InstrumentColorAttribute m_toleranceColor;
    InstrumentColorAttribute m_relativeGateColor;
    BoolAttribute m_relativeGateEnabled;
    BoolAttribute m_integratedSumBar;
    std::vector<FieldAttribute*> m_smartAttributes;
    ChartGraphStyleAttribute m_graphStyle;
    std::vector<ChartGraphAttribute*> m_graphAttributes;
    std::vector<InstrumentColorAttribute*> m_graphColorAttributes;
    StringAttribute m_scale;
    // Belongs to the instrument screen.
    ChartView* m_view = nullptr;
    int m_controlbarPage = 0;
    std::shared_ptr<Action> m_startAction;
    std::shared_ptr<Action> m_stopAction;
    std::shared_ptr<Action> m_pauseAction;
    std::shared_ptr<Action> m_resetLoudnessAction;
    std::shared_ptr<Action> m_toggleTimeRangeAction;
    std::shared_ptr<Action> m_timeSelectAction;
    bool m_usesTimecode = false;
    float m_timecodeFramerate = 0.0f;
    bool m_running = false;
    qint64 m_startTimestampMs = 0;
    qint64 m_runSeconds = 0;
    int m_viewStart = 0;
    int m_viewEnd = 0;
    int m_selectionLength = 0;
    int m_selectionStart = 0;
};
