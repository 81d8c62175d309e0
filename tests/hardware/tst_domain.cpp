/*
 * Checks the domains, which join the channels of one or more boards into one numbered range, and
 * the way they turn a channel number into labels, hardware routing numbers and status indexes. A
 * domain is built over boards that the test itself keeps alive, either through createDomain or as
 * locals declared ahead of it. Several results depend on the SDI switch in the global
 * configuration, which a test sets and cleanup resets. The last tests send channel counts and
 * output routing through XML text and back, where source domains are found again by name in the
 * board controller.
 */
#include "hardware/board/analogin2board.h"
#include "hardware/board/auxinboard.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/digitalinoutboard.h"
#include "hardware/board/digitalspdifboard.h"
#include "hardware/board/generatorboard.h"
#include "hardware/board/monitoringboard.h"
#include "hardware/board/ov5sdi3ginboard.h"
#include "hardware/board/ov5sdidigitaloutboard.h"
#include "hardware/domain/analogdomain.h"
#include "hardware/domain/auxindomain.h"
#include "hardware/domain/digitaldomain.h"
#include "hardware/domain/digitalspdifdomain.h"
#include "hardware/domain/domainchannel.h"
#include "hardware/domain/generatordomain.h"
#include "hardware/domain/monitoringdomain.h"
#include "hardware/domain/sdidomain.h"
#include "config/globalconfig.h"
#include "testregistry.h"
#include "testsupport.h"
#include "utility/fastxml.h"

#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

// A domain of one board of the kind its class expects, with the board kept alive.
struct DomainFixture
{
    // Declared before the domain so that it is destroyed after it: the domain is given only a raw
    // pointer to the board and does not keep it alive.
    std::unique_ptr<Board> board;
    std::unique_ptr<Domain> domain;
};

// Builds the domain that belongs to a kind, the same text the domain reports as its object name.
// An unknown kind leaves both pointers null, so a new kind needs a branch here before it can be
// used in a data row.
DomainFixture createDomain(const QString& kind)
{
    DomainFixture fixture;
    if (kind == "analog") {
        fixture.board = std::make_unique<AnalogIn2Board>(0);
        fixture.domain = std::make_unique<AnalogDomain>(QList<Board*>{fixture.board.get()});
    } else if (kind == "digital") {
        fixture.board = std::make_unique<DigitalInOutBoard>(0);
        fixture.domain = std::make_unique<DigitalDomain>(QList<Board*>{fixture.board.get()});
    } else if (kind == "sdi") {
        fixture.board = std::make_unique<Ov5Sdi3gInBoard>(0);
        fixture.domain = std::make_unique<SdiDomain>(QList<Board*>{fixture.board.get()});
    } else if (kind == "digital SPDIF") {
        fixture.board = std::make_unique<DigitalSpdifBoard>(0);
        fixture.domain = std::make_unique<DigitalSpdifDomain>(QList<Board*>{fixture.board.get()});
    } else if (kind == "generator") {
        fixture.board = std::make_unique<GeneratorBoard>(0);
        fixture.domain = std::make_unique<GeneratorDomain>(QList<Board*>{fixture.board.get()});
    } else if (kind == "monitoring") {
        fixture.board = std::make_unique<MonitoringBoard>(3);
        fixture.domain = std::make_unique<MonitoringDomain>(QList<Board*>{fixture.board.get()});
    } else if (kind == "AuxIn") {
        fixture.board = std::make_unique<AuxInBoard>(4);
        fixture.domain = std::make_unique<AuxInDomain>(QList<Board*>{fixture.board.get()});
    }
    return fixture;
}

} // namespace

class TestDomain : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void kinds_data();
    void kinds();
    void channelLabels_data();
    void channelLabels();
    void romanNumerals_data();
    void romanNumerals();
    void routingWalksTheBoards();
    void statusIndexesOnTheSdiVariant();
    void defaultOutputRouting();
    void routingSetters();
    void isCompatible_data();
    void isCompatible();
    void infoDomainsRoundTrip();
    void outputRoutingRoundTripWithBlankName();
};

// The switch is global and outlives the test object. A failing QCOMPARE leaves its test at once,
// so the reset belongs here, where it runs after failed tests as well.
void TestDomain::cleanup()
{
    g_globalConfig->setOv5Sdi(false);
}

void TestDomain::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("digital");

    QTest::newRow("analog") << "analog" << "Analog" << false;
    QTest::newRow("digital") << "digital" << "AES" << true;
    QTest::newRow("sdi") << "sdi" << "SDI" << true;
    QTest::newRow("digital SPDIF") << "digital SPDIF" << "Digital SPDIF" << true;
    QTest::newRow("generator") << "generator" << "Generator" << true;
    QTest::newRow("monitoring") << "monitoring" << "Monitoring" << true;
    QTest::newRow("AuxIn") << "AuxIn" << "Aux In" << false;
}

