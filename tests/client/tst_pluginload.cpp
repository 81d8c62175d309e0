#include "client/interface/IInstruments"
#include "frametimerwatch.h"
#include "recordinghost.h"
#include "testregistry.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace {

const QString pluginFolder = TestSupport::buildPath("PlugIns");
const QString sorvaneFile = pluginFolder + QStringLiteral("/libsorvane.so");
const QString quillonFile = pluginFolder + QStringLiteral("/libquillon.so");

// The whole process environment, one "NAME=value" entry each, in its own order.
QStringList processEnvironment()
{
    QStringList entries;
    for (char** entry = environ; entry && *entry; ++entry)
        entries.append(QString::fromLocal8Bit(*entry));
    return entries;
}

struct NmOutput
{
    bool started = false;
    int exitCode = -1;
    QString text;
};

NmOutput runNm(const QStringList& arguments)
{
    NmOutput output;
    QProcess nm;
    nm.start(QStringLiteral("nm"), arguments);
    output.started = nm.waitForStarted();
    if (!output.started)
        return output;
    // A sanitizer build of the plug-in lists a great many symbols.
    if (nm.waitForFinished(-1) && nm.exitStatus() == QProcess::NormalExit)
        output.exitCode = nm.exitCode();
    output.text = QString::fromLocal8Bit(nm.readAllStandardOutput());
    return output;
}

// The classes whose functions a demangled listing defines: "0000 T Class::function()".
QStringList definedClasses(const QString& listing)
{
    static const QRegularExpression definition(QStringLiteral("^\\S+ T (\\w+)::"));
    QStringList classes;
    for (const QString& line : listing.split('\n', Qt::SkipEmptyParts)) {
        const QString owner = definition.match(line).captured(1);
        if (!owner.isEmpty() && !classes.contains(owner))
            classes.append(owner);
    }
    return classes;
}

QString loadedFileOf(QObject* object)
{
    Dl_info info;
    if (!dladdr(object->metaObject(), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
}

// Two host widgets, a recording host per plug-in, and a temporary working folder and
// configuration root.
struct HostSide
{
    HostSide()
    {
        for (RecordingHost& host : hosts) {
            host.widgets[0] = &widgets[0];
            host.widgets[1] = &widgets[1];
            host.configRoot = folder.configurationPath();
        }
    }
    TestSupport::TemporaryWorkFolder folder;
    QWidget widgets[2];
    RecordingHost hosts[2];
};

} // namespace

// The built plug-in files as the configurator sees them: loaded at run time, cast to
// their interface, each with its own globals.
class TestPluginLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bothFilesLoadAsSeparateInstances();
    void startAndStopLeaveEnvironmentAlone();
    void moduleExportsOnlyEntryPoints();
    void moduleHoldsNoTestSupport();
};

void TestPluginLoad::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QFile::exists(sorvaneFile) && QFile::exists(quillonFile), qPrintable(pluginFolder));
}

