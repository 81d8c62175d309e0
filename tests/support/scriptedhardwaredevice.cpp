/*
 * Plays the device from memory: the setters store state under one mutex, and the overridden device
 * calls answer from it or change it. Calls that would touch hardware are also written to a
 * transcript as text. The recording helpers take that same mutex, which is not recursive, so a
 * method records first and locks afterwards. The serial ring is described by a read index, a count
 * of waiting words and a write index with its free space; new words go behind the waiting ones,
 * and advancing an index uses up its space.
 */
#include "scriptedhardwaredevice.h"

#include "hardware/board/board.h"
#include "hardware/bootenvironment.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// Both byte arrays start at full length and their setters keep them so, because readChipId and
// cycloneGetTimecode copy a fixed number of bytes without looking at the length.
ScriptedHardwareDevice::ScriptedHardwareDevice()
    : m_timecode(TimecodeSize, '\0')
    , m_chipId(ChipIdSize, '\0')
{
}

// A thread that called in may have been waited for through Qt, whose waits the race
// checker does not see: taking the lock orders its last call before the members go.
ScriptedHardwareDevice::~ScriptedHardwareDevice()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
}

void ScriptedHardwareDevice::record(const char* name, std::initializer_list<long long> arguments)
{
    QStringList texts;
    for (long long argument : arguments)
        texts << QString::number(argument);
    // The text is built before the lock is taken, to hold it briefly. Output 3 and source 7 give
    // "routeOutput(3,7)"; no arguments give empty brackets.
    const QString call =
        QString::fromLatin1(name) + QLatin1Char('(') + texts.join(QLatin1Char(',')) + QLatin1Char(')');
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_calls << call;
}

void ScriptedHardwareDevice::setGpioPin(int pin, int level)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_gpioPins.insert(pin, level);
}

void ScriptedHardwareDevice::setSdiGroupAvailable(int group, bool available)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (available)
        m_sdiGroups.insert(group);
    else
        m_sdiGroups.remove(group);
}

void ScriptedHardwareDevice::setAesHwStatus(int receiver, int status)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_aesHwStatus.insert(receiver, status);
}

void ScriptedHardwareDevice::setAesFrequency(int pair, int counter)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_aesFrequencies.insert(pair, counter);
}

void ScriptedHardwareDevice::setAesPhase(int receiver, int phase)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_aesPhases.insert(receiver, phase);
}

void ScriptedHardwareDevice::setAesStatusByte(int index, int value)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_aesStatusBytes.insert(index, value);
}

// Shorter texts are padded with zeros, longer ones cut: the FPGA always delivers 10 bytes.
void ScriptedHardwareDevice::setTimecode(const QByteArray& bytes)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_timecode = bytes.left(TimecodeSize).leftJustified(TimecodeSize, '\0');
}

void ScriptedHardwareDevice::setEepromImage(int address, const QByteArray& image)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // Cut but not padded: a shorter image stays short until a block write fills it up.
    m_eepromImages.insert(address, image.left(EepromImageSize));
}

void ScriptedHardwareDevice::setChipId(const QByteArray& id)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_chipId = id.left(ChipIdSize).leftJustified(ChipIdSize, '\0');
}

void ScriptedHardwareDevice::setSscRing(int sizeInts, int readSpace, int writeSpace)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // Refilling with zeros drops the old words. A negative size gives an empty ring, and both
    // counts are then clamped to 0. Words still to come from receiveSscWords are kept.
    m_sscRing.assign(size_t(std::max(sizeInts, 0)), 0);
    m_sscReadSpace = std::clamp(readSpace, 0, int(m_sscRing.size()));
    m_sscWriteSpace = std::clamp(writeSpace, 0, int(m_sscRing.size()));
    m_sscReadIndex = 0;
    m_sscWriteIndex = 0;
}

void ScriptedHardwareDevice::receiveSscWords(const std::vector<int>& words, int wordsPerMillisecond)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // Replaces what had not arrived yet and starts the time count again, so the new rate applies
    // from the first wait on. A rate of 0 or less lets nothing arrive.
    m_sscIncoming = words;
    m_sscIncomingNext = 0;
    m_sscWordsPerMillisecond = std::max(wordsPerMillisecond, 0);
    m_sscWaitedMicroseconds = 0;
}

