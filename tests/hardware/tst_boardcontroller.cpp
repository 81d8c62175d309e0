/*
 * Tests how the controller turns the configured variant into boards and domains, and how output
 * routing is calculated, saved to XML and loaded again. Nearly every test follows one order:
 * choose the variant, call init, then look up domains by name, because init builds the set for the
 * variant that is current at that moment. Routing is compared as names and indexes, which stay
 * comparable after a rebuild has replaced the domain objects. Some tests use a local controller
 * and others the global g_boardController, which keeps its routing between tests and is therefore
 * initialised first in each of them.
 */
#include "hardware/board/analogin2board.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/domain/domain.h"
#include "hardware/domain/domainchannel.h"
#include "config/globalconfig.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"
#include "testsupport.h"
#include "utility/fastxml.h"

#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

using Routing = QList<QPair<QString, int>>;

// The caller owns the returned tree and checks it for null before use.
std::unique_ptr<XmlNode> readFixture(const QString& name)
{
    return TestSupport::parse(QString::fromUtf8(TestSupport::readFile(TestSupport::testData("hardware/") + name)));
}

// Every domain's routing as source names and indexes, in controller order.
QList<Routing> routingOf(const BoardControllerBase& controller)
{
    // The snapshot holds names rather than Domain pointers, so a routing taken before init can be
    // compared with one taken after it. The name of every entry's source is read, so each entry
    // must have a source domain, even an unrouted one with index -1.
    QList<Routing> result;
    for (const Domain* domain : controller.getDomains()) {
        Routing routing;
        for (const DomainChannel* entry : domain->getInputDomainChannels())
            routing.append({entry->getDomain()->getObjectName(), entry->getDomainIndex()});
        result.append(routing);
    }
    return result;
}

// Stands in for an audio group: holds a domain pointer across board
// re-initialisations and rebinds it by name afterwards.
struct DomainHolder
{
    // Not owned. It becomes null when a rebind finds no domain of the same name.
    Domain* domain = nullptr;

    // The name is read from the old domain, which therefore has to be still alive after the
    // controller was rebuilt. Once the pointer is null the name is lost, and later rebinds leave
    // it null even if such a domain exists again.
    void rebind(const BoardControllerBase& controller)
    {
        if (domain)
            domain = controller.getDomainByName(domain->getObjectName());
    }
};

} // namespace

class TestBoardController : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void variants_data();
    void variants();
    void routingWords_data();
    void routingWords();
    void sdiVariantRoutesAesOutputsToSdi();
    void lookups();
    void aesReference_data();
    void aesReference();
    void initCommitsEepromCorrections();
    void analogGainReachesAnalogBoards();
    void outputRoutingRoundTrip();
    void loadingFaultyRouting_data();
    void loadingFaultyRouting();
    void loadingWithoutRoutingKeepsDefaults();
    void reinitialisingKeepsHeldDomainsValid();
};

// Runs after every test function and data row. The global controller is not rebuilt here, so it
// keeps the last test's domains until the next init.
void TestBoardController::cleanup()
{
    g_globalConfig->setOv5Sdi(false);
    HardwareDevice::install(nullptr);
}

// Boards and domains are listed in controller order, since the test compares whole lists and not
// sets.
void TestBoardController::variants_data()
{
    QTest::addColumn<bool>("sdiVariant");
    QTest::addColumn<QStringList>("boardTypes");
    QTest::addColumn<QList<int>>("boardSlots");
    QTest::addColumn<QStringList>("domains");
    QTest::addColumn<QList<int>>("inputCounts");
    QTest::addColumn<QList<int>>("outputCounts");
    QTest::addColumn<int>("digitalInputsWithoutSdi");

    // There are four boards but three domains: the unpopulated board contributes none. All of them
    // report slot 0.
    QTest::newRow("standard") << false
                              << QStringList{"not populated", "2 channel analog", "2 channel SPDIF", "6 channel AES"}
                              << QList<int>{0, 0, 0, 0} << QStringList{"analog", "digital SPDIF", "digital"}
                              << QList<int>{2, 2, 6} << QList<int>{0, 0, 0} << 5;
    // The names "digital" and "analog" exist in both variants with different shapes. Here they are
    // output domains with 16 and 2 outputs and no inputs; on the standard variant they have 6 and
    // 2 inputs and no outputs.
    QTest::newRow("sdi") << true << QStringList{"3G SDI", "AES out", "Analog out", "Monitoring", "AuxIn"}
                         << QList<int>{0, 1, 2, 3, 4} << QStringList{"sdi", "digital", "analog", "monitoring", "AuxIn"}
                         << QList<int>{16, 0, 0, 2, 1} << QList<int>{0, 16, 2, 0, 0} << 4;
}

