/*
 * Tests how ScaleManager fills its registry from a folder, adds eight built-in LRA scales, and
 * answers questions by name, domain, loudness standard and true peak. Most tests write small scale
 * files into a temporary folder, call loadScales and compare the names returned. The last ones
 * load the scale folder of the source tree and check its content. OutputLog captures messages and
 * printed text where a test looks at them. Two tests change the global configuration, which
 * cleanup() resets after each test.
 */
#include "config/globalconfig.h"
#include "testregistry.h"
#include "testsupport.h"
#include "utility/dir.h"
#include "utility/scalemanager.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QStringList s_managerMessages;

void collectManagerMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_managerMessages.append(message);
}

// Collects the debug output and the standard output while it lives.
class OutputLog
{
public:
    OutputLog()
    {
        // The list is static and outlives each log, so lines from an earlier test have to go
        // before collecting starts.
        s_managerMessages.clear();
        m_previous = qInstallMessageHandler(collectManagerMessage);
        // Text printed earlier may still wait in the stdio buffer. It is flushed to the real
        // output first; otherwise it would land in the temporary file and look like output of the
        // tested code.
        std::fflush(stdout);
        // Keeps a second descriptor for the real output, because the dup2 below makes
        // STDOUT_FILENO point to the file. Working on the descriptor also catches output that does
        // not go through Qt. If no temporary file can be made, printing goes on as before and
        // nothing is captured.
        m_savedStdout = dup(STDOUT_FILENO);
        m_file = std::tmpfile();
        if (m_file)
            dup2(fileno(m_file), STDOUT_FILENO);
    }
    ~OutputLog()
    {
        // Output is restored before anything else. If text() has already done so, this call
        // returns at once.
        release();
        qInstallMessageHandler(m_previous);
    }
    // Debug lines and everything printed, in that order.
    QString text()
    {
        // Ends the capture of printed text, since the file can be read once output no longer goes
        // there. Debug messages are still collected until the destructor runs, so a later call may
        // return more of those.
        release();
        return s_managerMessages.join('\n') + '\n' + m_stdout;
    }

private:
    void release()
    {
        // -1 marks that there is nothing to restore, which makes a second call harmless: the file
        // is read and closed once.
        if (m_savedStdout < 0)
            return;
        // The order matters here: what is still buffered must reach the file before the descriptor
        // is pointed back at the real output.
        std::fflush(stdout);
        dup2(m_savedStdout, STDOUT_FILENO);
        close(m_savedStdout);
        m_savedStdout = -1;
        if (m_file) {
            // The file position stands behind the last output, so reading has to go back to the
            // start.
            std::rewind(m_file);
            char buffer[512];
            size_t read;
            while ((read = std::fread(buffer, 1, sizeof(buffer), m_file)) > 0)
                m_stdout += QString::fromLatin1(buffer, int(read));
            // Closing a file made by tmpfile also deletes it.
            std::fclose(m_file);
            m_file = nullptr;
        }
    }

    QtMessageHandler m_previous = nullptr;
    int m_savedStdout = -1;
    FILE* m_file = nullptr;
    QString m_stdout;
};

// Points into the source tree, so the checks on shipped scales do not depend on the folder the
// tests are started from.
QString shippedFolder()
{
    return TestSupport::sourcePath("resources/vantrelfs/scale");
}

void writeScale(const QString& folder, const QString& fileName, const QByteArray& text)
{
    // QVERIFY can be used here because the function returns void. On failure it records the error
    // and leaves this helper, not the test that called it.
    QVERIFY(TestSupport::writeFile(folder + '/' + fileName, text));
}

// Every scale name that instruments, views, menus, loudness standards and DSP
// set-ups ask the registry for by name.
const char* const RequiredScaleNames[] = {
    "Dig60", "Din5", "TruePeak60-3",
    "British2a", "British2b", "British2aMC", "British2bMC",
    "qBritish2a", "qBritish2b", "qBritish2aMC", "qBritish2bMC",
    "Vu", "VuDig", "RelativeLoudnessMC",
    "Ebu9", "Ebu9abs", "Ebu18", "Ebu18abs", "Ebu3", "ATSC0", "ItuBS1771", "Spl",
    "StereoCorrelator", "StereoCorrelatorSmall", "StereoCorrelatorVerySmall",
    "Rta3dB", "Rta6dB", "Rta9dB", "SSA", "GRM", "Monitoring",
    "LRA6ABS", "LRA6", "LRA10ABS", "LRA10", "LRA20ABS", "LRA20", "LRA30ABS", "LRA30",
};

} // namespace

class TestScaleManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void missingFolderKeepsSyntheticScales();
    void syntheticScales_data();
    void syntheticScales();
    void takesLowerCaseExtensionOnly();
    void debugScalesNeedDebugSetting();
    void unknownNamesFallBackToDig60();
    void sortsByOrderThenLongName();
    void offeredNamesFilter();
    void smartDeviceOffersBasicPpm();
    void loudnessAndTruePeakNames();
    void brokenFilesAreLoadedSafely();
    void defaultFolderIsBesideWorkingFolder();
    void reloadReplacesRegistry();
    void laterScaleWinsName();
    void shippedScalesLoadCleanly();
    void requiredNamesAreShipped();
    void shippedLongNames_data();
    void shippedLongNames();
};

void TestScaleManager::initTestCase()
{
    // Test mode makes QStandardPaths return separate locations, so the settings and data of the
    // user stay out of the tests.
    QStandardPaths::setTestModeEnabled(true);
    if (g_integrationTimes.empty())
        initScaleDefines();
}

// Qt Test calls this after each test, also after a failed one. Debug and smart device settings
// live in the global configuration and would otherwise change which scales the next test sees.
void TestScaleManager::cleanup()
{
    g_globalConfig->setDebug(false);
    g_globalConfig->getIsSmartDeviceAttribute()->setValue(false);
}

void TestScaleManager::missingFolderKeepsSyntheticScales()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("nowhere");
    ScaleManager manager;
    OutputLog log;
    // The same missing folder is loaded twice on purpose: the message about it must appear once,
    // not once per call.
    manager.loadScales(folder);
    manager.loadScales(folder);
    const QString text = log.text();
    const QString missing = "No scale files in " + QDir(folder).absolutePath();
    QCOMPARE(text.count(missing), 1);
    QVERIFY(text.contains("8 scales loaded"));
    // Unknown names normally lead to Dig60. Here that scale is missing as well, so callers get a
    // null pointer.
    QCOMPARE(manager.getScale("Dig60"), nullptr);
    QCOMPARE(manager.getScale("Ebu9"), nullptr);
    QVERIFY(manager.getScale("LRA10"));
    QCOMPARE(manager.getDigitalScaleNames(), QStringList());
}

// The spacing is 1000 divided by the number of gaps and cut to a whole number: 12 ticks have 11
// gaps, which gives 90. The last column lists the levels that carry a label, with their sign.
void TestScaleManager::syntheticScales_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QList<int>>("labelled");
    QTest::newRow("LRA6ABS") << "LRA6ABS" << 7 << 166 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("LRA6") << "LRA6" << 7 << 166 << QList<int>{-3, -2, -1, 0, 1, 2, 3};
    QTest::newRow("LRA10ABS") << "LRA10ABS" << 12 << 90 << QList<int>{0, 2, 4, 6, 8, 10};
    QTest::newRow("LRA10") << "LRA10" << 11 << 100 << QList<int>{-4, -2, 0, 2, 4};
    QTest::newRow("LRA20ABS") << "LRA20ABS" << 21 << 50 << QList<int>{0, 3, 6, 9, 12, 15, 18};
    QTest::newRow("LRA20") << "LRA20" << 23 << 45 << QList<int>{-9, -6, -3, 0, 3, 6, 9};
    QTest::newRow("LRA30ABS") << "LRA30ABS" << 32 << 32 << QList<int>{0, 5, 10, 15, 20, 25, 30};
    QTest::newRow("LRA30") << "LRA30" << 33 << 31 << QList<int>{-15, -10, -5, 0, 5, 10, 15};
}