void ScriptedHardwareDevice::waitMicroseconds(int microseconds)
{
    record("waitMicroseconds", {microseconds});
    const std::lock_guard<std::mutex> locker(m_mutex);
    // Time is counted only while words are still to come; after the last one a wait is just
    // recorded.
    if (microseconds <= 0 || m_sscIncomingNext >= m_sscIncoming.size())
        return;
    // Counted from the start, so that short waits lose no fraction of a word.
    const long long before = m_sscWaitedMicroseconds * m_sscWordsPerMillisecond / 1000;
    // At 96 words per millisecond, three waits of 10 microseconds bring 0, 1 and 1 words: the
    // totals 960, 1920 and 2880 divided by 1000 are cut to 0, 1 and 2.
    m_sscWaitedMicroseconds += microseconds;
    const long long after = m_sscWaitedMicroseconds * m_sscWordsPerMillisecond / 1000;
    const size_t arriving = size_t(std::min<long long>(after - before, m_sscIncoming.size() - m_sscIncomingNext));
    const int size = int(m_sscRing.size());
    for (size_t i = 0; i < arriving; ++i) {
        const int word = m_sscIncoming[m_sscIncomingNext++];
        // The word has already been taken from the list, so a full ring loses it for good and the
        // next one is tried.
        if (m_sscReadSpace >= size)
            continue;
        // The first free place lies behind the waiting words: in a ring of 8 with read index 6 and
        // 3 waiting, the word goes to (6 + 3) % 8 = 1.
        m_sscRing[size_t((m_sscReadIndex + m_sscReadSpace) % size)] = word;
        ++m_sscReadSpace;
    }
}

void ScriptedHardwareDevice::setBootEnvironmentStorage(const QByteArray& storage)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_bootEnvironment = storage;
}

int ScriptedHardwareDevice::callCount(const QString& call) const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // Compares the full text with its arguments: "setBacklight(80)" is found, "setBacklight" alone
    // is not.
    return int(m_calls.count(call));
}

void ScriptedHardwareDevice::clearCalls()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_calls.clear();
}

int ScriptedHardwareDevice::readChipId(unsigned char* id)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (!id)
        return 0;
    std::memcpy(id, m_chipId.constData(), ChipIdSize);
    // The result is the first id byte, or 0 when there is no buffer.
    return id[0];
}

// An address without an image leaves the buffer untouched, as on the desktop.
void ScriptedHardwareDevice::eepromReadAll(int address, unsigned char* buffer)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    const auto image = m_eepromImages.constFind(address);
    if (!buffer || image == m_eepromImages.constEnd())
        return;
    // Copies only as many bytes as the image has; the buffer behind a short image keeps its
    // content.
    std::memcpy(buffer, image->constData(), size_t(image->size()));
}

void ScriptedHardwareDevice::eepromWriteBlock(int address, int offset, unsigned char* data)
{
    record("eepromWriteBlock", {address, offset});
    const std::lock_guard<std::mutex> locker(m_mutex);
    // The whole block must fit into the image. A refused write has still been recorded, but
    // changes nothing.
    if (!data || offset < 0 || offset > EepromImageSize - EepromBlockSize)
        return;
    // Creates an empty image for a new address; the padding then brings it to full size, so that
    // the copy below stays inside it.
    QByteArray& image = m_eepromImages[address];
    image = image.leftJustified(EepromImageSize, '\0');
    std::memcpy(image.data() + offset, data, EepromBlockSize);
}

void ScriptedHardwareDevice::cycloneRouteAnalogBoardInputToDigitalOutput(Board* board)
{
    record("routeAnalogBoardInputToDigitalOutput", {board ? board->getSlot() : -1});
}

void ScriptedHardwareDevice::cycloneSetDspOutputSelection(int output, unsigned int selection)
{
    // The selection is recorded as an unsigned number: with all 32 bits set it reads 4294967295,
    // not -1.
    record("setDspOutputSelection", {output, selection});
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_dspOutputSelections.insert(output, selection);
}

