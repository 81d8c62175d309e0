#pragma once

#include "scriptedhardwaredevice.h"
#include "testsupport.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTest>

#include <vector>

// What the DSP programs sent to the scripted device, as the program tests compare it.
namespace DspTest {

// One word of the last block sent with a write command.
struct Word
{
    int command;
    int index;
    int value;
};
using CommandWords = QList<Word>;

// The last words sent with the write command; empty when it was never sent.
inline std::vector<int> lastWrite(const ScriptedHardwareDevice& device, int command)
{
    std::vector<int> words;
    for (const ScriptedHardwareDevice::DspWrite& write : device.dspWrites()) {
        if (write.command == command)
            words = write.words;
    }
    return words;
}

inline int countWrites(const ScriptedHardwareDevice& device, int command)
{
    int count = 0;
    for (const ScriptedHardwareDevice::DspWrite& write : device.dspWrites())
        count += write.command == command ? 1 : 0;
    return count;
}

// Each listed word against the last block sent with its command.
inline void compareWords(const ScriptedHardwareDevice& device, const CommandWords& words)
{
    for (const Word& word : words) {
        const std::vector<int> sent = lastWrite(device, word.command);
        QVERIFY2(word.index < int(sent.size()), qPrintable(QStringLiteral("command %1").arg(word.command)));
        QVERIFY2(sent[size_t(word.index)] == word.value,
                 qPrintable(QStringLiteral("command %1 word %2: %3, expected %4").arg(word.command).arg(word.index)
                                .arg(sent[size_t(word.index)]).arg(word.value)));
    }
}

inline QString wordsText(const std::vector<int>& words, int from)
{
    QStringList texts;
    for (size_t i = size_t(from); i < words.size() && i < size_t(from) + 8; ++i)
        texts << QString::number(words[i]);
    return texts.join(QLatin1Char(' '));
}

// Every device call of a configuration in order: routes and FPGA calls as the device
// records them, each write with its command, count and words (eight to a line, led by
// the index of the first), each task list with one task per line, then what was printed.
inline QStringList transcript(const ScriptedHardwareDevice& device, const QString& printed)
{
    QStringList lines;
    const std::vector<ScriptedHardwareDevice::DspWrite> writes = device.dspWrites();
    const std::vector<ScriptedHardwareDevice::StartedTasklist> tasklists = device.startedTasklists();
    size_t write = 0;
    size_t tasklist = 0;
    for (const QString& call : device.calls()) {
        if (call.startsWith(QLatin1String("dspWriteData(")) && write < writes.size()) {
            const ScriptedHardwareDevice::DspWrite& w = writes[write++];
            lines << QStringLiteral("write %1/%2 command %3: %4 words").arg(w.chip).arg(w.core).arg(w.command)
                         .arg(w.words.size());
            for (size_t i = 0; i < w.words.size(); i += 8)
                lines << QStringLiteral("  %1: %2").arg(i, 3).arg(wordsText(w.words, int(i)));
        } else if (call.startsWith(QLatin1String("startTasklist(")) && tasklist < tasklists.size()) {
            const ScriptedHardwareDevice::StartedTasklist& t = tasklists[tasklist++];
            lines << QStringLiteral("task list %1: %2 words per frame, %3 tasks").arg(t.dspIndex).arg(t.frameWords)
                         .arg(t.tasks.size());
            for (const DspTask& task : t.tasks)
                lines << QStringLiteral("  chip %1 core %2 command %3 offset %4 size %5 flag %6").arg(task.chip)
                             .arg(task.core).arg(task.command).arg(task.offset).arg(task.size).arg(task.flag);
        } else {
            lines << call;
        }
    }
    lines << QStringLiteral("printed:");
    for (const QString& line : printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << QStringLiteral("  ") + line;
    return lines;
}

// The transcript against the golden file of that name in the test data; a differing
// transcript is written beside the build for a look.
inline void compareWithGolden(const QStringList& actual, const QString& file)
{
    const QString path = TestSupport::testData("dsp/") + file;
    const QStringList expected =
        QString::fromUtf8(TestSupport::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (actual == expected)
        return;
    TestSupport::writeFile(TestSupport::buildPath("") + file, actual.join('\n').toUtf8() + '\n');
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QCOMPARE(actual[i], expected[i]);
    QCOMPARE(actual.size(), expected.size());
}

} // namespace DspTest

Q_DECLARE_METATYPE(DspTest::CommandWords)
