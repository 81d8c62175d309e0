// A loudness log file on any bytes, as the USB stick holds it: the bytes from the first
// journal header on (its eight magic bytes) are the journal a writer that died in a
// transaction left beside the file. The log store lists the file and imports it for a
// group that starts by timecode and for one that does not, in a preset with a timecode
// group, through its own read-only reader.
#include "fuzzsupport.h"

#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "hardware/board/boardcontroller.h"

#include <QDir>
#include <QFile>

namespace {

const QByteArray JournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
const QString LogFolder = QStringLiteral("usb-stick-simulated/qor/logging/");
const QString LogFile = QStringLiteral("FUZZ.db");

AudioGroup* addGroup(const QString& name, const QString& mode, const QString& standard)
{
    auto* group = new AudioGroup;
    group->setObjectName(name);
    group->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
    group->setChannelMode(g_configManager.getChannelModeByName(mode));
    if (!standard.isEmpty())
        group->setLoudnessType(LoudnessType::createByName(standard, group));
    g_configManager.addInstrumentGroup(group);
    return group;
}

// The store with both groups registered and the stick present, made once.
struct Store
{
    Store()
    {
        AudioGroup* timecode = addGroup(QStringLiteral("TC"), QStringLiteral("Timecode"), QString());
        timecode->getTimecodeFramerateAttribute()->setValue(TimecodeFramerate25fps);
        timecode->initTimecode();
        timecodeStart = addGroup(QStringLiteral("Main"), QStringLiteral("stereo"), QStringLiteral("EBU"));
        dynamic_cast<LoudnessLoudnessType*>(timecodeStart->getLoudnessType())
            ->getTestTimeControlStartAttribute()
            ->setValue(TestTimeControlStartTimecode);
        manualStart = addGroup(QStringLiteral("Second"), QStringLiteral("stereo"), QStringLiteral("EBU"));
        QDir().mkpath(LogFolder);
        store.slotRegisterAudioGroup(timecodeStart);
        store.slotRegisterAudioGroup(manualStart);
        store.slotUpdateUSBState();
    }

    LoudnessThread store;
    AudioGroup* timecodeStart = nullptr;
    AudioGroup* manualStart = nullptr;
};

Store& logStore()
{
    static Store* const store = new Store;
    return *store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Store& store = logStore();
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const qsizetype journalAt = bytes.indexOf(JournalMagic);
    const QString path = FuzzSupport::writeInput(LogFolder + LogFile, journalAt < 0 ? bytes : bytes.left(journalAt));
    const QString journal = path + QStringLiteral("-journal");
    if (journalAt < 0)
        QFile::remove(journal);
    else
        FuzzSupport::writeInput(LogFolder + LogFile + QStringLiteral("-journal"), bytes.mid(journalAt));
    for (AudioGroup* group : {store.timecodeStart, store.manualStart}) {
        store.store.getValidLoggingFiles(group);
        store.store.slotImportLoggingFile(group, LogFile);
    }
    return 0;
}