void TestBoardController::variants()
{
    QFETCH(bool, sdiVariant);
    QFETCH(QStringList, boardTypes);
    QFETCH(QList<int>, boardSlots);
    QFETCH(QStringList, domains);
    QFETCH(QList<int>, inputCounts);
    QFETCH(QList<int>, outputCounts);
    QFETCH(int, digitalInputsWithoutSdi);

    g_globalConfig->setOv5Sdi(sdiVariant);
    BoardController controller;
    // The variant has to be set by now, as init chooses the boards from it.
    controller.init();

    QStringList types;
    QList<int> slotNumbers;
    for (int i = 0; i < controller.getBoardCount(); ++i) {
        types << QString::fromLatin1(controller.getBoard(i)->getTypeName());
        slotNumbers << controller.getBoard(i)->getSlot();
    }
    // Comparing the type list first means that a wrong or missing board is reported by name before
    // any channel count is looked at.
    QCOMPARE(types, boardTypes);
    QCOMPARE(slotNumbers, boardSlots);

    QStringList names;
    QList<int> inputs;
    QList<int> outputs;
    for (Domain* domain : controller.getDomains()) {
        names << domain->getObjectName();
        inputs << domain->getInputChannelCount();
        outputs << domain->getOutputChannelCount();
    }
    QCOMPARE(names, domains);
    QCOMPARE(inputs, inputCounts);
    QCOMPARE(outputs, outputCounts);
    QCOMPARE(controller.getDigitalInputsWithoutSDI(), digitalInputsWithoutSdi);
}

