// Writes a configuration folder as the meter's application writes it: "global.xml"
// with every setting at its default, "logo.png", and one preset per screen orientation
// ("ov5h/preset", "ov5v/preset"), each an audio group holding whichever of a few named
// instruments the plug-in's factory can create.
//
// With a templates folder it also writes the global settings templates of a new
// configuration there: "globalSix.xml" for the OV5 and "globalSDI.xml" for the OV5-3G;
// and the templates of a new preset, one audio group without instruments for each
// model and orientation: "TempSix.xml", "TempHorzSix.xml", "TempSDI.xml" and
// "TempHorzSDI.xml".
//
// Usage: generatedefaultconfigurations <configuration folder> <font file for the logo>
//        [<templates folder>]

#include "client/ovlibmode.h"
#include "config/channelmode/channelmode.h"
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/hardware.h"
#include "instrument/instrument.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <clocale>
#include <cstdio>

namespace {

struct DefaultPreset
{
    int screenRotation;
    const char* groupName;
    const char* loudnessStandard;
    const char* instruments[3];
};

// One preset per orientation, horizontal first.
static const DefaultPreset s_defaultPresets[] = {
    {0, "Main", "EBU", {"ProgramMeterInstrument", "LoudnessSumInstrument", "MulticorrelatorInstrument"}},
    {1, "Main", "EBU", {"ProgramMeterInstrument", "LoudnessNumericInstrument", "LraInstrument"}},
};

const QSize s_logoSize(200, 60);

bool writeLogo(const QString& path, const QString& fontFile)
{
    QImage logo(s_logoSize, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    const int font = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = font >= 0 ? QFontDatabase::applicationFontFamilies(font) : QStringList();
    QFont face(families.value(0, QStringLiteral("Sans")));
    face.setPixelSize(44);
    face.setBold(true);
    painter.setFont(face);
    painter.setPen(QColor(0xd8, 0xdd, 0xe3));
    painter.drawText(QRect(6, 0, 120, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QOR"));
    painter.fillRect(QRect(124, 30, 52, 6), QColor(0xe8, 0xb5, 0x3a));
    painter.fillRect(QRect(124, 40, 70, 6), QColor(0x2f, 0x8f, 0x4e));
    painter.end();
    return logo.save(path, "PNG");
}

// The first input domain of the running meter; null when it has none.
Domain* firstDomain()
{
    const QList<Domain*> domains = g_boardController.getDomains();
    return domains.isEmpty() ? nullptr : domains.first();
}

AudioGroup* createAudioGroup(const DefaultPreset& preset)
{
    auto* group = new AudioGroup();
    group->setObjectName(QString::fromLatin1(preset.groupName));
    group->setDomain(firstDomain());
    group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
    group->setLoudnessType(LoudnessType::createByName(QString::fromLatin1(preset.loudnessStandard), group));
    for (const char* className : preset.instruments) {
        if (!className)
            continue;
        if (Instrument* instrument = Instrument::createByType(QString::fromLatin1(className), group))
            group->addInstrument(instrument);
    }
    return group;
}

bool writePreset(const DefaultPreset& preset)
{
    // The preset manager files a preset by the orientation of the running screen.
    g_screen_rotate = preset.screenRotation;
    g_globalConfig->setScreenRotate(preset.screenRotation != 0);
    g_configManager.deleteInstrumentGroups();
    g_configManager.addInstrumentGroup(createAudioGroup(preset));
    g_configManager.createNewPresetName();
    const QString folder = g_configManager.getPresetPath(preset.screenRotation);
    if (!QDir().mkpath(folder))
        return false;
    return g_configManager.save();
}

// The meter's global settings at their defaults for one model, as the file name given.
bool writeGlobalTemplate(const QString& templatesFolder, const char* fileName, bool sdi)
{
    const QString scratch = templatesFolder + QStringLiteral("/.scratch");
    if (!QDir().mkpath(scratch))
        return false;
    g_globalConfig->setGlobalConfigPath(scratch);
    g_globalConfig->setOv5Sdi(sdi);
    const QString target = templatesFolder + QLatin1Char('/') + QLatin1String(fileName);
    const bool written = g_globalConfig->save(false) && QFile::exists(scratch + QStringLiteral("/global.xml"))
        && (!QFile::exists(target) || QFile::remove(target)) && QFile::rename(scratch + QStringLiteral("/global.xml"), target);
    QDir(scratch).removeRecursively();
    return written;
}

// The templates of a new preset, by meter model and orientation (0 horizontal).
struct PresetTemplate
{
    const char* fileName;
    bool sdi;
    int screenRotation;
};
static const PresetTemplate s_presetTemplates[] = {
    {"TempSix.xml", false, 1},
    {"TempHorzSix.xml", false, 0},
    {"TempSDI.xml", true, 1},
    {"TempHorzSDI.xml", true, 0},
};

// A preset of the model's first input domain, written by the preset manager into a
// scratch configuration and moved to the file name given.
bool writePresetTemplate(const QString& templatesFolder, const PresetTemplate& row)
{
    const QString scratch = templatesFolder + QStringLiteral("/.scratch");
    QDir(scratch).removeRecursively();
    if (!QDir().mkpath(scratch))
        return false;
    g_globalConfig->setGlobalConfigPath(scratch);
    g_globalConfig->setOv5Sdi(row.sdi);
    g_boardController.init();
    g_configManager.setInternalPresetRootPath(scratch + QLatin1Char('/'));
    const DefaultPreset preset{row.screenRotation, "Main", "EBU", {}};
    const bool saved = writePreset(preset);
    const QString written =
        g_configManager.getPresetPath(row.screenRotation) + ConfigManager::getPresetFilename(g_configManager.getPresetName());
    const QString target = templatesFolder + QLatin1Char('/') + QLatin1String(row.fileName);
    const bool moved = saved && (!QFile::exists(target) || QFile::remove(target)) && QFile::rename(written, target);
    QDir(scratch).removeRecursively();
    return moved;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <configuration folder> <font file> [<templates folder>]\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "can't create %s\n", argv[1]);
        return 1;
    }
    setlocale(LC_NUMERIC, "C");
    initDefines();
    g_globalConfig->init(false);
    g_globalConfig->setGlobalConfigPath(folder);
    if (initHardware() != 0) {
        std::fprintf(stderr, "hardware initialization failed\n");
        return 1;
    }
    g_boardController.init();
    g_configManager.init();
    g_configManager.setInternalPresetRootPath(folder + QLatin1Char('/'));
    OvLibMode::g_OvHostWidget = OvLibMode::HostWidgetInstruments;
    const bool startRotated = g_globalConfig->isScreenRotate();

    for (const DefaultPreset& preset : s_defaultPresets) {
        if (!writePreset(preset)) {
            std::fprintf(stderr, "can't write the preset for screen rotation %d\n", preset.screenRotation);
            return 1;
        }
    }
    g_screen_rotate = startRotated ? 1 : 0;
    g_globalConfig->setScreenRotate(startRotated);
    if (!g_globalConfig->save(false) && !QFile::exists(folder + QStringLiteral("/global.xml"))) {
        std::fprintf(stderr, "can't write global.xml\n");
        return 1;
    }
    if (!writeLogo(folder + QStringLiteral("/logo.png"), QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "can't write logo.png\n");
        return 1;
    }
    if (argc == 4) {
        const QString templates = QDir(QString::fromLocal8Bit(argv[3])).absolutePath();
        for (const PresetTemplate& row : s_presetTemplates) {
            if (!writePresetTemplate(templates, row)) {
                std::fprintf(stderr, "can't write the preset template %s into %s\n", row.fileName, argv[3]);
                return 1;
            }
        }
        if (!writeGlobalTemplate(templates, "globalSix.xml", false) || !writeGlobalTemplate(templates, "globalSDI.xml", true)) {
            std::fprintf(stderr, "can't write the global settings templates into %s\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