void TestPluginLoad::bothFilesLoadAsSeparateInstances()
{
    struct stat first;
    struct stat second;
    QCOMPARE(stat(QFile::encodeName(sorvaneFile).constData(), &first), 0);
    QCOMPARE(stat(QFile::encodeName(quillonFile).constData(), &second), 0);
    QVERIFY(first.st_ino != second.st_ino);

    HostSide side;
    QVERIFY(side.folder.isValid());
    QPluginLoader loaders[2] = {QPluginLoader(sorvaneFile), QPluginLoader(quillonFile)};
    IInstruments* plugins[2] = {nullptr, nullptr};
    for (int slot = 0; slot < 2; ++slot) {
        QObject* root = loaders[slot].instance();
        QVERIFY2(root, qPrintable(loaders[slot].errorString()));
        QCOMPARE(loaders[slot].metaData().value(QStringLiteral("IID")).toString(),
                 QStringLiteral("com.qor.ov5.application.IInstruments/1.0"));
        // The factory hands out one object per library.
        QCOMPARE(loaders[slot].instance(), root);
        plugins[slot] = qobject_cast<IInstruments*>(root);
        QVERIFY(plugins[slot]);
        QCOMPARE(plugins[slot]->GetWidget(), nullptr);
    }
    QVERIFY(plugins[0] != plugins[1]);
    QCOMPARE(loadedFileOf(loaders[0].instance()), QStringLiteral("libsorvane.so"));
    QCOMPARE(loadedFileOf(loaders[1].instance()), QStringLiteral("libquillon.so"));

    // The raster view's host is vertical, the menu view's horizontal.
    side.hosts[0].horizontal = false;
    const QStringList threadsBefore = TestSupport::applicationThreads();
    {
        TestSupport::MessageCapture capture;
        for (int slot = 0; slot < 2; ++slot)
            QCOMPARE(plugins[slot]->LoadInstruments(&side.hosts[slot], slot), plugins[slot]);
        const QStringList windows = capture.lines().filter(QStringLiteral("CInstrumentsClient::LoadInstruments"));
        QCOMPARE(windows.size(), 2);
        QVERIFY2(windows[0].contains(QRegularExpression(QStringLiteral("^Window Type 0 +HW-Conf: +6 "))), qPrintable(windows[0]));
        QVERIFY2(windows[1].contains(QRegularExpression(QStringLiteral("^Window Type 1 +HW-Conf: +0 "))), qPrintable(windows[1]));
    }
    // Each library kept its own globals: the menu view's start did not turn the raster
    // view's orientation, which decides its preset folder.
    QVERIFY2(plugins[0]->GetCurrentPresetName(true).contains(QStringLiteral("/ov5v/")),
             qPrintable(plugins[0]->GetCurrentPresetName(true)));
    QVERIFY2(plugins[1]->GetCurrentPresetName(true).contains(QStringLiteral("/ov5h/")),
             qPrintable(plugins[1]->GetCurrentPresetName(true)));
    for (int slot = 0; slot < 2; ++slot) {
        QWidget* root = plugins[slot]->GetWidget();
        QVERIFY(root);
        QCOMPARE(root->parentWidget(), &side.widgets[slot]);
        const QStringList calls = side.hosts[slot].calls;
        QCOMPARE(calls.mid(0, RecordingHost::bindingCalls().size()), RecordingHost::bindingCalls());
        QVERIFY(calls.contains(QStringLiteral("GetParentWidgetPtr(%1)").arg(slot)));
        QVERIFY(!calls.contains(QStringLiteral("GetParentWidgetPtr(%1)").arg(1 - slot)));
    }
    QVERIFY(side.widgets[0].findChildren<QWidget*>().size() >= 1);
    // Each thread names itself once it runs.
    QTRY_VERIFY(!TestSupport::threadsStartedSince(threadsBefore).isEmpty());
    // Frames run in the host's event loop: each plug-in's frame timer ticks there.
    {
        FrameTimerWatch frames;
        QTRY_VERIFY_WITH_TIMEOUT(frames.timerCount() == 2 && frames.fewestTicks() >= 3, 10000);
    }

    // The host's unload destroys the plug-in object, which stops its application once.
    TestSupport::StdoutCapture stdoutCapture;
    for (QPluginLoader& loader : loaders)
        QVERIFY(loader.unload());
    QCOMPARE(stdoutCapture.text().count(QStringLiteral("TerminateVantrelApplication")), 2);
    // Drawing the instrument screen lets Qt's raster engine start helpers in the global
    // pool, which idle for 30 seconds unless asked to leave.
    QThreadPool::globalInstance()->waitForDone();
    // A joined thread may still be leaving the process list for a moment.
    QTRY_VERIFY2_WITH_TIMEOUT(TestSupport::threadsStartedSince(threadsBefore).isEmpty(),
                              qPrintable(TestSupport::threadsStartedSince(threadsBefore).join(QStringLiteral(", "))), 5000);
    QVERIFY(side.widgets[0].findChildren<QWidget*>().isEmpty());
    QVERIFY(side.widgets[1].findChildren<QWidget*>().isEmpty());
}