// Each row asks one domain for one of five values, picked by the word column. An input without a
// source is expected as 255 and an output that does not exist as -1, so the two must not be mixed
// up.
void TestBoardController::routingWords_data()
{
    QTest::addColumn<bool>("sdiVariant");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("expected");

    // Standard variant: every board in slot 0.
    QTest::newRow("std analog in 0") << false << "analog" << "input" << 0 << 6;
    // The analog input offset of the standard variant is 6, so channel 1 gives 6 + 1 = 7. The
    // domain has two inputs, and channel 2 in the next row is already out of range.
    QTest::newRow("std analog in 1") << false << "analog" << "input" << 1 << 7;
    QTest::newRow("std analog in 2") << false << "analog" << "input" << 2 << 255;
    QTest::newRow("std analog out 0") << false << "analog" << "output" << 0 << -1;
    QTest::newRow("std analog hw 1") << false << "analog" << "hw" << 1 << 1;
    QTest::newRow("std spdif in 0") << false << "digital SPDIF" << "input" << 0 << 0;
    QTest::newRow("std spdif in 1") << false << "digital SPDIF" << "input" << 1 << 1;
    QTest::newRow("std aes in 0") << false << "digital" << "input" << 0 << 0;
    QTest::newRow("std aes in 5") << false << "digital" << "input" << 5 << 5;
    QTest::newRow("std aes in 6") << false << "digital" << "input" << 6 << 255;
    QTest::newRow("std aes out 0") << false << "digital" << "output" << 0 << -1;
    QTest::newRow("std aes hw 5") << false << "digital" << "hw" << 5 << 5;
    // The frequency index is shared by a channel pair: 5 / 2 = 2 in whole numbers.
    QTest::newRow("std aes freq 5") << false << "digital" << "frequency" << 5 << 2;
    // The status index is 32 times the hardware index of the same channel: 5 * 32 = 160. The SDI
    // row below fits as well, with 17 * 32 = 544.
    QTest::newRow("std aes status 5") << false << "digital" << "status" << 5 << 160;

    // SDI variant: boards in slots 0 to 4.
    QTest::newRow("sdi in 0") << true << "sdi" << "input" << 0 << 32;
    // Inputs count on from the board's digital offset: 32 + 15 = 47 is the last one, and channel
    // 16 gives 255.
    QTest::newRow("sdi in 15") << true << "sdi" << "input" << 15 << 47;
    QTest::newRow("sdi in 16") << true << "sdi" << "input" << 16 << 255;
    QTest::newRow("sdi out 0") << true << "sdi" << "output" << 0 << -1;
    QTest::newRow("sdi freq 0") << true << "sdi" << "frequency" << 0 << 8;
    // Unlike the AES channels, all 16 SDI channels share one frequency index. Channel 16 moves on
    // to 9 and is not rejected, so this calculation does not check the channel count.
    QTest::newRow("sdi freq 15") << true << "sdi" << "frequency" << 15 << 8;
    QTest::newRow("sdi freq 16") << true << "sdi" << "frequency" << 16 << 9;
    QTest::newRow("sdi status 1") << true << "sdi" << "status" << 1 << 544;
    QTest::newRow("sdi hw 1") << true << "sdi" << "hw" << 1 << 17;
    // The AES outputs take 16 to 31 and the analog outputs follow directly at 32 and 33, so the
    // two ranges do not overlap.
    QTest::newRow("aes-out out 0") << true << "digital" << "output" << 0 << 16;
    QTest::newRow("aes-out out 3") << true << "digital" << "output" << 3 << 19;
    QTest::newRow("aes-out out 15") << true << "digital" << "output" << 15 << 31;
    QTest::newRow("aes-out in 0") << true << "digital" << "input" << 0 << 255;
    QTest::newRow("aes-out hw 0") << true << "digital" << "hw" << 0 << -1;
    QTest::newRow("analog-out out 0") << true << "analog" << "output" << 0 << 32;
    QTest::newRow("analog-out out 1") << true << "analog" << "output" << 1 << 33;
    QTest::newRow("analog-out out 2") << true << "analog" << "output" << 2 << -1;
    QTest::newRow("analog-out in 0") << true << "analog" << "input" << 0 << 255;
    // The two monitoring inputs are not neighbours: 74 and 90 lie 16 apart, so the second cannot
    // be derived by adding 1.
    QTest::newRow("monitoring in 0") << true << "monitoring" << "input" << 0 << 74;
    QTest::newRow("monitoring in 1") << true << "monitoring" << "input" << 1 << 90;
    QTest::newRow("monitoring hw 1") << true << "monitoring" << "hw" << 1 << 25;
    QTest::newRow("aux in 0") << true << "AuxIn" << "input" << 0 << 0;
    // The aux domain has one input, yet channel 3 gives the same 0 as channel 0. It does not
    // report 255 for a channel out of range as the other domains do.
    QTest::newRow("aux in 3") << true << "AuxIn" << "input" << 3 << 0;
    QTest::newRow("aux hw 0") << true << "AuxIn" << "hw" << 0 << -1;
}

void TestBoardController::routingWords()
{
    QFETCH(bool, sdiVariant);
    QFETCH(QString, domain);
    QFETCH(QString, word);
    QFETCH(int, channel);
    QFETCH(int, expected);

    g_globalConfig->setOv5Sdi(sdiVariant);
    BoardController controller;
    controller.init();
    Domain* found = controller.getDomainByName(domain);
    // Domain names depend on the variant, so a row that pairs a name with the wrong variant stops
    // here instead of dereferencing null.
    QVERIFY(found);
    int value = 0;
    // The final branch fails the row, so a misspelt word cannot pass by comparing the initial 0
    // with an expected 0.
    if (word == "input")
        value = found->calculateAudioInputRouting(channel);
    else if (word == "output")
        value = found->calculateAudioOutputRouting(channel);
    else if (word == "hw")
        value = found->calculateHwStatusIndex(channel);
    else if (word == "frequency")
        value = found->calculateFrequencyPhaseIndex(channel);
    else if (word == "status")
        value = found->calculateStatusIndex(channel);
    else
        QFAIL("unknown routing word");
    QCOMPARE(value, expected);
}

