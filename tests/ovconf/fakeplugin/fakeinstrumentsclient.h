/*
 * Puts two interfaces on one Qt plug-in object: the host drives it through IInstruments, while a
 * test scripts and inspects it through FakeInstrumentsControl. Both sides meet in the shared
 * members: the test queues answers, host calls and file reports, and the operations consume them
 * and leave a log behind. A script therefore has to be set before the operation it is meant for
 * runs.
 */
#pragma once

#include "client/interface/IInstruments"
#include "fakeinstrumentscontrol.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

// A scripted stand-in for the meter plug-in: every operation is recorded, makes the
// host calls scripted for it and gives its scripted answer. Started by the host, it
// puts a plain view into the host widget of its slot.
class FakeInstrumentsClient : public QObject, public IInstruments, public FakeInstrumentsControl
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.qor.ov5.application.IInstruments/1.0")
    Q_INTERFACES(IInstruments FakeInstrumentsControl)

public:
    // Hands out a copy by value, so a list taken earlier does not grow when further operations are
    // logged.
    QStringList calls() const override { return m_calls; }
    // Empties the log alone; scripted answers, host calls, failed writes and reported changes stay
    // queued, so a test can clear between two steps without scripting again.
    void clearCalls() override { m_calls.clear(); }
    // With the answers {false, true} for an operation, its first call gives false and each later
    // one true.
    void setAnswers(const QString& operation, const QVariantList& answers) override;
    void setCallbacks(const QString& operation, const QList<QVariantList>& callbacks) override;
    void setWritesPreviews(bool on) override { m_writesPreviews = on; }
    // Appends without looking for duplicates: failing the same file twice queues two entries, each
    // to be taken separately.
    void failWrite(const QString& file, const QString& reason) override { m_failedWrites.append({file, reason}); }
    void reportChange(const QString& file) override;
    // Null until a host is known; LoadInstruments is the one operation here that is passed a host.
    IOVHost* host() const override { return m_host; }
    int slot() const override { return m_slot; }

    bool notify(QObject* receiver, QEvent* event) override;
    QWidget* GetWidget() override;
    IInstruments* LoadInstruments(IOVHost* host, int id) override;
    bool SetSelectedInstrument(QString* internalName, QString* groupName) override;
    void ChangeParentWidget(QWidget* parent) override;
    void ChangeDestinationWidgetSize(int width, int height) override;
    void SetStretchProperty(NSInstruments::enStretchMode mode) override;
    // The array goes back through FreeRasterPixelArray, which takes the pointer's address; the
    // Query and Free operations below pair up the same way.
    void GetRasterPixelArray(double** array, int* count, bool horizontal) override;
    void FreeRasterPixelArray(double** array) override;
    bool GetPath(NSInstruments::enPathType type, QString* path) override;
    bool SetPath(NSInstruments::enPathType type, const QString& path, bool reload) override;
    bool IsDefaultPreset() override;
    bool PrepareScreenRotation(bool horizontal) override;
    bool ScreenRotation(bool horizontal) override;
    bool LoadPreset(QString* presetFile) override;
    bool AddNewPreset(const QString& name, bool first, bool second, QString* presetFile) override;
    bool RenamePreset(const QString& presetFile, const QString& newName) override;
    QString GetCurrentPresetName(bool fullPath) override;
    bool QueryPresetQuickInfo(const QString& presetFile, NSInstruments::TPresetQuickInfo* info) override;
    bool UpdateInstruments() override;
    bool MakeScreenShotFromPreset(QString* presetFile) override;
    bool MakeScreenShotFromInstrument(const QString& mode, const QString& second) override;
    bool UpdateInstrumentSize(const QString& internalName, const QString& groupName, int x0, int y0, int width,
                              int height) override;
    bool AddInstrument(const QString& instrument, const QString& groupName, bool horizontal, int x0, int y0,
                       int width, int height) override;
    bool RemoveInstrument(const QString& internalName, const QString& groupName) override;
    bool QueryInstrumentPositions(NSInstruments::InstrumentPositionItem** array, int* count, bool flag) override;
    void FreeInstrumentPositions(NSInstruments::InstrumentPositionItem** array) override;
    QString AddNewAudioGroup(const QString& loudnessType, const QString& second) override;
    bool RemoveAudioGroup(QString groupName) override;
    bool SetLoudnessType(const QString& groupName, const QString& loudnessLabel) override;
    bool QueryPresetList(NSInstruments::PresetListItem** array, int* count, bool flag) override;
    void FreePresetList(NSInstruments::PresetListItem** array) override;
    bool QueryLoudnessList(NSInstruments::LoudnessListItem** array, int* count) override;
    void FreeLoudnessList(NSInstruments::LoudnessListItem** array) override;
    bool QueryGroupList(NSInstruments::GroupListItem** array, int* count) override;
    void FreeGroupList(NSInstruments::GroupListItem** array) override;
    bool QueryInstrumentList(NSInstruments::InstrumentListItem** array, int* count, QString* groupName) override;
    void FreeInstrumentList(NSInstruments::InstrumentListItem** array) override;
    bool ShowMenu(NSInstruments::enMenu menu, NSInstruments::enCloseId closeId, QString* groupName) override;
    QString GetCurrentHelpPage(bool pageOnly) override;
    bool IsStartPresetHorizontal() override;
    QString GetGlobalConfigInfo(NSInstruments::enGetGlobalConfigInfo item) override;
    bool isNewAudiogroupAllowed() override;
    bool TakeFailedWrite(QString* file, QString* reason) override;
    bool TakeChangedFile(QString* file, QByteArray* fingerprint, qint64* changedAtNs) override;

private:
    // Records the call, makes its scripted host calls and returns its next answer.
    QVariant call(const QString& operation, const QStringList& arguments = QStringList());
    // Element 0 names the host operation, so its arguments start at element 1.
    void callHost(const QVariantList& callback);

    QStringList m_calls;
    // Each entry is exactly {file, reason}, in that order, as failWrite builds it; a reader relies
    // on these positions.
    QList<QStringList> m_failedWrites;
    // The files this plug-in wrote, in order, each with its fingerprint just after and
    // when, in nanoseconds of the steady clock.
    struct ChangedFile
    {
        QString file;
        QByteArray fingerprint;
        // Has no default value, so an entry must be built with all three fields set. Steady-clock
        // times compare only with each other, not with file dates.
        qint64 changedAtNs;
    };
    QList<ChangedFile> m_changedFiles;
    // Keyed by the bare operation name, such as "LoadPreset", not by the logged line with its
    // arguments, so one script serves a call whatever its arguments are.
    QHash<QString, QVariantList> m_answers;
    // The outer list is the sequence of host calls, each inner list one call with its arguments.
    QHash<QString, QList<QVariantList>> m_callbacks;
    // Not owned: the class declares no destructor, and destroying the plug-in leaves the host
    // alone.
    IOVHost* m_host = nullptr;
    // Stays -1 while no slot is assigned, so check it before using it as an index.
    int m_slot = -1;
    bool m_writesPreviews = false;
    // Turns null by itself when the view is deleted, for instance along with its parent widget,
    // where a raw pointer would dangle.
    QPointer<QWidget> m_view;
};
