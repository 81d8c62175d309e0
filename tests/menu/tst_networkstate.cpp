#include "systemmenutest.h"
#include "testregistry.h"

#include "menu/networkstate.h"
#include "menu/systemmenu.h"

#include <QTest>

#include <arpa/inet.h>

namespace NetworkStateTest {

using SystemMenuTest::StubRoot;

namespace {

const QByteArray Ifconfig = "eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E  \n"
                            "          inet addr:192.168.103.20  Bcast:192.168.103.255  Mask:255.255.255.0\n"
                            "          inet6 addr: fe80::21a:2bff:fe3c:4d5e/64 Scope:Link\n"
                            "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1\n"
                            "\n"
                            "lo        Link encap:Local Loopback  \n"
                            "          inet addr:127.0.0.1  Mask:255.0.0.0\n";

const QByteArray Route = "Kernel IP routing table\n"
                         "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"
                         "192.168.103.0   0.0.0.0         255.255.255.0   U     0      0        0 eth0\n"
                         "0.0.0.0         192.168.103.1   0.0.0.0         UG    0      0        0 eth0\n"
                         "0.0.0.0         10.0.0.1        0.0.0.0         UG    100    0        0 eth1\n";

// The system's own judgement, used as a reference for validIp(). inet_pton() returns 1 only for a
// valid address; the parsed address itself is not needed.
bool ptonAccepts(const QString& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.toUtf8().constData(), &address) == 1;
}

} // namespace

// The readers of the device's network tools and resolver file, and the address check.
class TestNetworkState : public QObject
{
    Q_OBJECT

private slots:
    void ifconfigGivesTheFirstAddressAndMask_data();
    void ifconfigGivesTheFirstAddressAndMask();
    void resolvConfGivesTheLastNameserver_data();
    void resolvConfGivesTheLastNameserver();
    void routeGivesTheFirstGateway_data();
    void routeGivesTheFirstGateway();
    void validIpMatchesInetPton_data();
    void validIpMatchesInetPton();
    void readsTheToolsBelowTheDeviceRoot_data();
    void readsTheToolsBelowTheDeviceRoot();
    void badToolsLeaveTheTextsEmpty_data();
    void badToolsLeaveTheTextsEmpty();
    void desktopWithoutRootReadsNothing();
};

void TestNetworkState::ifconfigGivesTheFirstAddressAndMask_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::newRow("first interface") << Ifconfig << "192.168.103.20" << "255.255.255.0";
    // The IPv6 "addr:" has its value after a blank: it empties the address until the
    // next interface's.
    QTest::newRow("addr: without value skipped")
        << QByteArray("eth0 Link encap:Ethernet HWaddr 00:1A:2B:3C:4D:5E\n"
                      "     inet6 addr: fe80::1/64 Scope:Link\n"
                      "lo   Link encap:Local Loopback\n"
                      "     inet addr:127.0.0.1  Mask:255.0.0.0\n")
        << "127.0.0.1" << "255.0.0.0";
    QTest::newRow("mask first, address later")
        << QByteArray("inet addr: Bcast:10.1.1.255 Mask:255.255.0.0\ninet addr:10.1.1.9\n") << "10.1.1.9"
        << "255.255.0.0";
    // The colons of a hardware address must not be taken for the start of a value.
    QTest::newRow("HWaddr only") << QByteArray("eth0 Link encap:Ethernet HWaddr 00:1A:2B:3C:4D:5E\n") << ""
                                 << "";
    QTest::newRow("nothing") << QByteArray() << "" << "";
    QTest::newRow("junk") << QByteArray("::: addr:: Mask :x\x01\xff") << "" << "";
}

void TestNetworkState::ifconfigGivesTheFirstAddressAndMask()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QString readAddress;
    QString readMask;
    // Latin-1 turns each byte into one character, so the junk row's bytes reach the parser without
    // a decoding error.
    NetworkState::parseIfconfig(QString::fromLatin1(output), &readAddress, &readMask);
    QCOMPARE(readAddress, address);
    QCOMPARE(readMask, mask);
}