void TestScaleManager::syntheticScales()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, spacing);
    QFETCH(QList<int>, labelled);

    QTemporaryDir dir;
    ScaleManager manager;
    // The folder exists but is empty, so whatever is found afterwards was built by the manager
    // itself.
    manager.loadScales(dir.path());
    Scale* scale = manager.getScale(name);
    QVERIFY(scale);
    QCOMPARE(scale->getName(), name);
    QCOMPARE(scale->getLongName(), name);
    QCOMPARE(scale->getShortName(), name);
    QCOMPARE(scale->getUnit(), QString());
    QCOMPARE(scale->getDomain(), Scale::DomainLra);
    QCOMPARE(scale->getOrder(), 999);
    QCOMPARE(scale->getScalesCount(), count);
    const Scale::_scale* ticks = scale->getScalesList();
    for (int i = 0; i < count; ++i) {
        QCOMPARE(ticks[i].position, float(i * spacing));
        const int level = int(ticks[i].level);
        const bool hasLabel = labelled.contains(level);
        QCOMPARE(bool(ticks[i].major), hasLabel);
        // Labels show the size of the level without its sign, so -4 and 4 both read "4". Ticks
        // that are not in the list must have an empty label and must not be major.
        QCOMPARE(QByteArray(ticks[i].label), hasLabel ? QByteArray::number(qAbs(level)) : QByteArray());
    }
}

void TestScaleManager::takesLowerCaseExtensionOnly()
{
    QTemporaryDir dir;
    writeScale(dir.path(), "Lower.ska", "@ScaleName Lower case\n:0,1000\n");
    writeScale(dir.path(), "Upper.SKA", "@ScaleName Upper\n:0,1000\n");
    writeScale(dir.path(), "Other.txt", "@ScaleName Other\n");
    // A folder whose name ends in .ska must not be taken for a scale.
    QVERIFY(QDir(dir.path()).mkdir("Folder.ska"));
    ScaleManager manager;
    manager.loadScales(dir.path());
    QCOMPARE(manager.nameToLongName("Lower"), QString("Lower case"));
    // The null pointer proves that the file was skipped, because this folder has no Dig60 to fall
    // back on.
    QCOMPARE(manager.getScale("Upper"), nullptr);
    QCOMPARE(manager.getDigitalScaleNames(), QStringList{"Lower"});
}

void TestScaleManager::debugScalesNeedDebugSetting()
{
    QTemporaryDir dir;
    writeScale(dir.path(), "Plain.ska", "@ScaleName Plain\n");
    writeScale(dir.path(), "Hidden.ska", "@ScaleName Hidden\n@DEBUG\n");
    ScaleManager manager;
    manager.loadScales(dir.path());
    QCOMPARE(manager.getDigitalScaleNames(), QStringList{"Plain"});

    // The setting counts while loading, so the folder is loaded again after the change. Both
    // scales have the default order, so "Hidden" comes before "Plain" by its long name.
    g_globalConfig->setDebug(true);
    manager.loadScales(dir.path());
    QCOMPARE(manager.getDigitalScaleNames(), (QStringList{"Hidden", "Plain"}));
}

void TestScaleManager::unknownNamesFallBackToDig60()
{
    QTemporaryDir dir;
    writeScale(dir.path(), "Dig60.ska", "@ScaleName Digital 60\n:-60,0\n:0,1000\n");
    ScaleManager manager;
    manager.loadScales(dir.path());
    Scale* dig60 = manager.getScale("Dig60");
    QVERIFY(dig60);
    QCOMPARE(dig60->getName(), QString("Dig60"));
    // An empty name and a name not in the registry both give the very same object as "Dig60", so
    // callers get a usable scale as long as that one is loaded.
    QCOMPARE(manager.getScale(""), dig60);
    QCOMPARE(manager.getScale("ebu9"), dig60);
    QCOMPARE(manager.nameToLongName("Dig60"), QString("Digital 60"));
    // The long name does not follow this fallback: an unknown name comes back unchanged instead of
    // turning into "Digital 60".
    QCOMPARE(manager.nameToLongName("Nothing"), QString("Nothing"));
    QCOMPARE(manager.getScaleNamesForLoudness("EBU"), QStringList());
}