// The object name is the fixed key that also names XML elements, while the label is the text to
// show: "digital" is shown as "AES".
void TestDomain::kinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, label);
    QFETCH(bool, digital);

    DomainFixture fixture = createDomain(kind);
    QVERIFY(fixture.domain);
    QCOMPARE(fixture.domain->getObjectName(), kind);
    QCOMPARE(fixture.domain->getLabel(), label);
    QCOMPARE(fixture.domain->isDigital(), digital);
}

void TestDomain::channelLabels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("longLabel");
    QTest::addColumn<QString>("shortLabel");

    QTest::newRow("analog 0") << "analog" << 0 << "Analog 1" << "1";
    QTest::newRow("analog 1") << "analog" << 1 << "Analog 2" << "2";
    // AES channels go in pairs: the number is channel / 2 + 1 and the letter tells even from odd.
    // Channel 5 gives 5 / 2 + 1 = 3 and "b".
    QTest::newRow("aes 0") << "digital" << 0 << "AES 1a" << "1a";
    QTest::newRow("aes 1") << "digital" << 1 << "AES 1b" << "1b";
    QTest::newRow("aes 2") << "digital" << 2 << "AES 2a" << "2a";
    QTest::newRow("aes 5") << "digital" << 5 << "AES 3b" << "3b";
    QTest::newRow("sdi 0") << "sdi" << 0 << "SDI I-1" << "I-1";
    QTest::newRow("sdi 3") << "sdi" << 3 << "SDI I-4" << "I-4";
    // SDI channels go in groups of four: the group is channel / 4 + 1 in Roman numerals, then
    // channel % 4 + 1. Channel 39 gives group 10 and place 4, "X-4"; channel 40 gives group 11,
    // which is written in digits. The label comes from the number alone, even beyond the 16 inputs
    // of the board used here.
    QTest::newRow("sdi 4") << "sdi" << 4 << "SDI II-1" << "II-1";
    QTest::newRow("sdi 15") << "sdi" << 15 << "SDI IV-4" << "IV-4";
    QTest::newRow("sdi 35") << "sdi" << 35 << "SDI IX-4" << "IX-4";
    QTest::newRow("sdi 39") << "sdi" << 39 << "SDI X-4" << "X-4";
    QTest::newRow("sdi 40") << "sdi" << 40 << "SDI 11-1" << "11-1";
    QTest::newRow("spdif 0") << "digital SPDIF" << 0 << "SPDIF 1a" << "1a";
    QTest::newRow("spdif 1") << "digital SPDIF" << 1 << "SPDIF 1b" << "1b";
    QTest::newRow("generator 0") << "generator" << 0 << "Generator L" << "L";
    QTest::newRow("generator 3") << "generator" << 3 << "Generator LFE" << "LFE";
    QTest::newRow("generator 5") << "generator" << 5 << "Generator RS" << "RS";
    QTest::newRow("generator 7") << "generator" << 7 << "Generator Right" << "Right";
    // Outside the list of names the short label is empty, and the long one keeps its prefix with
    // the trailing space.
    QTest::newRow("generator 8") << "generator" << 8 << "Generator " << "";
    QTest::newRow("generator -1") << "generator" << -1 << "Generator " << "";
    QTest::newRow("monitoring 0") << "monitoring" << 0 << "L" << "L";
    QTest::newRow("monitoring 1") << "monitoring" << 1 << "R" << "R";
    QTest::newRow("monitoring 5") << "monitoring" << 5 << "R" << "R";
    QTest::newRow("aux 0") << "AuxIn" << 0 << "Aux In" << "Aux In";
}

void TestDomain::channelLabels()
{
    QFETCH(QString, kind);
    QFETCH(int, channel);
    QFETCH(QString, longLabel);
    QFETCH(QString, shortLabel);

    DomainFixture fixture = createDomain(kind);
    QCOMPARE(fixture.domain->getPhysicalChannelLabel(channel), longLabel);
    QCOMPARE(fixture.domain->getPhysicalShortChannelLabel(channel), shortLabel);
}

