/*
 * Checks the XML description of the measurement that accompanies logged loudness data. Each test
 * puts groups into the global preset, has the configuration manager write the description below a
 * "Configuration" root, and then compares the whole text with a stored one or looks at single
 * elements. The device identity and the preset name are set once for all tests, and a scripted
 * device stands in for the hardware. The groups are removed after each test, because the
 * description is built from whatever the preset holds.
 */
#include "measurementtest.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"
#include "tst_loudnessfakegroup.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "hardware/systemfunctions.h"
#include "instrument/logginginstrument.h"

#include <QScopeGuard>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

namespace LoggingConfigurationTest {

// A group whose logging test answers yes although it holds no logging instrument.
class ClaimsLoggingGroup : public MeasuringGroup
{
public:
    // The stepped clock takes the place of real time for this group.
    ClaimsLoggingGroup() : MeasuringGroup(TestSupport::steppedClock) {}
    // Ignores its argument, so the group claims to log with and without the USB flag and the
    // search for its instrument is reached in both cases.
    bool isLoggingEnabled(bool) override { return true; }
};

// The description under a root "Configuration", as the log store builds it, in the
// text form the store stores (before its line breaks become blanks), with the firmware
// version as "@VERSION@".
QString loggingText(bool usb)
{
    // The version is replaced by a placeholder so that the stored texts stay valid when the
    // firmware version changes.
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Configuration")));
    g_configManager.getLoggingConfiguration(root.get(), usb);
    return root->toString().replace(getVersion(), QStringLiteral("@VERSION@"));
}

QString golden(const QString& name)
{
    return QString::fromUtf8(TestSupport::readFile(TestSupport::testData("config/logging/") + name));
}

// The result belongs to the tree under root and is valid only as long as that lives; it is null
// when nothing was written.
XmlNode* measurement(XmlNode* root)
{
    return xmlGetNode(root, QStringLiteral("LoudnessMeasurement"));
}

// Adds a stereo group to the preset and gives it a logging instrument, also for LoggingModeOff,
// where the instrument is there but must not count. The pointer is borrowed; cleanup() takes the
// group away.
MeasuringGroup* addLoggedGroup(const QString& name, LoggingMode mode, const QString& standard = QStringLiteral("EBU"))
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), standard);
    group->setObjectName(name);
    group->addLoggingInstrument(mode);
    return group;
}

// The set-up is split by lifetime: identity and device last for the whole class, the groups for
// one test or data row.
class TestLoggingConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void headerWithoutTimecodeOrLogging();
    void loggedGroupWithTimecode();
    void timeReference_data();
    void timeReference();
    void loggedGroupsByMode_data();
    void loggedGroupsByMode();
    void splStandardHasNoTargetOrTestTime();
    void thresholdsComeFromTheLoggingInstrument();
    void loggedGroupWithoutItsInstrumentEndsEarly();
    void namesReachAReaderIntact();

private:
    // Installed by address, so it has to outlive its use. As a member it lasts through all tests,
    // and cleanupTestCase() uninstalls it before it is destroyed.
    ScriptedHardwareDevice m_device;
};

// Fixes the values that identify the device, so that the stored texts do not depend on the machine
// the tests run on.
void TestLoggingConfiguration::initTestCase()
{
    MeasurementTest::prepare();
    HardwareDevice::install(&m_device);
    m_device.setChipId(QByteArray::fromHex("0123456789ab"));
    g_globalConfig->getDeviceNameAttribute()->setValue(QStringLiteral("Studio 1"));
    g_globalConfig->getSerialNumberAttribute()->setValue(QStringLiteral("4711"));
    g_globalConfig->getModelNumberAttribute()->setValue(QStringLiteral("47300"));
    g_configManager.setPresetName(QStringLiteral("NEWS"));
}

void TestLoggingConfiguration::cleanup()
{
    MeasurementTest::cleanUp();
}

void TestLoggingConfiguration::cleanupTestCase()
{
    // The pointer to the member is withdrawn first, so nothing can reach the device once this
    // object is gone.
    HardwareDevice::install(nullptr);
    g_configManager.terminate();
}

// Groups that do not log give nothing; no preset was loaded, so the identifier is null.
void TestLoggingConfiguration::headerWithoutTimecodeOrLogging()
{
    // Three groups that must leave no trace: a measuring group without logging, one whose logging
    // instrument is switched off, and one without audio.
    MeasurementTest::addGroup();
    addLoggedGroup(QStringLiteral("OFF"), LoggingModeOff);
    g_configManager.addInstrumentGroup(new NonAudioGroup);
    QCOMPARE(loggingText(true), golden(QStringLiteral("header.xml")));
}