void TestScaleManager::sortsByOrderThenLongName()
{
    QTemporaryDir dir;
    writeScale(dir.path(), "A.ska", "@ScaleName Alpha\n@Order 2\n");
    writeScale(dir.path(), "B.ska", "@ScaleName Zeta\n@Order 1\n");
    writeScale(dir.path(), "C.ska", "@ScaleName beta\n");
    writeScale(dir.path(), "D.ska", "@ScaleName ALPHA2\n");
    writeScale(dir.path(), "E.ska", "@ScaleName alpha1\n");
    ScaleManager manager;
    manager.loadScales(dir.path());
    // B and A come first through their orders 1 and 2. The other three share the default 999 and
    // are sorted by long name without regard to case: alpha1, ALPHA2, beta. A comparison by case
    // would put ALPHA2 ahead of alpha1.
    QCOMPARE(manager.getDigitalScaleNames(), (QStringList{"B", "A", "E", "D", "C"}));
}

// The lists of offered names leave out scales whose name begins with "Vu" in either case, and
// those with the SPL flag. The SPL domain sets that flag itself, which is why its list stays empty
// although Room.ska was loaded.
void TestScaleManager::offeredNamesFilter()
{
    QTemporaryDir dir;
    writeScale(dir.path(), "Digital.ska", "@Domain DIGITAL\n");
    writeScale(dir.path(), "VuMeter.ska", "@Domain DIGITAL\n");
    writeScale(dir.path(), "vuLow.ska", "@Domain DIGITAL\n");
    writeScale(dir.path(), "Loud.ska", "@Domain DIGITAL\n@Spl\n");
    writeScale(dir.path(), "Room.ska", "@Domain SPL\n");
    writeScale(dir.path(), "Analog.ska", "@Domain ANALOG\n");
    writeScale(dir.path(), "Vu.ska", "@Domain ANALOG\n");
    ScaleManager manager;
    manager.loadScales(dir.path());
    QCOMPARE(manager.getDigitalScaleNames(), QStringList{"Digital"});
    QCOMPARE(manager.getAnalogScaleNames(), QStringList{"Analog"});
    QCOMPARE(manager.getScaleNames(Scale::DomainSpl), QStringList());
    QCOMPARE(manager.getScaleNames(Scale::DomainLra).size(), 8);
}

void TestScaleManager::smartDeviceOffersBasicPpm()
{
    QTemporaryDir dir;
    writeScale(dir.path(), "Basic.ska", "@BASICPPM\n");
    writeScale(dir.path(), "Full.ska", "@ScaleName Full\n");
    writeScale(dir.path(), "Extended.ska", "@BASICPPM\n@ShortName BRIIae\n");
    writeScale(dir.path(), "Extended2.ska", "@BASICPPM\n@ShortName BRIIbe\n");
    ScaleManager manager;
    manager.loadScales(dir.path());
    QCOMPARE(manager.getDigitalScaleNames().size(), 4);
    // The filter works when the names are asked for: the same manager, without loading again, now
    // gives one name instead of four. Full lacks @BASICPPM, and the other two drop out through
    // their short names BRIIae and BRIIbe.
    g_globalConfig->getIsSmartDeviceAttribute()->setValue(true);
    QCOMPARE(manager.getDigitalScaleNames(), QStringList{"Basic"});
}

void TestScaleManager::loudnessAndTruePeakNames()
{
    QTemporaryDir dir;
    writeScale(dir.path(), "Relative.ska", "@ScaleName b\n@Spl\n@Loudness EBU\n@Loudness Custom\n");
    writeScale(dir.path(), "Absolute.ska", "@ScaleName a\n@Spl\n@Loudness EBU\n");
    writeScale(dir.path(), "Peak.ska", "@TruePeak\n");
    writeScale(dir.path(), "PeakAnalog.ska", "@Domain ANALOG\n@TruePeak\n");
    ScaleManager manager;
    manager.loadScales(dir.path());
    // The SPL flag, which hides a scale from the offered names, does not count here. A scale may
    // belong to several standards, as Relative does, and the result is sorted by long name, "a"
    // before "b".
    QCOMPARE(manager.getScaleNamesForLoudness("EBU"), (QStringList{"Absolute", "Relative"}));
    QCOMPARE(manager.getScaleNamesForLoudness("Custom"), QStringList{"Relative"});
    QCOMPARE(manager.getScaleNamesForLoudness("ATSC"), QStringList());
    // The true peak list is split by domain, so each of the two scales shows up in its own.
    QCOMPARE(manager.getTruePeakScaleNames(Scale::DomainDigital), QStringList{"Peak"});
    QCOMPARE(manager.getTruePeakScaleNames(Scale::DomainAnalog), QStringList{"PeakAnalog"});
}

