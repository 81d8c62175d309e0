#include "guardsockets.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/instancelock.h"

#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// The single-instance lock of a working folder, taken as the start takes it, in a
// temporary home whose runtime folder is the user's alone.
class TestInstanceLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lockNeedsNoFolder_data();
    void lockNeedsNoFolder();
    void guardInTheRuntimeFolder_data();
    void guardInTheRuntimeFolder();
    void runtimeFolderOfTheUserAlone_data();
    void runtimeFolderOfTheUserAlone();

private:
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
};

void TestInstanceLock::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    QVERIFY(m_home->isValid());
    QVERIFY(!InstanceLock::privateGuardPath(m_home->path()).isEmpty());
}

void TestInstanceLock::cleanup()
{
    m_home.reset();
}

// The working folder is made after the lock is taken, and its parent may be gone with
// the cache: the lock makes the parent for its file, and a second holder is refused
// until the first lets go.
void TestInstanceLock::lockNeedsNoFolder_data()
{
    QTest::addColumn<bool>("parentMissing");
    QTest::newRow("working folder missing") << false;
    QTest::newRow("its parent missing too") << true;
}

void TestInstanceLock::lockNeedsNoFolder()
{
    QFETCH(bool, parentMissing);
    const QString parent = m_home->path() + QStringLiteral("/cache");
    const QString working = parent + QStringLiteral("/QOR-TMP");
    if (!parentMissing)
        QVERIFY(QDir().mkpath(parent));
    QCOMPARE(QFileInfo::exists(parent), !parentMissing);

    auto first = std::make_unique<InstanceLock>();
    QCOMPARE(first->lock(working), QLockFile::NoError);
    QVERIFY(QFileInfo(InstanceLock::lockFilePath(working)).isFile());
    QVERIFY(!QFileInfo::exists(working));
    InstanceLock second;
    QCOMPARE(second.lock(working), QLockFile::LockFailedError);
    first.reset();
    QCOMPARE(second.lock(working), QLockFile::NoError);
}

// A configurator whose guard name another account had taken holds only the guard in
// the runtime folder: a start that finds it there is refused, the name free and the
// lock file gone notwithstanding. A socket there that nothing listens on was left by a
// program that ended; it is taken over, and goes when the lock is let go.
void TestInstanceLock::guardInTheRuntimeFolder_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("held by a running program") << true;
    QTest::newRow("left by a program that ended") << false;
}

void TestInstanceLock::guardInTheRuntimeFolder()
{
    QFETCH(bool, listening);
    const QString working = m_home->path() + QStringLiteral("/cache/QOR-TMP");
    const QString guard = InstanceLock::privateGuardPath(working);
    QCOMPARE(QFileInfo(guard).absolutePath(), m_home->runtimeFolder());
    const int holder = OvConfTest::guardSocket(OvConfTest::guardAddress(QFile::encodeName(guard), false), listening);
    QVERIFY(holder >= 0);
    if (!listening)
        ::close(holder);

    TestSupport::MessageCapture messages;
    {
        InstanceLock lock;
        QCOMPARE(lock.lock(working), listening ? QLockFile::LockFailedError : QLockFile::NoError);
        if (listening)
            QCOMPARE(messages.lines().filter(QStringLiteral("is held by a running program of this user: process %1 ")
                                                 .arg(QCoreApplication::applicationPid()))
                         .size(),
                     1);
        QVERIFY(QFileInfo::exists(guard));
        QCOMPARE(QFileInfo::exists(InstanceLock::lockFilePath(working)), !listening);
    }
    if (listening)
        ::close(holder);
    QCOMPARE(QFileInfo::exists(guard), listening);
}

// The guard goes into the runtime folder only when no other account may enter it.
void TestInstanceLock::runtimeFolderOfTheUserAlone_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("used");
    QTest::newRow("the user's alone") << true << 0700 << true;
    QTest::newRow("others may enter") << true << 0755 << false;
    QTest::newRow("not set") << false << 0700 << false;
}

void TestInstanceLock::runtimeFolderOfTheUserAlone()
{
    QFETCH(bool, set);
    QFETCH(int, mode);
    QFETCH(bool, used);
    const QByteArray runtime = QFile::encodeName(m_home->runtimeFolder());
    QCOMPARE(::chmod(runtime.constData(), mode_t(mode)), 0);
    if (!set)
        qunsetenv("XDG_RUNTIME_DIR");
    const QString working = m_home->path() + QStringLiteral("/cache/QOR-TMP");
    const QString guard = InstanceLock::privateGuardPath(working);
    QCOMPARE(guard.isEmpty(), !used);
    InstanceLock lock;
    QCOMPARE(lock.lock(working), QLockFile::NoError);
    QCOMPARE(QDir(m_home->runtimeFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             used ? QStringList{QString::fromLatin1(InstanceLock::guardName(working))} : QStringList());
}

QUILLON_TEST(TestInstanceLock)
#include "tst_instancelock.moc"