void TestLoggingConfiguration::loggedGroupWithTimecode()
{
    MeasurementTest::addTimecodeGroup(TimecodeFramerate30dfps)->getTimecodeTypeAttribute()->setValue(TimecodeTypeVitc);
    addLoggedGroup(QStringLiteral("MAIN"), LoggingModeUsb);
    QCOMPARE(loggingText(true), golden(QStringLiteral("vitc_ebu.xml")));
}

// A type of -1 stands for no timecode group at all. The "dfps" rates are written as 29.97 and
// 23.98, the plain ones as whole numbers. The 2 in the last row is a type that is neither LTC nor
// VITC and must be written as Unknown.
void TestLoggingConfiguration::timeReference_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("framerate");
    QTest::newRow("no timecode group") << -1 << 0 << "None" << "";
    QTest::newRow("LTC 30") << int(TimecodeTypeLtc) << int(TimecodeFramerate30fps) << "LTC" << "30";
    QTest::newRow("VITC 25") << int(TimecodeTypeVitc) << int(TimecodeFramerate25fps) << "VITC" << "25";
    QTest::newRow("VITC 29.97") << int(TimecodeTypeVitc) << int(TimecodeFramerate30dfps) << "VITC" << "29.97";
    QTest::newRow("LTC 23.98") << int(TimecodeTypeLtc) << int(TimecodeFramerate24dfps) << "LTC" << "23.98";
    QTest::newRow("another type") << 2 << int(TimecodeFramerate24fps) << "Unknown" << "24";
}

void TestLoggingConfiguration::timeReference()
{
    QFETCH(int, type);
    QFETCH(int, rate);
    QFETCH(QString, reference);
    QFETCH(QString, framerate);
    if (type >= 0)
        MeasurementTest::addTimecodeGroup(TimecodeFramerate(rate))->getTimecodeTypeAttribute()->setValue(
            TimecodeType(type));
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Configuration")));
    g_configManager.getLoggingConfiguration(root.get(), false);
    XmlNode* header = measurement(root.get());
    QVERIFY(header);
    // Without a timecode group the frame rate element is left out altogether, not written empty.
    const QStringList tail = framerate.isEmpty() ? QStringList{"TimeReference"}
                                                 : QStringList{"TimeReference", "TimecodeFramerate"};
    // Skips the eight elements in front. As no group logs here, the time reference and the frame
    // rate are the last children, so the comparison also shows that nothing follows them.
    QCOMPARE(LoudnessTest::childNames(header).mid(8), tail);
    QCOMPARE(xmlGetText(header, QStringLiteral("TimeReference")), reference);
    // For the row without timecode this expects an empty text, which is what reading a missing
    // element gives.
    QCOMPARE(xmlGetText(header, QStringLiteral("TimecodeFramerate")), framerate);
}

void TestLoggingConfiguration::loggedGroupsByMode_data()
{
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QStringList>("sources");
    QTest::newRow("USB flag") << true << QStringList{"USB", "IP"};
    QTest::newRow("no USB flag") << false << QStringList{"IP"};
}

// One group of each mode is in the preset. With the flag set, the USB and the IP group are
// described, in preset order; without it the IP group alone. The group that is off appears in
// neither case.
void TestLoggingConfiguration::loggedGroupsByMode()
{
    QFETCH(bool, usb);
    QFETCH(QStringList, sources);
    addLoggedGroup(QStringLiteral("OFF"), LoggingModeOff);
    addLoggedGroup(QStringLiteral("USB"), LoggingModeUsb);
    addLoggedGroup(QStringLiteral("IP"), LoggingModeIp);
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Configuration")));
    g_configManager.getLoggingConfiguration(root.get(), usb);
    QStringList names;
    for (XmlNode* source : xmlGetNodes(measurement(root.get()), QStringLiteral("DataSource")))
        names << xmlGetText(source, QStringLiteral("SourceName"));
    QCOMPARE(names, sources);
}

void TestLoggingConfiguration::splStandardHasNoTargetOrTestTime()
{
    addLoggedGroup(QStringLiteral("SPL"), LoggingModeIp, QStringLiteral("SPL"));
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Configuration")));
    g_configManager.getLoggingConfiguration(root.get(), true);
    const XmlNode* source = xmlGetNode(measurement(root.get()), QStringLiteral("DataSource"));
    QVERIFY(source);
    const QStringList names = LoudnessTest::childNames(source);
    // ThresholdMaxTPMain follows directly on LoudnessMode, which leaves no place for a target
    // between them. The total of 14 then guards the rest of the list against an extra element.
    QCOMPARE(names.mid(0, 5),
             QStringList({"SourceName", "AudioMode", "Domain", "LoudnessMode", "ThresholdMaxTPMain"}));
    QCOMPARE(names.size(), 14);
}