void TestNetworkState::resolvConfGivesTheLastNameserver_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("nameserver");
    QTest::newRow("two lines, the last wins") << "search lan\nnameserver 10.0.0.1\nnameserver 10.0.0.2\n"
                                              << "10.0.0.2";
    QTest::newRow("two blanks ignored") << "nameserver 10.0.0.1\nnameserver  10.0.0.9\n" << "10.0.0.1";
    QTest::newRow("tab ignored") << "nameserver 10.0.0.1\nnameserver\t10.0.0.9\n" << "10.0.0.1";
    QTest::newRow("carriage return trimmed") << "nameserver 10.0.0.3\r\n" << "10.0.0.3";
    // The word counts only at the start of a line; otherwise "set" would be read as the address.
    QTest::newRow("comment ignored") << "nameserver 10.0.0.1\n# nameserver set by dhcp\n" << "10.0.0.1";
    QTest::newRow("no nameserver") << "search lan\n" << "";
    QTest::newRow("empty") << "" << "";
}

void TestNetworkState::resolvConfGivesTheLastNameserver()
{
    QFETCH(QString, text);
    QFETCH(QString, nameserver);
    QCOMPARE(NetworkState::parseResolvConf(text), nameserver);
}

void TestNetworkState::routeGivesTheFirstGateway_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("gateway");
    QTest::newRow("first line with G") << QString::fromLatin1(Route) << "192.168.103.1";
    // The G need not be the last flag: UGH marks a gateway too.
    QTest::newRow("flags UGH") << "0.0.0.0 10.9.9.1 0.0.0.0 UGH 0 0 0 eth0\n" << "10.9.9.1";
    QTest::newRow("no gateway line") << "Kernel IP routing table\n10.0.0.0 0.0.0.0 255.0.0.0 U 0 0 0 eth0\n" << "";
    // The flags are the fourth column. These lines have at most three, so their G is not a flag
    // and there is no fourth column to read.
    QTest::newRow("short lines skipped") << "G G G\n\n1 2 G\n" << "";
    QTest::newRow("empty") << "" << "";
}

void TestNetworkState::routeGivesTheFirstGateway()
{
    QFETCH(QString, output);
    QFETCH(QString, gateway);
    QCOMPARE(NetworkState::parseRoute(output), gateway);
}

void TestNetworkState::validIpMatchesInetPton_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("three parts") << "192.168.1" << false;
    QTest::newRow("five parts") << "192.168.1.1.1" << false;
    // Refused although its number is in range: a part with more than one digit may not begin with
    // 0.
    QTest::newRow("leading zero") << "192.168.01.1" << false;
    QTest::newRow("256") << "192.168.1.256" << false;
    QTest::newRow("plus sign") << "+1.2.3.4" << false;
    QTest::newRow("leading blank") << " 1.2.3.4" << false;
    QTest::newRow("blank in a part") << "1.2. 3.4" << false;
    QTest::newRow("empty part") << "1..3.4" << false;
    QTest::newRow("four digits") << "1.2.3.0255" << false;
    QTest::newRow("letters") << "a.b.c.d" << false;
    QTest::newRow("hex") << "0x1.2.3.4" << false;
    // Unicode counts this character as a digit, so a check that asks only for digits in general
    // would let it through.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\xd9\xa1.2.3.4") << false;
    QTest::newRow("forty characters") << QString(40, QLatin1Char('1')) << false;
    QTest::newRow("0.0.0.0") << "0.0.0.0" << true;
    QTest::newRow("255.255.255.0") << "255.255.255.0" << true;
    QTest::newRow("192.168.103.254") << "192.168.103.254" << true;
}

void TestNetworkState::validIpMatchesInetPton()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(validIp(text), valid);
    // The second comparison ties the table to the system: a row whose expected value differs from
    // inet_pton() fails here, even if validIp() agrees with the row.
    QCOMPARE(validIp(text), ptonAccepts(text));
}