void TestDomain::romanNumerals_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("1") << 1 << "I";
    QTest::newRow("2") << 2 << "II";
    QTest::newRow("3") << 3 << "III";
    QTest::newRow("4") << 4 << "IV";
    QTest::newRow("5") << 5 << "V";
    QTest::newRow("6") << 6 << "VI";
    QTest::newRow("7") << 7 << "VII";
    QTest::newRow("8") << 8 << "VIII";
    QTest::newRow("9") << 9 << "IX";
    QTest::newRow("10") << 10 << "X";
    // Only 1 to 10 have a Roman form; other numbers, zero and negative ones included, come back as
    // plain digits.
    QTest::newRow("11") << 11 << "11";
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("-3") << -3 << "-3";
}

void TestDomain::romanNumerals()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(getRomanNumeral(number), text);
}

void TestDomain::routingWalksTheBoards()
{
    g_globalConfig->setOv5Sdi(true);
    AnalogIn2Board first(1);
    AnalogIn2Board second(2);
    AnalogDomain analog({&first, &second});
    QCOMPARE(analog.getInputChannelCount(), 4);
    QCOMPARE(analog.getPhysicalInputShortChannelLabels(), QStringList({"1", "2", "3", "4"}));
    // The domain passes over whole boards until the channel falls on one, then adds the channel
    // left over to 8 times the board's number. Channel 2 is past the two inputs of the first
    // board, so it is channel 0 of board 2: 2 * 8 + 0 = 16.
    QCOMPARE(analog.calculateAudioInputRouting(0), 8);
    QCOMPARE(analog.calculateAudioInputRouting(1), 9);
    QCOMPARE(analog.calculateAudioInputRouting(2), 16);
    QCOMPARE(analog.calculateAudioInputRouting(3), 17);
    // An input channel outside the domain gives 255, whereas output routing and status indexes use
    // -1 for no result.
    QCOMPARE(analog.calculateAudioInputRouting(4), 255);
    QCOMPARE(analog.calculateAudioInputRouting(-1), 255);
    // An input-only domain has no output to route.
    QCOMPARE(analog.calculateAudioOutputRouting(0), -1);
    // Analog boards have no receivers.
    QCOMPARE(analog.calculateHwStatusIndex(0), -1);
}

void TestDomain::statusIndexesOnTheSdiVariant()
{
    g_globalConfig->setOv5Sdi(true);
    DigitalInOutBoard first(0);
    DigitalInOutBoard second(2);
    DigitalDomain aes({&first, &second});
    // Each board has 8 channels, so channel 9 is channel 1 of the second board. With the SDI
    // switch on, the board's number 2 counts and not its place in the list: 2 * 8 + 1 = 17.
    // Channel 16 is past both boards.
    QCOMPARE(aes.calculateHwStatusIndex(3), 3);
    QCOMPARE(aes.calculateHwStatusIndex(9), 17);
    QCOMPARE(aes.calculateHwStatusIndex(16), -1);
    QCOMPARE(aes.calculateFrequencyPhaseIndex(9), 8);
    QCOMPARE(aes.calculateStatusIndex(9), 17 * 32);
    QCOMPARE(aes.calculateAudioInputRouting(9), 1 + 2 * 8 + 16);
    // The SDI variant's AES outputs follow the SDI channels, whatever the board says.
    QCOMPARE(aes.calculateAudioOutputRouting(3), 19);

    // The same domain object must give other results after the switch, so the setting has to be
    // read at each call and not kept from construction. Channel 9 is now simply index 9.
    g_globalConfig->setOv5Sdi(false);
    QCOMPARE(aes.calculateHwStatusIndex(9), 9);
    QCOMPARE(aes.calculateAudioOutputRouting(3), 3);
    QCOMPARE(aes.calculateAudioOutputRouting(16), -1);
}

void TestDomain::defaultOutputRouting()
{
    DigitalInOutBoard inOut(0);
    DigitalDomain same({&inOut});
    same.initDefaultOutputRouting();
    QCOMPARE(same.getInputDomainChannels().size(), 8);
    for (int channel = 0; channel < 8; ++channel) {
        // With as many inputs as outputs, each output takes the input of the same number from its
        // own domain.
        QCOMPARE(same.getInputDomain(channel), &same);
        QCOMPARE(same.getInputDomainIndex(channel), channel);
    }

    // More outputs than inputs wrap around the inputs.
    DigitalSpdifBoard spdif(0);
    Ov5SdiDigitalOutBoard aesOut(1);
    DigitalDomain wrapped({&spdif, &aesOut});
    wrapped.initDefaultOutputRouting();
    QCOMPARE(wrapped.getInputDomainChannels().size(), 16);
    // The S/PDIF board brings 2 inputs and the other board 16 outputs, so the input is channel %
    // 2: output 5 takes input 1 and output 6 takes input 0.
    QCOMPARE(wrapped.getInputDomainIndex(5), 1);
    QCOMPARE(wrapped.getInputDomainIndex(6), 0);

    // An output-only domain starts unrouted.
    DigitalDomain outputOnly({&aesOut});
    outputOnly.initDefaultOutputRouting();
    QCOMPARE(outputOnly.getInputDomainChannels().size(), 16);
    QCOMPARE(outputOnly.getInputDomain(15), &outputOnly);
    QCOMPARE(outputOnly.getInputDomainIndex(15), -1);

    // Out of range.
    QCOMPARE(outputOnly.getInputDomain(16), static_cast<Domain*>(nullptr));
    QCOMPARE(outputOnly.getInputDomain(-1), static_cast<Domain*>(nullptr));
    // Out of range the index is 0 and not -1, as -1 stands for an unrouted output. Only the null
    // domain tells a caller that the channel does not exist.
    QCOMPARE(outputOnly.getInputDomainIndex(16), 0);
    QCOMPARE(outputOnly.getInputDomainIndex(-1), 0);
}