void TestLoggingConfiguration::thresholdsComeFromTheLoggingInstrument()
{
    MeasuringGroup* group = addLoggedGroup(QStringLiteral("MAIN"), LoggingModeIp);
    LoggingInstrument* logging = group->getLoggingInstrument();
    // 2.5 and -17.25 are exact in binary, so their text form has no rounding digits. Only one of
    // the two short-term limits is changed: the secondary one must still read 3, which shows that
    // the two are not mixed up.
    logging->getMaxShorttermMainAttribute()->setValue(2.5f);
    logging->getMinIntegratedSecondaryAttribute()->setValue(-17.25f);
    group->standard()->getTargetLevelAttribute()->setValue(-24);
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Configuration")));
    g_configManager.getLoggingConfiguration(root.get(), false);
    const XmlNode* source = xmlGetNode(measurement(root.get()), QStringLiteral("DataSource"));
    QCOMPARE(xmlGetText(source, QStringLiteral("TargetLoudness")), QStringLiteral("-24"));
    QCOMPARE(xmlGetText(source, QStringLiteral("ThresholdMaxShortMain")), QStringLiteral("2.5"));
    QCOMPARE(xmlGetText(source, QStringLiteral("ThresholdMaxShortSecondary")), QStringLiteral("3"));
    QCOMPARE(xmlGetText(source, QStringLiteral("ThresholdMinIntegratedSecondary")), QStringLiteral("-17.25"));
}

// The description ends where the group is; what came before stays.
void TestLoggingConfiguration::loggedGroupWithoutItsInstrumentEndsEarly()
{
    addLoggedGroup(QStringLiteral("FIRST"), LoggingModeIp);
    // Placed between two sound groups: FIRST has to be described, while LAST must be missing
    // although it logs properly. The preset owns the group from the next line on.
    auto* broken = new ClaimsLoggingGroup;
    g_configManager.addInstrumentGroup(broken);
    addLoggedGroup(QStringLiteral("LAST"), LoggingModeIp);
    // Starts after the groups are set up, so the one expected line can only come from writing or
    // reading the description.
    TestSupport::MessageCapture messages;
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Configuration")));
    g_configManager.getLoggingConfiguration(root.get(), true);
    const QList<XmlNode*> sources = xmlGetNodes(measurement(root.get()), QStringLiteral("DataSource"));
    QCOMPARE(sources.size(), 1);
    QCOMPARE(xmlGetText(sources.first(), QStringLiteral("SourceName")), QStringLiteral("FIRST"));
    QCOMPARE(messages.lines(), QStringList{"Logging is enabled, but logging instrument could not be found!"});
}

// The log store keeps the text with its line breaks turned into blanks.
void TestLoggingConfiguration::namesReachAReaderIntact()
{
    const QString deviceName = g_globalConfig->getDeviceName();
    // Puts the device name back on every way out, also when a check fails and returns early; the
    // other tests compare against the name set in initTestCase(). The lambda holds its own copy of
    // the old name.
    const auto restore = qScopeGuard([deviceName] { g_globalConfig->getDeviceNameAttribute()->setValue(deviceName); });
    g_globalConfig->getDeviceNameAttribute()->setValue(QStringLiteral("A & B <C>"));
    // Contains the characters XML has to escape and a line break. The break is not escaped but
    // turned into a blank by the replacement below, so the reader is expected to see a blank
    // between "&" and ">".
    const QString name = QStringLiteral("Q\"<&\n>'R");
    addLoggedGroup(name, LoggingModeIp);
    const QString stored = loggingText(true).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QXmlStreamReader reader(stored);
    QStringList texts;
    // The loop also ends on malformed XML, since atEnd() is true after an error; hence the check
    // of hasError() before the texts are compared.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && (reader.name() == u"SourceName" || reader.name() == u"Name"))
            texts << reader.readElementText();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // The device name comes first because the header precedes the data sources.
    QCOMPARE(texts, QStringList({"A & B <C>", "Q\"<& >'R"}));
}

QUILLON_TEST(TestLoggingConfiguration)

} // namespace LoggingConfigurationTest

#include "tst_loggingconfiguration.moc"