void ScriptedHardwareDevice::cycloneRouteOutput(int output, int source)
{
    record("routeOutput", {output, source});
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_routing.insert(output, source);
}

void ScriptedHardwareDevice::cycloneSetGpioFunction(int pin, GpioFunction function)
{
    // Kept for cycloneGetGpioFunction but not recorded, unlike the routing calls above.
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_gpioFunctions.insert(pin, int(function));
}

void ScriptedHardwareDevice::cycloneGetTimecode(unsigned char* buffer)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (buffer)
        std::memcpy(buffer, m_timecode.constData(), TimecodeSize);
}

int ScriptedHardwareDevice::sscGetBufferSize()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return int(m_sscRing.size());
}

void ScriptedHardwareDevice::queueSscWords(const std::vector<int>& words)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    const int size = int(m_sscRing.size());
    for (const int word : words) {
        // Checked for each word, as the count grows in the loop. It also refuses a count outside
        // the ring, which setSscReadSpace can set.
        if (m_sscReadSpace < 0 || m_sscReadSpace >= size)
            return;
        m_sscRing[size_t((m_sscReadIndex + m_sscReadSpace) % size)] = word;
        ++m_sscReadSpace;
    }
}

void ScriptedHardwareDevice::setSscReadSpace(int count)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // Stored without the clamping of setSscRing, so that a test can report impossible counts.
    m_sscReadSpace = count;
}

void ScriptedHardwareDevice::sscGetData(int start, int count, int* data)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    const int size = int(m_sscRing.size());
    if (!data || size == 0 || count <= 0)
        return;
    // Brings any start into the ring, negative ones too: -1 in a ring of 8 gives (-1 + 8) % 8 = 7.
    // Reading consumes nothing; that is left to sscAdvanceReadIndex.
    const int first = ((start % size) + size) % size;
    for (int i = 0; i < count; ++i)
        data[i] = m_sscRing[(size_t(first) + size_t(i)) % size_t(size)];
}

int* ScriptedHardwareDevice::ringData()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // The pointer holds until setSscRing fills the ring anew; arriving words never resize it.
    return m_sscRing.empty() ? nullptr : m_sscRing.data();
}

// Advancing consumes space and wraps the index around the ring.
void ScriptedHardwareDevice::advance(int& index, int& space, int count)
{
    // Index and space come by reference, so they are read and changed only under this lock.
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (m_sscRing.empty() || count <= 0)
        return;
    // In a ring of 8, advancing index 6 by 4 gives 2; a space of 3 drops to 0 rather than below.
    index = int((index + count) % int(m_sscRing.size()));
    space = std::max(0, space - count);
}

bool ScriptedHardwareDevice::readBootEnvironment(int offset, unsigned char* block, int size)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // The sum is made in 64 bits so that a large offset cannot overflow int. A block reaching past
    // the end is refused whole, with nothing copied.
    if (!block || offset < 0 || size < 0 || qint64(offset) + size > m_bootEnvironment.size())
        return false;
    std::memcpy(block, m_bootEnvironment.constData() + offset, size_t(size));
    return true;
}

void ScriptedHardwareDevice::writeBootEnvironment(int offset, const unsigned char* block, int size)
{
    record("writeBootEnvironment", {offset});
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (!block || offset < 0 || size < 0)
        return;
    // Grows the storage as needed, with zeros in any gap: writing 2 bytes at offset 10 into 4
    // stored bytes gives 12, of which bytes 4 to 9 are 0.
    if (m_bootEnvironment.size() < qint64(offset) + size)
        m_bootEnvironment.resize(qsizetype(offset) + size, '\0');
    std::memcpy(m_bootEnvironment.data() + offset, block, size_t(size));
}

QByteArray ScriptedHardwareDevice::bootEnvironmentCopy(const QByteArray& entries, int flag)
{
    // Uses the application's own function, so the test storage has the format that its reader
    // expects.
    return BootEnvironment::makeCopy(entries, flag);
}

