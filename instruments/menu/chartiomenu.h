#pragma once

#include "application/loudnessthread.h"
#include "instrument/chartfilemode.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "utility/profile.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class AudioGroup;
class ChartIOWatchTimer;
class Widget;

// "Chart Import/Export": loads a log file from the USB stick into the group's loudness
// cache, or writes the cache into a new log file on the stick. The loudness log store
// does the file work on its own thread; the page asks for each step with a queued
// signal, shows what the store reports back and keeps the operator on the page while a
// transfer runs. The group is not owned and outlives the page. GUI thread only.
class ChartIOMenu : public QObject, public MenuScreen
{
    Q_OBJECT
    QUILLON_COMMAND_BUTTONS(ChartIOMenu)

public:
    // An export that hears nothing from the store for this long has failed.
    static constexpr int ExportSilenceMs = 10000;
    // Import entries 0 to 7 fill the first column of a landscape list.
    static constexpr int FirstColumnEntries = 8;

    ChartIOMenu(AudioGroup* group, ChartFileMode mode, MicrosecondClock clock = nullptr);
    ~ChartIOMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    // Back and Help only, both disabled while a transfer runs.
    void updateMainButtons() override;

    void onExportFile();
    // Index into the list of the last build; one outside it is ignored.
    void onImportFile(int index);
    // The watch timer's end of an export the store went silent on.
    void onExportSilent();

    bool isBusy() const { return busy; }
    bool isFinished() const { return finished; }
    QStringList getFiles() const { return files; }
    // The last status line of a finished transfer.
    QString getFinalText() const { return finalText; }
    // The percentage a progress line shows, always 0 to 100.
    static int percentOf(float progress);

signals:
    void signalImportLoggingFile(AudioGroup* audioGroup, QString dbFile);
    void signalStartLogging(QString audioGroupName);
    void signalStopLogging(QString audioGroupName);
    void signalWriteSamples(QString audioGroupName);

public slots:
    void slotImportLoggingChanged(LoadLoggingStatus status, float progressPct);
    void slotLoggingChanged(QString audioGroupName);
    void slotWriteSamplesDone(QString audioGroupName, int timetaken, int written, int left);

private:
    void connectStore();
    QString groupName() const;
    // Ends the transfer with its last status line, which stays on the page.
    void finish(const QString& text);
    // Ends an export once the store reported where it stopped.
    void checkExportEnd();
    bool isStickFull() const;

    Widget* addContent(const QString& subtitle);
    void addStatusLine(Widget* parent, const QString& text);
    void showImport();
    void showExport();
    void addFileColumns(Widget* content);
    QString importStatusText() const;

    AudioGroup* group;
    ChartFileMode mode;
    QStringList files;
    bool busy = false;
    bool finished = false;
    LoadLoggingStatus importStatus = LoadLoggingStatusNoStick;
    float progress = 0.0f;
    int total = 0;
    int loggingState = LoggingStateRegistered;
    // The store itself; null without one, when the page can only say that no stick is there.
    LoudnessThread* store = nullptr;
    // The export has heard a state report since it started, so loggingState is its own.
    bool exportStateHeard = false;
    // Records left by the export's last chunk report; -1 before the first.
    int lastLeft = -1;
    QString finalText;
    // Registered with the frame loop while an export runs.
    std::unique_ptr<ChartIOWatchTimer> watchTimer;
};
