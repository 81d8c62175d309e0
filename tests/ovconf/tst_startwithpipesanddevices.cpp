#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include <QProcess>
#include <QSettings>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

// What a start in the probe showed: its exit, the boxes it answered, whether its window
// was shown, its peak memory in kB and all it wrote.
struct ProbeRun
{
    bool exited = false;
    int exitCode = -1;
    QStringList boxes;
    bool shown = false;
    qint64 peakKb = -1;
    QString output;
};

// The kB of a line "VmHWM:   123456 kB"; -1 when it is none.
qint64 peakKbOf(const QString& line)
{
    const QStringList parts = line.mid(int(qstrlen("VmHWM:"))).simplified().split(QLatin1Char(' '));
    bool ok = false;
    const qint64 kb = parts.value(0).toLongLong(&ok);
    return ok && parts.value(1) == QLatin1String("kB") ? kb : -1;
}

} // namespace

// The program's start over the meter's own plug-ins, run in a child process with its own
// home, when unsaved changes of an unplugged meter's configuration (kept without a
// question) hold a named pipe or a link to /dev/zero in place of the start preset or of
// global.xml: such a file is refused like a damaged one, and the start reaches its window
// with its memory bounded instead of waiting in open() or reading without end. And the
// first starts on a desktop whose cache folder is its data folder.
class TestStartWithPipesAndDevices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startReachesItsWindow_data();
    void startReachesItsWindow();
    void cacheFolderLinkedToTheDataFolder();

private:
    ProbeRun runProbe() const;
    QString settingsFile() const { return m_home->path() + QStringLiteral("/.config/QOR/Pravik PK2 - 1.0.conf"); }
    QString workingFolder() const
    {
        return m_home->path() + QStringLiteral("/.cache/QOR/Pravik PK2 - 1.0/QOR-TMP");
    }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
};

void TestStartWithPipesAndDevices::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addBuiltPlugins());
}

void TestStartWithPipesAndDevices::cleanup()
{
    m_bundle.reset();
    m_home.reset();
}

ProbeRun TestStartWithPipesAndDevices::runProbe() const
{
    QProcess probe;
    probe.setProcessEnvironment(OvConfTest::childEnvironment(m_home->path()));
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(TestSupport::buildPath(OVCONF_START_PROBE), {m_bundle->programFolder()});
    ProbeRun run;
    run.exited = probe.waitForFinished(120000) && probe.exitStatus() == QProcess::NormalExit;
    if (!run.exited) {
        probe.kill();
        probe.waitForFinished();
    }
    run.exitCode = probe.exitCode();
    run.output = QString::fromUtf8(probe.readAll());
    const QStringList lines = run.output.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("box: ")))
            run.boxes.append(line.mid(5));
        else if (line == QLatin1String("window: shown"))
            run.shown = true;
        else if (line.startsWith(QLatin1String("VmHWM:")))
            run.peakKb = peakKbOf(line);
    }
    return run;
}

void TestStartWithPipesAndDevices::startReachesItsWindow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("boxes");
    const QString startPreset = QStringLiteral("ov5v/preset/EBU STEREO.XML");
    const QStringList presetRefused{QStringLiteral("Could not load Preset.|File corrupted")};
    QTest::newRow("start preset a named pipe") << startPreset << "pipe" << presetRefused;
    QTest::newRow("start preset a link to /dev/zero") << startPreset << "zero" << presetRefused;
    QTest::newRow("global.xml a link to /dev/zero")
        << "global.xml" << "zero"
        << QStringList{QStringLiteral("Unsaved changes kept|The unsaved changes of the last run can't be restored: "
                                      "their global.xml is damaged. They are kept in %1. The Pravik starts from the "
                                      "saved configuration.")};
}

void TestStartWithPipesAndDevices::startReachesItsWindow()
{
    QFETCH(QString, file);
    QFETCH(QString, entry);
    QFETCH(QStringList, boxes);
    const QString stored = workingFolder() + QLatin1Char('/') + file;

    // The operator's first start, on a fresh desktop, loads the start preset.
    const ProbeRun first = runProbe();
    QVERIFY2(first.exited && first.exitCode == 0, qPrintable(first.output));
    QVERIFY2(first.shown && first.boxes.isEmpty(), qPrintable(first.output));
    const QString startPreset = workingFolder() + QStringLiteral("/ov5v/preset/EBU STEREO.XML");
    QVERIFY2(first.output.contains(QStringLiteral("Loading file \"%1\"").arg(startPreset)), qPrintable(first.output));

    // A run on the unplugged meter's configuration ended without the quit question.
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        QCOMPARE(settings.value("app/tempPath").toString(), workingFolder());
        settings.setValue("app/saveState", true);
        settings.setValue("app/lastConfigPath", m_home->path() + QStringLiteral("/OV5/configfs"));
        settings.setValue("app/lastConfigisHardware", true);
    }
    QVERIFY(QFile::remove(stored));
    if (entry == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(stored).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), stored));

    const ProbeRun second = runProbe();
    QVERIFY2(second.exited && second.exitCode == 0, qPrintable(second.output));
    QVERIFY2(second.shown, qPrintable(second.output));
    if (file == QLatin1String("global.xml")) {
        const QStringList kept = QDir(QFileInfo(workingFolder()).absolutePath())
                                     .entryList({QStringLiteral("QOR-TMP unsaved *")}, QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(kept.size(), 1);
        boxes[0] = boxes[0].arg(QFileInfo(workingFolder()).absolutePath() + QLatin1Char('/') + kept.first());
    }
    QCOMPARE(second.boxes, boxes);
    QVERIFY2(second.output.contains(QStringLiteral("Stored file %1 refused: ").arg(stored)), qPrintable(second.output));
    qInfo("peak memory: first start %lld kB, second start %lld kB", first.peakKb, second.peakKb);
    QVERIFY(second.peakKb > 0);
    QVERIFY2(second.peakKb < 400 * 1024, qPrintable(QString::number(second.peakKb)));
}

// With ~/.cache a link to ~/.local/share the working folder would lie inside the
// configuration root: it lies beside it, the root holds the shipped configurations
// alone, and the first start and the next load the default configuration without a word.
void TestStartWithPipesAndDevices::cacheFolderLinkedToTheDataFolder()
{
    const QString data = m_home->path() + QStringLiteral("/.local/share");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(QFile::link(data, m_home->path() + QStringLiteral("/.cache")));
    const QString root = data + QStringLiteral("/QOR/Pravik PK2 - 1.0");
    const QString working = root + QStringLiteral(" cache/QOR-TMP");
    for (int start = 0; start < 2; ++start) {
        const ProbeRun run = runProbe();
        QVERIFY2(run.exited && run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.shown && run.boxes.isEmpty(), qPrintable(run.output));
        QVERIFY2(run.output.contains(
                     QStringLiteral("Loading file \"%1/ov5v/preset/EBU STEREO.XML\"").arg(working)),
                 qPrintable(run.output));
        QVERIFY2(!run.output.contains(QStringLiteral("is refused")), qPrintable(run.output));
    }
    QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("app/tempPath").toString(), working);
    const QString shipped = m_bundle->resourceFolder() + QStringLiteral("/ovconf/Res/DefaultConfigurations");
    QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QDir(shipped).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

QUILLON_TEST(TestStartWithPipesAndDevices)
#include "tst_startwithpipesanddevices.moc"