void TestNetworkState::readsTheToolsBelowTheDeviceRoot_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("bin") << "bin";
    QTest::newRow("sbin") << "sbin";
    QTest::newRow("usr/bin") << "usr/bin";
    QTest::newRow("usr/sbin") << "usr/sbin";
}

void TestNetworkState::readsTheToolsBelowTheDeviceRoot()
{
    QFETCH(QString, folder);
    // read() takes no path, so the root has to be set up before the call and stay alive until it
    // returns.
    StubRoot root;
    QVERIFY(root.addProgram(folder, QStringLiteral("ifconfig"), Ifconfig));
    QVERIFY(root.addProgram(folder, QStringLiteral("route"), Route));
    QVERIFY(root.setResolvConf("nameserver 192.168.103.2\n"));
    const NetworkState state = NetworkState::read();
    QCOMPARE(state.address, QStringLiteral("192.168.103.20"));
    QCOMPARE(state.mask, QStringLiteral("255.255.255.0"));
    QCOMPARE(state.gateway, QStringLiteral("192.168.103.1"));
    QCOMPARE(state.nameserver, QStringLiteral("192.168.103.2"));
}

void TestNetworkState::badToolsLeaveTheTextsEmpty_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("programs");
    QTest::addColumn<QByteArray>("resolvConf");
    QTest::addColumn<bool>("resolvConfPresent");
    // 1,048,576 bytes without a single line break, so the whole output is one line.
    QTest::newRow("1 MiB of output") << QByteArray(1 << 20, 'x') << 0 << true << QByteArray() << true;
    // The length is given because the data starts with a zero byte; without it the array would end
    // there and be empty.
    QTest::newRow("junk") << QByteArray("\x00\xff:::\n\t\x01 :: G", 13) << 0 << true << QByteArray() << true;
    QTest::newRow("nothing") << QByteArray() << 0 << true << QByteArray() << true;
    QTest::newRow("exit status 1") << QByteArray() << 1 << true << QByteArray() << true;
    QTest::newRow("missing programs, no resolv.conf") << QByteArray() << 0 << false << QByteArray() << false;
    // 110,000 bytes in which no line names a server, so the file is read through without a result.
    QTest::newRow("resolv.conf of 10,000 lines")
        << QByteArray() << 0 << true << QByteArray("search lan\n").repeated(10000) << true;
}

// Nothing is reported: the texts stay empty.
void TestNetworkState::badToolsLeaveTheTextsEmpty()
{
    QFETCH(QByteArray, output);
    QFETCH(int, status);
    QFETCH(bool, programs);
    QFETCH(QByteArray, resolvConf);
    QFETCH(bool, resolvConfPresent);
    StubRoot root;
    // The row without programs adds none to the root, so read() has to cope with tools it cannot
    // find.
    if (programs) {
        QVERIFY(root.addProgram(QStringLiteral("sbin"), QStringLiteral("ifconfig"), output, status));
        QVERIFY(root.addProgram(QStringLiteral("sbin"), QStringLiteral("route"), output, status));
    }
    if (resolvConfPresent)
        QVERIFY(root.setResolvConf(resolvConf));
    const NetworkState state = NetworkState::read();
    // An empty and a null QString compare as equal, so either of them passes.
    QCOMPARE(state.address, QString());
    QCOMPARE(state.mask, QString());
    QCOMPARE(state.gateway, QString());
    QCOMPARE(state.nameserver, QString());
}

// The desktop device has no root: nothing of the host runs or is read.
void TestNetworkState::desktopWithoutRootReadsNothing()
{
    // No StubRoot is made here, so the result depends on no root from an earlier test still being
    // set.
    const NetworkState state = NetworkState::read();
    QVERIFY(state.address.isEmpty() && state.mask.isEmpty() && state.gateway.isEmpty()
            && state.nameserver.isEmpty());
}

} // namespace NetworkStateTest

using NetworkStateTest::TestNetworkState;
QUILLON_TEST(TestNetworkState)
#include "tst_networkstate.moc"
