/*
 * Checks the table of 5.1 and 7.1 track layouts: its order, its names, labels and channel lists,
 * and the lookups built on it. The tests read the global g_trackLayouts, which has to be filled
 * before the first one runs and is emptied and rebuilt by the last. TrackLayout::getByName() leads
 * from a name to a table entry, and getViewIndex() from a channel name to its place in that entry.
 * Audio groups offer a selection from the same table according to their channel mode.
 */
#include "programmetertest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/defines.h"
#include "instrument/tracklayout.h"

#include <QTest>

class TestTrackLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tableHoldsEightLayouts_data();
    void tableHoldsEightLayouts();
    void getByNameIsExact_data();
    void getByNameIsExact();
    void viewIndex_data();
    void viewIndex();
    void modesOfferTheirLayouts_data();
    void modesOfferTheirLayouts();
    void defaultLayoutIsEmpty();
    // Kept last: QtTest runs the slots in this order, and this one tears down the table the others
    // read.
    void terminateEmptiesAndInitBuildsAgain();
};

void TestTrackLayout::cleanupTestCase()
{
    ProgramMeterTest::finish();
}

void TestTrackLayout::initTestCase()
{
    ProgramMeterTest::prepare();
}

void TestTrackLayout::tableHoldsEightLayouts_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("channels");
    QTest::newRow("5.1 SMPTE.TV") << 0 << "5.1 SMPTE.TV" << "SMPTE.TV:L.R.C.LF.LS.RS"
                                  << QStringList{"L", "R", "C", "LFE", "LS", "RS"};
    QTest::newRow("5.1 SMPTE.FILM") << 1 << "5.1 SMPTE.FILM" << "SMPTE.FILM:L.LS.C.RS.R.LF"
                                    << QStringList{"L", "LS", "C", "RS", "R", "LFE"};
    QTest::newRow("5.1 DTS") << 2 << "5.1 DTS" << "DTS:L.R.LS.RS.C.LF" << QStringList{"L", "R", "LS", "RS", "C", "LFE"};
    QTest::newRow("5.1 WDR") << 3 << "5.1 WDR" << "L,C,R,LF,LS,RS" << QStringList{"L", "C", "R", "LFE", "LS", "RS"};
    QTest::newRow("5.1 Film") << 4 << "5.1 Film" << "FILM:L.C.R.LS.RS.LF" << QStringList{"L", "C", "R", "LS", "RS", "LFE"};
    QTest::newRow("7.1 SMPTE") << 5 << "7.1 SMPTE" << "SMPTE:L.LC.C.RC.R.LS.RS.LF"
                               << QStringList{"L", "LC", "C", "RC", "R", "LS", "RS", "LFE"};
    // Both DD layouts carry the same label although their channels differ, so a label neither
    // identifies a layout nor tells its channel order.
    QTest::newRow("7.1 DD TL1") << 6 << "7.1 DD TL1" << "7.1:L.LC.C.RC.R.LS.RS.LF"
                                << QStringList{"L", "C", "R", "LS", "RS", "LSR", "RSR", "LFE"};
    QTest::newRow("7.1 DD TL2") << 7 << "7.1 DD TL2" << "7.1:L.LC.C.RC.R.LS.RS.LF"
                                << QStringList{"L", "R", "C", "LFE", "LS", "RS", "LSR", "RSR"};
}

void TestTrackLayout::tableHoldsEightLayouts()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QStringList, channels);
    // Checked before at() below, so a shorter table is reported as a wrong size instead of ending
    // in an exception.
    QCOMPARE(g_trackLayouts.size(), size_t(8));
    const TrackLayout* layout = g_trackLayouts.at(size_t(position));
    QCOMPARE(layout->getObjectName(), name);
    QCOMPARE(layout->getLabel(), label);
    QCOMPARE(layout->getChannels(), channels);
    // Compares addresses: the lookup must return the table's own entry, not an equal one.
    QCOMPARE(TrackLayout::getByName(name), layout);
}

