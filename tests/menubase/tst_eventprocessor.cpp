#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "menubase/eventprocessor.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

namespace {

class CountingEvent : public Event
{
public:
    void process() override { ++runs; }
    int runs = 0;
};

} // namespace

class TestEventProcessor : public QObject
{
    Q_OBJECT

private slots:
    void nullEventIsNotKept();
};

// A null event in the list would stop the frame loop when it runs.
void TestEventProcessor::nullEventIsNotKept()
{
    // A frame that ran events saves the settings: into the temporary folder.
    QStandardPaths::setTestModeEnabled(true);
    TestSupport::TemporaryWorkFolder folder;
    QDir(folder.path()).mkpath(QStringLiteral("configfs"));
    Instruments instruments;
    EventProcessor processor;
    auto event = std::make_shared<CountingEvent>();
    processor.addEvent(nullptr);
    processor.addEvent(event);
    QCOMPARE(processor.getEventCount(), 1);
    processor.signal(nullptr);
    instruments.onVSync();
    QCOMPARE(event->runs, 1);
}

QUILLON_TEST(TestEventProcessor)
#include "tst_eventprocessor.moc"