void TestBoardController::sdiVariantRoutesAesOutputsToSdi()
{
    g_globalConfig->setOv5Sdi(true);
    BoardController controller;
    controller.init();
    Domain* sdi = controller.getDomainByName("sdi");
    Domain* aesOut = controller.getDomainByName("digital");
    QVERIFY(sdi && aesOut);
    // The labels run in four groups of four, from I-1 to IV-4, which matches the 16 inputs.
    QCOMPARE(sdi->getPhysicalInputShortChannelLabels().first(), QString("I-1"));
    QCOMPARE(sdi->getPhysicalInputShortChannelLabels().last(), QString("IV-4"));
    QCOMPARE(aesOut->getInputDomainChannels().size(), 16);
    // After init alone, AES output k takes SDI input k. loadingFaultyRouting builds on this
    // default to recognise entries that a load left alone.
    for (int k = 0; k < 16; ++k) {
        QCOMPARE(aesOut->getInputDomain(k), sdi);
        QCOMPARE(aesOut->getInputDomainIndex(k), k);
    }

    std::unique_ptr<XmlNode> root(xmlCreateRoot("Config"));
    controller.saveOutputRouting(root.get());
    // Saving writes one element per domain below OutputRouting, and in it one child per output
    // channel, in channel order.
    const XmlNode* written = xmlGetNode(root.get(), "OutputRouting/digital");
    QVERIFY(written);
    QCOMPARE(written->getChildCount(), 16);
    for (int k = 0; k < 16; ++k) {
        QCOMPARE(written->getChild(k)->getNameOrText(), QString("DomainChannel"));
        QCOMPARE(xmlGetText(written->getChild(k), "Name"), QString("sdi"));
        // The fallback -2 makes a missing Index visible, since -1 is a legitimate value for an
        // unrouted output.
        QCOMPARE(xmlGetInt(written->getChild(k), "Index", -2), k);
    }
    // The analog outputs have no inputs in their own domain: unrouted.
    const XmlNode* analog = xmlGetNode(root.get(), "OutputRouting/analog");
    // Unrouted outputs are written too, so the position of a child still tells its channel.
    QCOMPARE(analog->getChildCount(), 2);
    QCOMPARE(xmlGetText(analog->getChild(1), "Name"), QString("analog"));
    QCOMPARE(xmlGetInt(analog->getChild(1), "Index"), -1);
}

void TestBoardController::lookups()
{
    BoardController controller;
    // Before init the controller is empty, and a lookup must answer null rather than fail.
    QCOMPARE(controller.getBoardCount(), 0);
    QVERIFY(!controller.getDomainByName("analog"));
    controller.init();
    QCOMPARE(controller.getBoardCount(), 4);
    // Both ends of the range are tried: -1 and the count itself give null, while 3 is the last
    // valid index of four boards.
    QVERIFY(!controller.getBoard(-1));
    QVERIFY(!controller.getBoard(controller.getBoardCount()));
    QVERIFY(controller.getBoard(3));
    // A domain of the other variant, a name in different case and a null name all have to give
    // null.
    QVERIFY(!controller.getDomainByName("sdi"));
    QVERIFY(!controller.getDomainByName("Analog"));
    QVERIFY(!controller.getDomainByName(QString()));
    QCOMPARE(controller.getDomainByName("digital")->getPhysicalInputChannelLabels(),
             QStringList({"AES 1a", "AES 1b", "AES 2a", "AES 2b", "AES 3a", "AES 3b"}));
    // Saving and loading against no node changes nothing and does not crash.
    controller.saveOutputRouting(nullptr);
    controller.loadOutputRouting(nullptr);

    // The base controller gets no boards from init. With no references at all, every lookup has to
    // fall back to the internal one, which SyncRef1 stands for here.
    BoardControllerBase base;
    base.init();
    QCOMPARE(base.getBoardCount(), 0);
    QCOMPARE(base.getAesReference(SyncRef1), AesReferenceInternal);
}