void TestTrackLayout::getByNameIsExact_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << "5.1 smpte.tv";
    QTest::newRow("other case of the last") << "7.1 dd tl2";
    QTest::newRow("trailing blank") << "5.1 DTS ";
    // The name is the one key; the label of an existing layout finds nothing.
    QTest::newRow("label") << "DTS:L.R.LS.RS.C.LF";
    QTest::newRow("empty: the default is not in the table") << "";
}

void TestTrackLayout::getByNameIsExact()
{
    QFETCH(QString, name);
    QCOMPARE(TrackLayout::getByName(name), nullptr);
}

void TestTrackLayout::viewIndex_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("index");
    // The index counts from 0 in the channel list: L, R, C, LFE puts LFE at 3 here, while the same
    // channel is last in 7.1 DD TL1, at 7.
    QTest::newRow("LFE in SMPTE.TV") << "5.1 SMPTE.TV" << "LFE" << 3;
    QTest::newRow("LFE in SMPTE.FILM") << "5.1 SMPTE.FILM" << "LFE" << 5;
    QTest::newRow("LFE in DD TL1") << "7.1 DD TL1" << "LFE" << 7;
    // The label shows LC but the channel list lacks it, which gives -1. The lookup goes by the
    // list, not by the label.
    QTest::newRow("LC named by the label only") << "7.1 DD TL1" << "LC" << -1;
    QTest::newRow("first channel") << "7.1 DD TL2" << "L" << 0;
    QTest::newRow("letter case matters") << "5.1 DTS" << "lfe" << -1;
    QTest::newRow("label text LF") << "5.1 WDR" << "LF" << -1;
}

void TestTrackLayout::viewIndex()
{
    QFETCH(QString, layout);
    QFETCH(QString, channel);
    QFETCH(int, index);
    // The pointer is used unchecked, so each row has to name a layout that is in the table.
    QCOMPARE(TrackLayout::getByName(layout)->getViewIndex(channel), index);
}

void TestTrackLayout::modesOfferTheirLayouts_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("layouts");
    // The first five table entries in table order; the comparison covers the order as well.
    QTest::newRow("5.1") << "5.1" << QStringList{"5.1 SMPTE.TV", "5.1 SMPTE.FILM", "5.1 DTS", "5.1 WDR", "5.1 Film"};
    QTest::newRow("stereo") << "stereo" << QStringList();
}

void TestTrackLayout::modesOfferTheirLayouts()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, layouts);
    const std::unique_ptr<AudioGroup> group = ProgramMeterTest::makeGroup(mode, true);
    QStringList names;
    for (TrackLayout* layout : group->getPossibleTrackLayouts())
        names.append(layout->getObjectName());
    QCOMPARE(names, layouts);
}

void TestTrackLayout::defaultLayoutIsEmpty()
{
    const TrackLayout layout;
    QCOMPARE(layout.getObjectName(), QString());
    QCOMPARE(layout.getLabel(), QString());
    QVERIFY(layout.getChannels().isEmpty());
    // An empty channel list gives the same -1 as an unknown channel.
    QCOMPARE(layout.getViewIndex(QStringLiteral("L")), -1);
}

// The layouts go with the other start-up tables and come back with the next start.
void TestTrackLayout::terminateEmptiesAndInitBuildsAgain()
{
    terminateDefines();
    QVERIFY(g_trackLayouts.empty());
    // A lookup in the emptied table is allowed and finds nothing.
    QCOMPARE(TrackLayout::getByName(QStringLiteral("5.1 DTS")), nullptr);
    // Started just before the rebuild, so the text compared below is everything initDefines()
    // printed, and it must be this one line.
    TestSupport::StdoutCapture capture;
    initDefines();
    QCOMPARE(capture.text(), QStringLiteral("TrackLayout::initTrackLayouts\n"));
    QCOMPARE(g_trackLayouts.size(), size_t(8));
    // A second start must not append: the count stays 8 and does not become 16. It also leaves the
    // table filled for whatever runs next.
    initDefines();
    QCOMPARE(g_trackLayouts.size(), size_t(8));
    // Back at position 7, so the rebuilt table ends with the same entry as before.
    QCOMPARE(TrackLayout::getByName(QStringLiteral("7.1 DD TL2")), g_trackLayouts.back());
}

QUILLON_TEST(TestTrackLayout)
#include "tst_tracklayout.moc"