void TestDomain::routingSetters()
{
    Ov5Sdi3gInBoard sdiBoard(0);
    SdiDomain sdi({&sdiBoard});
    Ov5SdiDigitalOutBoard aesOutBoard(1);
    DigitalDomain aesOut({&aesOutBoard});
    aesOut.initDefaultOutputRouting();

    // The source is set before the index because the index is checked against that source's input
    // count. The output was unrouted at -1, and a new source moves it to input 0.
    aesOut.setInputDomain(2, &sdi);
    QCOMPARE(aesOut.getInputDomain(2), &sdi);
    QCOMPARE(aesOut.getInputDomainIndex(2), 0);
    aesOut.setInputDomainIndex(2, 15);
    QCOMPARE(aesOut.getInputDomainIndex(2), 15);
    // At or above the source's input count: refused.
    aesOut.setInputDomainIndex(2, 16);
    QCOMPARE(aesOut.getInputDomainIndex(2), 15);
    // -1 unroutes.
    aesOut.setInputDomainIndex(2, -1);
    QCOMPARE(aesOut.getInputDomainIndex(2), -1);

    // A null source and channels out of range change nothing.
    aesOut.setInputDomain(2, nullptr);
    QCOMPARE(aesOut.getInputDomain(2), &sdi);
    aesOut.setInputDomain(16, &sdi);
    aesOut.setInputDomain(-1, &sdi);
    aesOut.setInputDomainIndex(16, 0);
    aesOut.setInputDomainIndex(-1, 0);
    QCOMPARE(aesOut.getInputDomain(0), &aesOut);
    // The domain's own source has no inputs, so any index but -1 is refused.
    aesOut.setInputDomainIndex(0, 0);
    QCOMPARE(aesOut.getInputDomainIndex(0), -1);
}

// A preset fits when it asks for no more inputs and no more outputs than the domain has. The SDI
// board has 16 inputs and no outputs, so 17 inputs or a single output are too many, while 2 inputs
// fit.
void TestDomain::isCompatible_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("compatible");

    QTest::newRow("exact") << "sdi" << "<sdi><InputChannelCount>16</InputChannelCount><OutputChannelCount>0</OutputChannelCount></sdi>" << true;
    QTest::newRow("fewer") << "sdi" << "<sdi><InputChannelCount>2</InputChannelCount></sdi>" << true;
    QTest::newRow("more inputs") << "sdi" << "<sdi><InputChannelCount>17</InputChannelCount><OutputChannelCount>0</OutputChannelCount></sdi>" << false;
    QTest::newRow("more outputs") << "sdi" << "<sdi><InputChannelCount>16</InputChannelCount><OutputChannelCount>1</OutputChannelCount></sdi>" << false;
    QTest::newRow("no elements") << "sdi" << "<sdi></sdi>" << true;
    // A missing or unreadable count asks for nothing, so the preset still fits.
    QTest::newRow("unreadable count") << "analog" << "<analog><InputChannelCount>many</InputChannelCount></analog>" << true;
    QTest::newRow("outputs of the digital board") << "digital" << "<digital><InputChannelCount>8</InputChannelCount><OutputChannelCount>8</OutputChannelCount></digital>" << true;
}

void TestDomain::isCompatible()
{
    QFETCH(QString, kind);
    QFETCH(QString, info);
    QFETCH(bool, compatible);

    DomainFixture fixture = createDomain(kind);
    std::unique_ptr<XmlNode> node = TestSupport::parse(info);
    QVERIFY(node);
    QCOMPARE(fixture.domain->isCompatible(node.get()), compatible);
}