// References are numbered across the boards in controller order, and the expected value is the
// index within the board that is hit. The standard boards have 0, 1, 1 and 3 references, so 2 to 4
// are the AES inputs with indexes 0 to 2. Anything outside gives 9.
void TestBoardController::aesReference_data()
{
    QTest::addColumn<bool>("sdiVariant");
    QTest::addColumn<int>("ref");
    QTest::addColumn<int>("expected");

    QTest::newRow("std analog") << false << 0 << 0;
    QTest::newRow("std spdif") << false << 1 << 0;
    QTest::newRow("std aes 1") << false << 2 << 0;
    QTest::newRow("std aes 2") << false << 3 << 1;
    QTest::newRow("std aes 3") << false << 4 << 2;
    QTest::newRow("std beyond") << false << 5 << 9;
    QTest::newRow("std negative") << false << -1 << 9;
    QTest::newRow("sdi first") << true << 0 << 0;
    // The first four SDI boards have one reference each and the aux board has none, so 3 is the
    // last valid number and 4 is already beyond.
    QTest::newRow("sdi monitoring") << true << 3 << 0;
    QTest::newRow("sdi beyond") << true << 4 << 9;
}

void TestBoardController::aesReference()
{
    QFETCH(bool, sdiVariant);
    QFETCH(int, ref);
    QFETCH(int, expected);

    g_globalConfig->setOv5Sdi(sdiVariant);
    BoardController controller;
    controller.init();
    QCOMPARE(int(controller.getAesReference(SyncRef(ref))), expected);
}

void TestBoardController::initCommitsEepromCorrections()
{
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    QByteArray image(EepromImageSize, '\0');
    // Byte 9 is the low byte of the first big-endian word at offset 8, so channel 0 gets 5
    // hundredths, or 0.05 dB.
    image[9] = char(5);
    device.setEepromImage(0, image);
    Cyclone cyclone;
    // init writes the correction table to the hardware when this global is set, so it must point
    // to an object before init is called.
    g_cyclone = &cyclone;

    BoardController controller;
    controller.init();
    // Reset before the first comparison: a failing QCOMPARE returns at once, and the global would
    // then keep pointing to the destroyed local.
    g_cyclone = nullptr;
    QCOMPARE(controller.getBoard(1)->getAdcCorrectionDb(0), 0.05f);
    // The digital board reads 0 although the image at address 0 holds a correction, because it has
    // no analog inputs.
    QCOMPARE(controller.getBoard(2)->getAdcCorrectionDb(0), 0.0f);
    QCOMPARE(device.callCount("writeAdcCorrectionTable()"), 1);

    // Without the FPGA object the corrections are still loaded.
    controller.init();
    // init has created new boards, so the value was read from the EEPROM again. The call count is
    // a running total, and staying at 1 means this second init wrote no table.
    QCOMPARE(controller.getBoard(1)->getAdcCorrectionDb(0), 0.05f);
    QCOMPARE(device.callCount("writeAdcCorrectionTable()"), 1);
}

void TestBoardController::analogGainReachesAnalogBoards()
{
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    BoardController controller;
    controller.init();
    // The standard variant has one analog input board, in slot 0, so a single call with gain 1 is
    // expected.
    controller.setAnalogGain(true);
    g_globalConfig->setOv5Sdi(true);
    controller.init();
    // On the SDI variant the aux input board in slot 4 is the one reached; the analog output board
    // in slot 2 must not appear in the log.
    controller.setAnalogGain(false);
    controller.onVsync();
    // The exact list also shows that neither init nor onVsync adds an entry.
    QCOMPARE(device.calls(), QStringList({"setGain(0,1)", "setGain(4,0)"}));
}