void ScriptedHardwareDevice::setDeviceRoot(const QString& root)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_deviceRoot = root;
}

void ScriptedHardwareDevice::recordText(const char* name, const QString& arguments)
{
    const QString call = QString::fromLatin1(name) + QLatin1Char('(') + arguments + QLatin1Char(')');
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_calls << call;
}

void ScriptedHardwareDevice::dspBoot(int chip, int core, const char* programFile)
{
    // The file name is put in last, so a percent sign in it is not taken for a placeholder.
    recordText("dspBoot", QStringLiteral("%1,%2,%3").arg(chip).arg(core).arg(QString::fromLatin1(programFile)));
}

void ScriptedHardwareDevice::dspWriteData(int chip, int core, int address, int* data, int count)
{
    std::vector<int> words;
    // Copied, as the data belongs to the caller. Null data or a count of 0 or less is still
    // recorded, with an empty list.
    if (data && count > 0)
        words.assign(data, data + count);
    QStringList texts;
    for (int word : words)
        texts << QString::number(word);
    recordText("dspWriteData", QStringLiteral("%1,%2,%3,[%4]").arg(chip).arg(core).arg(address).arg(texts.join(',')));
    const std::lock_guard<std::mutex> locker(m_mutex);
    // The words are moved only here, after the text has been made from them.
    m_dspWrites.push_back({chip, core, address, std::move(words)});
}

// The tasks are copied: the caller frees its array when this returns.
void ScriptedHardwareDevice::startTasklist(DspTasklist* tasklist)
{
    // A null list leaves "startTasklist()" in the calls but no entry in startedTasklists.
    if (!tasklist) {
        record("startTasklist");
        return;
    }
    StartedTasklist copy{tasklist->dspIndex, tasklist->frameWords, {}};
    if (tasklist->tasks && tasklist->taskCount > 0)
        copy.tasks.assign(tasklist->tasks, tasklist->tasks + tasklist->taskCount);
    QStringList texts;
    for (const DspTask& task : copy.tasks)
        texts << QStringLiteral("%1:%2:%3:%4:%5:%6").arg(task.chip).arg(task.core).arg(task.command)
                     .arg(task.offset).arg(task.size).arg(task.flag);
    recordText("startTasklist",
               QStringLiteral("%1,%2,[%3]").arg(copy.dspIndex).arg(copy.frameWords).arg(texts.join(' ')));
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_startedTasklists.push_back(std::move(copy));
}

void ScriptedHardwareDevice::setTasklistData(int count, const std::vector<int>& slot0Words,
                                             const std::vector<int>& slot1Words)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // Replaces the whole script, an earlier error included, and serves every fetch until the
    // script is changed again.
    m_tasklistScript = TasklistScript{true, 0, count, {slot0Words, slot1Words}};
}

void ScriptedHardwareDevice::setTasklistError(int errorNumber)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // An error number of 0 means success here: such a fetch reports 0 frames and writes no words.
    m_tasklistScript = TasklistScript{true, errorNumber, 0, {}};
}

void ScriptedHardwareDevice::clearTasklistScript()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_tasklistScript = TasklistScript();
}

int ScriptedHardwareDevice::getTasklistData(int** data, int& count)
{
    record("getTasklistData");
    const std::lock_guard<std::mutex> locker(m_mutex);
    // Without a script, count and the buffers keep what the caller put there.
    if (!m_tasklistScript.scripted)
        return 0;
    if (m_tasklistScript.errorNumber != 0) {
        // Set after recording, since library calls made there may change errno. It belongs to the
        // calling thread, which must read it itself.
        errno = m_tasklistScript.errorNumber;
        return -1;
    }
    for (int slot = 0; slot < 2; ++slot) {
        const std::vector<int>& words = m_tasklistScript.words[slot];
        // All words of a slot are copied whatever the count says, so the caller's buffer must hold
        // the whole list.
        if (data && data[slot] && !words.empty())
            std::copy(words.begin(), words.end(), data[slot]);
    }
    count = m_tasklistScript.count;
    return 0;
}
