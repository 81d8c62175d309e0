#pragma once

#include "testpaths.h"

#include <QByteArray>
#include <QtGlobal>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <vector>

class Action;
class Data;
class XmlNode;

namespace TestSupport {

// Changes the working directory for the lifetime of the object.
class ScopedCurrentDir
{
public:
    explicit ScopedCurrentDir(const QString& path);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    QString m_previous;
};

// A temporary folder laid out like the meter's file system: the working directory is
// "fs/work" two levels below it, so paths such as "../../configfs/" stay inside,
// "configuration" is an empty configuration root, and "fs/icons" holds copies of the
// shipped pictures, where the product finds them as "../icons/". The previous working
// directory comes back when the object goes.
class TemporaryWorkFolder
{
public:
    TemporaryWorkFolder();
    bool isValid() const { return m_cwd != nullptr; }
    QString path() const { return m_dir.path(); }
    QString configurationPath() const { return m_dir.path() + QStringLiteral("/configuration"); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScopedCurrentDir> m_cwd;
};

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);

// Saves the object under a new root of that name and returns the file text.
QString saveToText(Data& data, const QString& rootName = QStringLiteral("Root"));
std::unique_ptr<XmlNode> parse(const QString& text);
// The tree in the file's text form, indented, and in the compact form without.
QString indentedText(XmlNode* node);
QString compactText(XmlNode* node);
// Loads the object from a file text, as the settings and preset loaders do.
void loadFromText(Data& data, const QString& text);
// The actions' names, in their order.
QStringList actionNames(const std::vector<std::shared_ptr<Action>>& actions);

// Collects what the code prints on the standard output while it lives.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Ends the capture and returns what was printed.
    QString text();

private:
    void restore();

    QTemporaryFile m_file;
    int m_saved = -1;
};

// Collects the debug and warning lines written, from any thread, while it lives.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList lines() const;
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler m_previous = nullptr;
    MessageCapture* m_outer = nullptr;
    QStringList m_lines;
};

// A microsecond clock that only the test moves: inject steppedClock, set or step
// clockMicroseconds.
extern qint64 clockMicroseconds;
qint64 steppedClock();

// The threads of this process that exist now, each as "tid name", leaving out the
// helpers of Qt's global pool, which come and go on their own.
QStringList applicationThreads();

// The threads of applicationThreads() that were not in before.
QStringList threadsStartedSince(const QStringList& before);

// Every table that initDefines builds, one line each: its name, then the names of its
// items in order.
QStringList definesTables();

// Runs the action in a child process whose files may not grow beyond limitBytes
// (a write past it fails; SIGXFSZ is ignored) and answers the child's exit status:
// the action's result, 0 false or 1 true, or -1 when the child did not exit
// normally. Nothing outside the child is limited.
int runWithFileSizeLimit(long long limitBytes, const std::function<bool()>& action);

// Runs the action in this process with the files it writes limited to limitBytes (a
// write past it fails; SIGXFSZ is ignored meanwhile), then puts the limit and the
// signal's handling back, and answers the action's result. For actions that need other
// threads, such as drawing, which Qt spreads over its thread pool: a forked child has
// only the forking thread and can hang on locks the others held.
bool runWithFileSizeLimitInProcess(long long limitBytes, const std::function<bool()>& action);

// Leaves the log file at the path as a writer that died inside a transaction whose pages
// already reached the file: a child process doubles the Loudness rows twice without
// committing and exits. Answers whether the file has a journal beside it afterwards.
bool dieInsideTransaction(const QString& path);

// Empty when the two texts are equal; otherwise the number of the first line that
// differs and that line on both sides.
QString firstDifferingRow(const QString& actual, const QString& expected);

} // namespace TestSupport

// Compares two texts of many lines; a failure names the first line that differs.
#define QUILLON_COMPARE_TEXT(actual, expected)                                                                         \
    do {                                                                                                               \
        const QString quillonDifference = TestSupport::firstDifferingRow((actual), (expected));                        \
        QVERIFY2(quillonDifference.isEmpty(), qPrintable(quillonDifference));                                          \
    } while (false)