void TestBoardController::outputRoutingRoundTrip()
{
    g_globalConfig->setOv5Sdi(true);
    g_boardController.init();
    Domain* aesOut = g_boardController.getDomainByName("digital");
    Domain* analogOut = g_boardController.getDomainByName("analog");
    // The edits cover different cases: source and index changed together, source changed alone
    // (output 5 keeps index 5), and index changed alone to -1 for an unrouted output.
    aesOut->setInputDomain(0, g_boardController.getDomainByName("monitoring"));
    aesOut->setInputDomainIndex(0, 1);
    aesOut->setInputDomain(5, g_boardController.getDomainByName("AuxIn"));
    aesOut->setInputDomainIndex(15, -1);
    // An analog output starts with its own domain and index -1, so this gives it a real source,
    // SDI input 9.
    analogOut->setInputDomain(1, g_boardController.getDomainByName("sdi"));
    analogOut->setInputDomainIndex(1, 9);
    // Taken after the edits and before the rebuild, as the domain pointers above belong to the
    // current configuration.
    const QList<Routing> saved = routingOf(g_boardController);

    std::unique_ptr<XmlNode> root(xmlCreateRoot("Config"));
    g_boardController.saveOutputRouting(root.get());
    const QString text = TestSupport::indentedText(root.get());

    // Going through text and the parser, and not handing over the tree in memory, also covers how
    // names and numbers survive being written out.
    std::unique_ptr<XmlNode> read = TestSupport::parse(text);
    const XmlNode* routing = xmlGetNode(read.get(), "OutputRouting");
    QVERIFY(routing);
    QStringList elementNames;
    for (int i = 0; i < routing->getChildCount(); ++i)
        elementNames << routing->getChild(i)->getNameOrText();
    // Domains without outputs, such as sdi and monitoring, are written as well, in controller
    // order.
    QCOMPARE(elementNames, QStringList({"sdi", "digital", "analog", "monitoring", "AuxIn"}));

    g_boardController.init();
    // Proves that init really went back to the defaults; otherwise the comparison after the load
    // would hold even if loading did nothing.
    QVERIFY(routingOf(g_boardController) != saved);
    g_boardController.loadOutputRouting(read.get());
    QCOMPARE(routingOf(g_boardController), saved);

    // The standard variant keeps its blank in the element name.
    g_globalConfig->setOv5Sdi(false);
    g_boardController.init();
    std::unique_ptr<XmlNode> standard(xmlCreateRoot("Config"));
    g_boardController.saveOutputRouting(standard.get());
    std::unique_ptr<XmlNode> readStandard = TestSupport::parse(TestSupport::indentedText(standard.get()));
    // XML itself does not allow a blank in an element name, so this relies on the project's own
    // writer and parser accepting it.
    QVERIFY(xmlGetNode(readStandard.get(), "OutputRouting/digital SPDIF"));
    g_boardController.loadOutputRouting(readStandard.get());
}

// Each row gives the expected state of one output after loading the faulty preset. For AES
// outputs, source sdi with an index equal to the channel is the default from init, so such a row
// means that the entry was left alone.
void TestBoardController::loadingFaultyRouting_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("index");

    QTest::newRow("routed") << "digital" << 0 << "monitoring" << 1;
    QTest::newRow("unknown source keeps entry") << "digital" << 1 << "sdi" << 1;
    // Children are matched to outputs by position, so a child with another element name still sets
    // output 2.
    QTest::newRow("child name not compared") << "digital" << 2 << "AuxIn" << 0;
    // The 0 differs from the default 3: a missing index does not keep the old one, unlike a
    // missing source name, which keeps the whole entry.
    QTest::newRow("missing index reads 0") << "digital" << 3 << "sdi" << 0;
    // The loader does not compare the index with the channel count of the source. The range is
    // dealt with when the routing is calculated.
    QTest::newRow("index stored as read") << "digital" << 4 << "sdi" << 99;
    QTest::newRow("names are case-sensitive") << "digital" << 5 << "sdi" << 5;
    QTest::newRow("missing name keeps entry") << "digital" << 6 << "sdi" << 6;
    QTest::newRow("text child keeps entry") << "digital" << 7 << "sdi" << 7;
    QTest::newRow("missing children keep entries") << "digital" << 8 << "sdi" << 8;
    QTest::newRow("last entry") << "digital" << 15 << "sdi" << 15;
    QTest::newRow("analog 0") << "analog" << 0 << "sdi" << 7;
    // The analog domain has two outputs, so a further child has no entry to go to and must not
    // disturb this one.
    QTest::newRow("analog 1, extra child ignored") << "analog" << 1 << "sdi" << 8;
}