// The host's environment belongs to the host: neither plug-in may change it, and its
// threads may read it at any time.
void TestPluginLoad::startAndStopLeaveEnvironmentAlone()
{
    HostSide side;
    QVERIFY(side.folder.isValid());
    const QStringList before = processEnvironment();
    QPluginLoader loaders[2] = {QPluginLoader(sorvaneFile), QPluginLoader(quillonFile)};
    for (int slot = 0; slot < 2; ++slot) {
        IInstruments* plugin = qobject_cast<IInstruments*>(loaders[slot].instance());
        QVERIFY2(plugin, qPrintable(loaders[slot].errorString()));
        QCOMPARE(plugin->LoadInstruments(&side.hosts[slot], slot), plugin);
        QVERIFY(plugin->GetWidget());
    }
    QCOMPARE(processEnvironment(), before);
    for (QPluginLoader& loader : loaders)
        QVERIFY(loader.unload());
    QCOMPARE(processEnvironment(), before);
}

void TestPluginLoad::moduleExportsOnlyEntryPoints()
{
    for (const QString& file : {sorvaneFile, quillonFile}) {
        const NmOutput nm = runNm({QStringLiteral("-D"), QStringLiteral("--defined-only"), file});
        if (!nm.started)
            QSKIP("nm is not installed");
        QCOMPARE(nm.exitCode, 0);
        QStringList names;
        for (const QString& line : nm.text.split('\n', Qt::SkipEmptyParts))
            names.append(line.section(' ', -1));
        names.sort();
        QCOMPARE(names.size(), 4);
        QCOMPARE(names[0], QStringLiteral("_Z23StartVantrelApplicationiPPcPP18tagThreadContainerP18CInstrumentsClient"));
        QCOMPARE(names[1], QStringLiteral("_Z27TerminateVantrelApplicationP11InstrumentsPP18tagThreadContainer"));
        QCOMPARE(names[2], QStringLiteral("qt_plugin_instance"));
        QCOMPARE(names[3], QStringLiteral("qt_plugin_query_metadata_v2"));
    }
}

// Test doubles and the tests' access classes live in the test-support library alone.
void TestPluginLoad::moduleHoldsNoTestSupport()
{
    const NmOutput support = runNm({QStringLiteral("-C"), QStringLiteral("--defined-only"),
                                    TestSupport::buildPath(QUILLON_TESTSUPPORT_LIBRARY)});
    if (!support.started)
        QSKIP("nm is not installed");
    QCOMPARE(support.exitCode, 0);
    const QStringList classes = definedClasses(support.text);
    QVERIFY2(classes.contains(QStringLiteral("ScriptedHardwareDevice")), qPrintable(classes.join(' ')));
    for (const QString& file : {sorvaneFile, quillonFile}) {
        const NmOutput nm = runNm({QStringLiteral("-C"), file});
        QCOMPARE(nm.exitCode, 0);
        for (const QString& name : classes) {
            const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(name));
            QVERIFY2(!nm.text.contains(word), qPrintable(file + QStringLiteral(" holds ") + name));
        }
    }
}

// The host's quit stops both applications while the application object still lives.
class TestPluginQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quitStopsEachApplicationOnce();
};

void TestPluginQuit::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestPluginQuit::quitStopsEachApplicationOnce()
{
    HostSide side;
    QVERIFY(side.folder.isValid());
    QPluginLoader loaders[2] = {QPluginLoader(sorvaneFile), QPluginLoader(quillonFile)};
    const QStringList threadsBefore = TestSupport::applicationThreads();
    for (int slot = 0; slot < 2; ++slot) {
        IInstruments* plugin = qobject_cast<IInstruments*>(loaders[slot].instance());
        QVERIFY(plugin);
        QVERIFY(plugin->LoadInstruments(&side.hosts[slot], slot));
    }
    TestSupport::StdoutCapture capture;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    qApp->exec();
    QThreadPool::globalInstance()->waitForDone();
    // A joined thread may still be leaving the process list for a moment.
    QTRY_VERIFY2_WITH_TIMEOUT(TestSupport::threadsStartedSince(threadsBefore).isEmpty(),
                              qPrintable(TestSupport::threadsStartedSince(threadsBefore).join(QStringLiteral(", "))), 5000);
    for (QPluginLoader& loader : loaders) {
        IInstruments* plugin = qobject_cast<IInstruments*>(loader.instance());
        QCOMPARE(plugin->GetWidget(), nullptr);
        QVERIFY(loader.unload());
    }
    QCOMPARE(capture.text().count(QStringLiteral("TerminateVantrelApplication")), 2);
}

QUILLON_TEST(TestPluginLoad)
QUILLON_TEST(TestPluginQuit)
#include "tst_pluginload.moc"
