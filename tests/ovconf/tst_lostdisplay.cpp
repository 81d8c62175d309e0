#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"
#include "virtualdisplay.h"

#include <QProcess>
#include <QTest>

// The configurator over the meter's own plug-ins, in a window on an X server of the
// test's own, with no box open, when that server ends: Qt's xcb platform says so and
// calls exit(1) from the event loop, past the program's own end. That end still frees
// what a quit frees: the child, under the sanitizers with this test's options, reports
// nothing.
class TestLostDisplay : public QObject
{
    Q_OBJECT

private slots:
    void endsWithoutASanitizerReport();
};

void TestLostDisplay::endsWithoutASanitizerReport()
{
    if (!VirtualDisplay::isInstalled())
        QSKIP("Xvfb is not installed, so no display can go away under the configurator");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    OvConfTest::TemporaryBundle bundle;
    QVERIFY(bundle.isValid() && bundle.addBuiltPlugins());
    VirtualDisplay display(QStringLiteral("1280x1024x24"));
    QVERIFY2(display.isValid(), qPrintable(display.error()));
    QProcessEnvironment environment = OvConfTest::childEnvironment(home.path());
    display.addTo(environment);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(TestSupport::buildPath(OVCONF_START_PROBE), {bundle.programFolder(), QStringLiteral("--run-on")});

    // A first start on a fresh home asks nothing.
    QByteArray output = readUntilLine(probe, "window: shown");
    QVERIFY2(output.endsWith("window: shown\n") && !output.contains("box: "),
             qPrintable(QString::fromLocal8Bit(probe.readAllStandardError().right(4000) + output.right(2000))));
    QVERIFY(display.end());
    QVERIFY(probe.waitForFinished(300000));
    const QString errors = QString::fromLocal8Bit(probe.readAllStandardError());
    output += probe.readAllStandardOutput();
    const QString seen = errors.right(6000) + QString::fromLocal8Bit(output.right(2000));
    QVERIFY2(!errors.contains(QLatin1String("Sanitizer")), qPrintable(seen));
    QVERIFY2(errors.contains(QLatin1String("The X11 connection broke")), qPrintable(seen));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 1);
}

QUILLON_TEST(TestLostDisplay)

#include "tst_lostdisplay.moc"