void TestBoardController::loadingFaultyRouting()
{
    QFETCH(QString, domain);
    QFETCH(int, channel);
    QFETCH(QString, source);
    QFETCH(int, index);

    g_globalConfig->setOv5Sdi(true);
    // The global controller still holds what the previous row loaded; init restores the defaults
    // on which the kept entries depend.
    g_boardController.init();
    std::unique_ptr<XmlNode> preset = readFixture("outputrouting_bad.xml");
    QVERIFY(preset);
    g_boardController.loadOutputRouting(preset.get());
    Domain* found = g_boardController.getDomainByName(domain);
    QCOMPARE(found->getInputDomain(channel)->getObjectName(), source);
    QCOMPARE(found->getInputDomainIndex(channel), index);
    // An index beyond its source's channels routes nowhere rather than crashing.
    Domain* aesOut = g_boardController.getDomainByName("digital");
    // Output 4 holds index 99 on a source with 16 channels.
    QCOMPARE(aesOut->getInputDomain(4)->calculateAudioInputRouting(aesOut->getInputDomainIndex(4)), 255);
}

void TestBoardController::loadingWithoutRoutingKeepsDefaults()
{
    g_globalConfig->setOv5Sdi(true);
    g_boardController.init();
    // Taken straight after init, this is the state that both loads below have to leave unchanged.
    const QList<Routing> defaults = routingOf(g_boardController);
    std::unique_ptr<XmlNode> preset = readFixture("outputrouting_none.xml");
    QVERIFY(preset);
    g_boardController.loadOutputRouting(preset.get());
    QCOMPARE(routingOf(g_boardController), defaults);
    // A second case next to the fixture: a root element with no children at all.
    std::unique_ptr<XmlNode> empty(xmlCreateRoot("Config"));
    g_boardController.loadOutputRouting(empty.get());
    QCOMPARE(routingOf(g_boardController), defaults);
}

// Groups keep domain pointers while the controller is rebuilt; the held domains,
// their boards and the domains their routing names must all stay readable until
// the holder rebinds, however many re-initialisations happen in between.
void TestBoardController::reinitialisingKeepsHeldDomainsValid()
{
    g_globalConfig->setOv5Sdi(true);
    BoardController controller;
    controller.init();
    // Both holders and the board pointer belong to the first configuration and are not rebound
    // until both rebuilds are done.
    DomainHolder aesHolder{controller.getDomainByName("digital")};
    DomainHolder sdiHolder{controller.getDomainByName("sdi")};
    Board* heldBoard = controller.getBoard(0);

    // The first rebuild repeats the same variant and the second changes it, so the held objects
    // become two generations old.
    controller.init();
    g_globalConfig->setOv5Sdi(false);
    controller.init();

    // Still the first configuration's objects, readable after two rebuilds.
    QCOMPARE(aesHolder.domain->getOutputChannelCount(), 16);
    // With the SDI variant this would be 16 + 2 = 18. The held domain answers 2 because the offset
    // follows the variant set now, which is standard with offset 0, while the channel count stays
    // that of the old object.
    QCOMPARE(aesHolder.domain->calculateAudioOutputRouting(2), 2);
    // The routing of an old domain must lead to the old sdi domain itself, not to an object that
    // merely has the same name.
    QCOMPARE(aesHolder.domain->getInputDomain(3), sdiHolder.domain);
    QCOMPARE(aesHolder.domain->getInputDomain(3)->getPhysicalShortChannelLabel(3), QString("I-4"));
    QCOMPARE(QString::fromLatin1(heldBoard->getTypeName()), QString("3G SDI"));

    aesHolder.rebind(controller);
    sdiHolder.rebind(controller);
    QCOMPARE(aesHolder.domain, controller.getDomainByName("digital"));
    // The standard variant has a "digital" domain too, but it is the AES input domain with 6
    // channels.
    QCOMPARE(aesHolder.domain->getInputChannelCount(), 6);
    // The standard variant has no "sdi" domain, so the holder ends up empty and stays so.
    QVERIFY(!sdiHolder.domain);

    // Rebinding right after each rebuild follows every configuration.
    for (bool sdi : {true, false, true}) {
        // The sequence changes the variant on every pass, starting from standard. "digital" exists
        // in both, so the holder never becomes null, and its output count switches between 16 and
        // 0.
        g_globalConfig->setOv5Sdi(sdi);
        controller.init();
        aesHolder.rebind(controller);
        QCOMPARE(aesHolder.domain, controller.getDomainByName("digital"));
        QCOMPARE(aesHolder.domain->getOutputChannelCount(), sdi ? 16 : 0);
    }
}

QUILLON_TEST(TestBoardController)
#include "tst_boardcontroller.moc"