// The preset manager writes one element per domain under "Info" > "Domains" and
// later asks each named domain whether it can serve the preset.
void TestDomain::infoDomainsRoundTrip()
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot("Config"));
    XmlNode* domains = xmlAddNode(xmlAddNode(root.get(), "Info"), "Domains");
    const QStringList kinds = {"sdi", "digital", "digital SPDIF", "monitoring"};
    for (const QString& kind : kinds) {
        DomainFixture fixture = createDomain(kind);
        fixture.domain->saveInfo(xmlAddNode(domains, kind));
    }
    const QString text = TestSupport::indentedText(root.get());
    // The kind is used as the element name as it is, although standard XML allows no space in a
    // name. Writer and parser must both keep the blank, or this domain's data could not be found
    // again.
    QVERIFY(text.contains("<digital SPDIF>"));

    std::unique_ptr<XmlNode> read = TestSupport::parse(text);
    const XmlNode* readDomains = xmlGetNode(read.get(), "Info/Domains");
    QVERIFY(readDomains);
    QCOMPARE(readDomains->getChildCount(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i) {
        const XmlNode* child = readDomains->getChild(i);
        QCOMPARE(child->getNameOrText(), kinds.at(i));
        // The written domains are gone by now, so the counts are compared with a new domain of the
        // same kind.
        DomainFixture fixture = createDomain(kinds.at(i));
        QCOMPARE(xmlGetInt(child, "InputChannelCount"), fixture.domain->getInputChannelCount());
        QCOMPARE(xmlGetInt(child, "OutputChannelCount"), fixture.domain->getOutputChannelCount());
        QVERIFY(fixture.domain->isCompatible(child));
    }
    QCOMPARE(xmlGetInt(readDomains, "digital/OutputChannelCount"), 8);
}

// Source domains are found in the board controller, so the S/PDIF source here is
// the standard variant's own.
void TestDomain::outputRoutingRoundTripWithBlankName()
{
    // The controller must be set up before it can be asked for a domain. The pointer it returns
    // stays the controller's, so the test does not delete it.
    g_boardController.init();
    Domain* spdifSource = g_boardController.getDomainByName("digital SPDIF");
    QVERIFY(spdifSource);

    DigitalInOutBoard board(0);
    DigitalSpdifDomain written({&board});
    written.initDefaultOutputRouting();
    // Output 0 gets a source from outside the domain, output 1 is unrouted, and the others keep
    // their defaults, so the file holds three different cases.
    written.setInputDomain(0, spdifSource);
    written.setInputDomainIndex(0, 1);
    written.setInputDomainIndex(1, -1);

    std::unique_ptr<XmlNode> root(xmlCreateRoot("Config"));
    // saveOutputRouting adds an element named after the domain below the node it is given, with
    // one child per output holding Name and Index. loadOutputRouting takes that inner element and
    // not the node around it, which is why routing->getChild(0) is passed on below.
    written.saveOutputRouting(xmlAddNode(root.get(), "OutputRouting"));
    const QString text = TestSupport::indentedText(root.get());
    QVERIFY(text.contains("<digital SPDIF>"));

    std::unique_ptr<XmlNode> read = TestSupport::parse(text);
    const XmlNode* routing = xmlGetNode(read.get(), "OutputRouting");
    QVERIFY(routing);
    QCOMPARE(routing->getChildCount(), 1);
    const XmlNode* element = routing->getChild(0);
    QCOMPARE(element->getNameOrText(), QString("digital SPDIF"));
    QCOMPARE(element->getChildCount(), 8);
    QCOMPARE(xmlGetText(element->getChild(0), "Name"), QString("digital SPDIF"));
    QCOMPARE(xmlGetInt(element->getChild(0), "Index"), 1);
    QCOMPARE(xmlGetInt(element->getChild(1), "Index"), -1);

    DigitalSpdifDomain loaded({&board});
    // The defaults come first, as in the written domain, and loading then replaces the sources of
    // its outputs.
    loaded.initDefaultOutputRouting();
    loaded.loadOutputRouting(element);
    QCOMPARE(loaded.getInputDomain(0), spdifSource);
    QCOMPARE(loaded.getInputDomainIndex(0), 1);
    // The name of a standalone domain resolves to the controller's domain of that name.
    QCOMPARE(loaded.getInputDomain(1), spdifSource);
    QCOMPARE(loaded.getInputDomainIndex(1), -1);
    // Output 2 was saved with its own domain as source. Only the name is stored, so it comes back
    // as the controller's domain, still with the default index 2.
    QCOMPARE(loaded.getInputDomain(2), spdifSource);
    QCOMPARE(loaded.getInputDomainIndex(2), 2);
}

QUILLON_TEST(TestDomain)
#include "tst_domain.moc"