void TestScaleManager::brokenFilesAreLoadedSafely()
{
    QTemporaryDir dir;
    QByteArray binary;
    for (int i = 0; i < 2048; ++i)
        binary.append(char((i * 31 + 7) & 0xff));
    writeScale(dir.path(), "Binary.ska", binary);
    writeScale(dir.path(), "Cut.ska", "@ScaleName Cut\n:-60,0,*\n:-2");
    writeScale(dir.path(), "Empty.ska", QByteArray());
    ScaleManager manager;
    manager.loadScales(dir.path());
    // Without a Dig60 in the folder, "Nothing" gives a null pointer. The check therefore makes
    // sure that "Cut" was found before the next line uses it.
    QVERIFY(manager.getScale("Cut") != manager.getScale("Nothing"));
    // The last line, ":-2", breaks off without a line end and still counts as a tick.
    QCOMPARE(manager.getScale("Cut")->getScalesCount(), 2);
    QCOMPARE(manager.getScale("Binary")->getName(), QString("Binary"));
}

void TestScaleManager::defaultFolderIsBesideWorkingFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("instruments"));
    QVERIFY(QDir(dir.path()).mkpath("scale"));
    writeScale(dir.filePath("scale"), "Dig60.ska", "@ScaleName Beside\n");
    // The working folder becomes "instruments", and loadScales() without an argument has to find
    // "scale" next to it. The object is declared after dir, so it is gone before the temporary
    // folder is removed.
    TestSupport::ScopedCurrentDir cwd(dir.filePath("instruments"));
    ScaleManager manager;
    manager.loadScales();
    QCOMPARE(manager.nameToLongName("Dig60"), QString("Beside"));
}

void TestScaleManager::reloadReplacesRegistry()
{
    QTemporaryDir dir;
    writeScale(dir.path(), "One.ska", "@ScaleName One\n");
    ScaleManager manager;
    manager.loadScales(dir.path());
    // A second load must replace the first. If it added to it, "One" would be listed twice and the
    // LRA domain would have 16 names.
    manager.loadScales(dir.path());
    QCOMPARE(manager.getDigitalScaleNames(), QStringList{"One"});
    QCOMPARE(manager.getScaleNames(Scale::DomainLra).size(), 8);
}

void TestScaleManager::laterScaleWinsName()
{
    QTemporaryDir dir;
    writeScale(dir.path(), "LRA10.ska", "@ScaleName File LRA\n@Domain LRA\n");
    ScaleManager manager;
    manager.loadScales(dir.path());
    // The file and a built-in scale share the name. The lookup gives the long name "LRA10" and not
    // "File LRA", so the built-in one takes the place of the file.
    QCOMPARE(manager.nameToLongName("LRA10"), QString("LRA10"));
    // Both stay in the list; the registry still deletes each once.
    QCOMPARE(manager.getScaleNames(Scale::DomainLra).count("LRA10"), 2);
}

void TestScaleManager::shippedScalesLoadCleanly()
{
    Dir dir(shippedFolder());
    const QStringList files = dir.getEntries();
    // The lower limit keeps the test from passing on an empty or wrong folder, where the loop
    // below would check nothing.
    QVERIFY2(files.size() >= 30, qPrintable(shippedFolder()));
    for (const QString& file : files) {
        QVERIFY2(file.endsWith(".ska"), qPrintable(file));
        Scale scale;
        // A new log for each file ties the output to the file that caused it.
        OutputLog log;
        QVERIFY(scale.load(file, shippedFolder()));
        // text() adds a line end even when nothing was collected, so the result is trimmed before
        // it is tested for being empty.
        const QString text = log.text().trimmed();
        QVERIFY2(text.isEmpty(), qPrintable(file + ": " + text));
        // Menus store the short name, so it has to find the scale again.
        QCOMPARE(scale.getShortName(), scale.getName());
        QVERIFY2(!scale.getLongName().isEmpty(), qPrintable(file));
        // Must come before the checks on neighbours and end ticks, which index the first and the
        // last entry.
        QVERIFY2(scale.getScalesCount() >= 2, qPrintable(file));
        QVERIFY2(scale.getScalesCount() <= Scale::MaxTicks, qPrintable(file));
        const Scale::_scale* ticks = scale.getScalesList();
        for (int i = 1; i < scale.getScalesCount(); ++i) {
            // Levels and positions both have to rise strictly; two equal neighbours would leave no
            // span between them to interpolate.
            QVERIFY2(ticks[i].level > ticks[i - 1].level, qPrintable(file));
            QVERIFY2(ticks[i].position > ticks[i - 1].position, qPrintable(file));
        }
        // The shipped files use the full range from 0 to 1000, unlike some built-in scales, whose
        // cut spacing ends just short of it.
        QCOMPARE(ticks[0].position, 0.0f);
        QCOMPARE(ticks[scale.getScalesCount() - 1].position, 1000.0f);
    }
}

void TestScaleManager::requiredNamesAreShipped()
{
    ScaleManager manager;
    manager.loadScales(shippedFolder());
    for (const char* name : RequiredScaleNames) {
        Scale* scale = manager.getScale(name);
        // A pointer alone proves nothing, since a missing name would return Dig60. Comparing the
        // name shows that the wanted scale itself was found. The LRA names in the list are the
        // ones the manager builds.
        QVERIFY2(scale && scale->getName() == QLatin1String(name), name);
    }
    QCOMPARE(manager.getScale("Ebu9")->isScaleAbsolute(), false);
    QCOMPARE(manager.getScale("Ebu9abs")->isScaleAbsolute(), true);
    QVERIFY(manager.getScale("TruePeak60-3")->isTruePeak());
    QVERIFY(manager.getScale("Spl")->isSpl());
    for (const char* standard : {"EBU", "ITU_BS_1771", "ATSC", "ARIB", "AGCOM", "CALM", "OP-59", "Custom", "SPL"})
        QVERIFY2(!manager.getScaleNamesForLoudness(standard).isEmpty(), standard);
    const QStringList digital = manager.getDigitalScaleNames();
    // Depends on the sort order, so a new shipped scale placed ahead of Dig60 would fail here.
    QCOMPARE(digital.first(), QString("Dig60"));
    // VuDig and Ebu9 are both in the registry, as the loop above shows, but must not be offered in
    // the digital list.
    QVERIFY(!digital.contains("VuDig"));
    QVERIFY(!digital.contains("Ebu9"));
    QCOMPARE(manager.getAnalogScaleNames().first(), QString("Din5"));
    QVERIFY(manager.getAnalogScaleNames().contains("British2a"));
    QCOMPARE(manager.getTruePeakScaleNames(Scale::DomainDigital), QStringList{"TruePeak60-3"});
}

void TestScaleManager::shippedLongNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("longName");
    QTest::newRow("British2a") << "British2a" << "British IIa";
    QTest::newRow("British2aMC") << "British2aMC" << "British IIa dial";
    QTest::newRow("qBritish2a") << "qBritish2a" << "British IIa (dBFS)";
    QTest::newRow("qBritish2aMC") << "qBritish2aMC" << "British IIa dial (dBFS)";
}

// The names the pages list, and no maker's or broadcaster's name among any of them. A
// stored configuration names its scale by file, which keeps finding the scale.
void TestScaleManager::shippedLongNames()
{
    QFETCH(QString, name);
    QFETCH(QString, longName);
    ScaleManager manager;
    manager.loadScales(shippedFolder());
    QCOMPARE(manager.nameToLongName(name), longName);
    // Guards against the fallback: the name must lead to its own scale and not to Dig60.
    QCOMPARE(manager.getScale(name)->getName(), name);
    // Goes through the names offered in both domains and looks at the long names, which are the
    // text a user sees.
    for (const QString& shipped : manager.getAnalogScaleNames() + manager.getDigitalScaleNames()) {
        const QString shown = manager.nameToLongName(shipped);
        QVERIFY2(!shown.contains(QLatin1String("BBC")) && !shown.contains(QLatin1String("Dolby")), qPrintable(shown));
    }
}

QUILLON_TEST(TestScaleManager)
#include "tst_scalemanager.moc"
