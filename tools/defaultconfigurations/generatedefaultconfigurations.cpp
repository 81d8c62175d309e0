// Writes the shipped configurations as the meter's application writes them, into
// <output>/DefaultConfigurations: per configuration "global.xml" with every setting at
// its default for the model, "logo.png", and its presets in both orientation folders
// (see shippedpresets.cpp). Every preset is read back and must save to the same bytes
// and pass the compatibility test of its model and orientation.
//
// Into <output>/Templates it writes the global settings templates of a new
// configuration, "globalSix.xml" (OV5) and "globalSDI.xml" (OV5-3G), and the templates
// of a new preset, one audio group without instruments for each model and orientation:
// "TempSix.xml", "TempHorzSix.xml", "TempSDI.xml" and "TempHorzSDI.xml".
//
// Usage: generatedefaultconfigurations <output folder> <resource folder "vantrelfs">
// Any failure ends the program with a message on standard error and exit code 1.

#include "shippedpresets.h"

#include "application/instruments.h"
#include "client/instrumentsclient.h"
#include "client/ovlibmode.h"
#include "config/channelmode/channelmode.h"
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/attribute.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/hardware.h"
#include "instrument/instrument.h"
#include "utility/scalemanager.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <clocale>
#include <cstdio>
#include <stdexcept>

namespace {

// A failure with the message that ends the generator.
class GeneratorError : public std::runtime_error
{
public:
    // The text is kept as UTF-8 in the base class, so main can print it through what() after the
    // QString is gone.
    explicit GeneratorError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// An ordinary function, not an assert macro, so the condition runs in every build. Callers rely on
// this and put working calls such as mkpath, save and rename inside it. The message is built even
// when the condition holds.
void require(bool condition, const QString& message)
{
    if (!condition)
        throw GeneratorError(message);
}

// The files of the resource tree that the meter needs to draw its presets.
const char* const RequiredFonts[] = {"fonts/DejaVuSans.ttf", "fonts/LiberationSans-Regular.ttf",
                                     "fonts/LiberationSans-Bold.ttf"};

// Runs before startMeter, so an incomplete resource folder stops the program before any output
// folder is created.
void checkResources(const QString& resources)
{
    const QString scales = resources + QStringLiteral("/scale");
    require(QFileInfo(scales).isDir(), QStringLiteral("missing scale folder: ") + scales);
    // An existing folder without scales is refused too, since startMeter loads its scales from
    // this same folder.
    require(!QDir(scales).entryList({QStringLiteral("*.ska")}, QDir::Files).isEmpty(),
            QStringLiteral("no scale file (*.ska) in ") + scales);
    for (const char* font : RequiredFonts) {
        const QString path = resources + QLatin1Char('/') + QLatin1String(font);
        require(QFileInfo(path).isFile(), QStringLiteral("missing font file: ") + path);
    }
}

const QSize LogoSize(200, 60);

// Needs the QGuiApplication from main, because fonts and text drawing depend on it.
void writeLogo(const QString& path, const QString& fontFile)
{
    QImage logo(LogoSize, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without this fill the areas around the text and bars
    // would hold random data.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    const int font = QFontDatabase::addApplicationFont(fontFile);
    // addApplicationFont returns -1 on failure. The list is then empty and value(0, ...) falls
    // back to "Sans" instead of failing.
    const QStringList families = font >= 0 ? QFontDatabase::applicationFontFamilies(font) : QStringList();
    QFont face(families.value(0, QStringLiteral("Sans")));
    // A size in pixels keeps the text height fixed within the 60-pixel image, whatever the
    // resolution in dots per inch.
    face.setPixelSize(44);
    face.setBold(true);
    painter.setFont(face);
    painter.setPen(QColor(0xd8, 0xdd, 0xe3));
    painter.drawText(QRect(6, 0, 120, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QOR"));
    painter.fillRect(QRect(124, 30, 52, 6), QColor(0xe8, 0xb5, 0x3a));
    // The bars stay inside the 200-pixel width: this longer one ends at 124 + 70 = 194, the upper
    // one at 124 + 52 = 176.
    painter.fillRect(QRect(124, 40, 70, 6), QColor(0x2f, 0x8f, 0x4e));
    painter.end();
    require(logo.save(path, "PNG"), QStringLiteral("can't write ") + path);
}

// Points the meter at a configuration folder of the model; the board's domains follow
// the model.
void selectConfiguration(const QString& folder, bool sdi)
{
    // mkpath also succeeds when the folder already exists, so the generator can run again over
    // earlier output.
    require(QDir().mkpath(folder), QStringLiteral("can't create ") + folder);
    g_globalConfig->setGlobalConfigPath(folder);
    g_globalConfig->setOv5Sdi(sdi);
    g_boardController.init();
    g_configManager.setInternalPresetRootPath(folder + QLatin1Char('/'));
}

// Lays the screen and its raster out as the plug-in does for the orientation (0
// horizontal), so that the instruments' least sizes count in that raster's cells.
void setScreenRotation(int rotation)
{
    const bool horizontal = rotation == 0;
    // The format depends on g_OvHostWidget, which startMeter must have set. It has to be stored
    // before initHardware, and the resolutions are copied only after that call.
    g_iHardwareConfiguration = GetClientScreenFormat(OvLibMode::ovHostWidgetMode(OvLibMode::g_OvHostWidget), horizontal);
    initHardware();
    g_virtual_screen_rotate = horizontal ? 0 : 1;
    g_graphics_width = g_screen_x_res;
    g_graphics_height = g_screen_y_res;
    InitRastPixelArrays();
    g_screen_rotate = rotation;
    // This changes a stored setting, not just the drawing state. A caller that saves the global
    // settings afterwards must put the wanted orientation back first, as writeConfiguration does.
    g_globalConfig->setScreenRotate(rotation != 0);
}

// The first domain with inputs enough for the channel mode.
Domain* domainFor(const ChannelMode* mode)
{
    // Takes the first domain that is large enough, not the closest fit: with domains of 8 and then
    // 2 inputs, a two-channel mode gets the one with 8.
    for (Domain* domain : g_boardController.getDomains()) {
        if (domain->getInputChannelCount() >= mode->getChannelCount())
            return domain;
    }
    // createAudioGroup turns this null into an error that names the channel mode.
    return nullptr;
}

// The cells hold x, y, width and height in that order. The least sizes count in cells of the
// current raster, so setScreenRotation must have run for the same orientation.
void placeInstrument(Instrument* instrument, const int* cells, const QString& where)
{
    require(cells[2] >= instrument->getMinRasterWidth() && cells[3] >= instrument->getMinRasterHeight(),
            where + QStringLiteral(": the cells are smaller than the instrument's least size"));
    instrument->setRasterX0(cells[0]);
    instrument->setRasterY0(cells[1]);
    instrument->setRasterWidth(cells[2]);
    instrument->setRasterHeight(cells[3]);
    instrument->setVisible(true);
}

// A setting "Name=Value" of the recipe; the value must be one the setting takes.
void applySetting(Instrument* instrument, const char* setting, const QString& where)
{
    // A null setting means the recipe leaves the instrument at its defaults.
    if (!setting)
        return;
    const QString text = QString::fromLatin1(setting);
    // Splits at the first equals sign only: "A=B=C" gives the name "A" and the value "B=C".
    const QString name = text.section(QLatin1Char('='), 0, 0);
    const QString value = text.section(QLatin1Char('='), 1);
    for (Attribute* attribute : instrument->getAttributes()) {
        if (attribute->getName() != name)
            continue;
        attribute->initByString(value);
        // Reading the value back is how a refused value is noticed. The recipe must therefore
        // spell it exactly as getAsString returns it, since an equivalent spelling would also
        // fail.
        require(attribute->getAsString() == value, where + QStringLiteral(": the setting ") + name
                                                       + QStringLiteral(" takes no value ") + value);
        return;
    }
    // Reached only when no attribute has the name, so a misspelt setting ends the run instead of
    // being ignored.
    require(false, where + QStringLiteral(": no setting ") + name);
}

// Builds one group from its recipe and registers it with g_configManager before filling it. The
// channel mode is looked up first because it decides the domain, and the permitted instrument
// classes are asked for only once domain, mode and loudness type are set.
AudioGroup* createAudioGroup(const GroupRecipe& recipe, int rotation, const QString& where)
{
    auto* group = new AudioGroup();
    g_configManager.addInstrumentGroup(group);
    group->setObjectName(QString::fromLatin1(recipe.name));
    ChannelMode* mode = g_configManager.getChannelModeByName(QString::fromLatin1(recipe.channelMode));
    require(mode, where + QStringLiteral(": no channel mode ") + QLatin1String(recipe.channelMode));
    Domain* domain = domainFor(mode);
    require(domain, where + QStringLiteral(": no input domain for ") + QLatin1String(recipe.channelMode));
    group->setDomain(domain);
    group->setChannelMode(mode);
    group->setLoudnessType(LoudnessType::createByName(QString::fromLatin1(recipe.loudnessStandard), group));
    const QStringList allowed = group->getInstrumentClassNames();
    for (const InstrumentCells& cells : recipe.instruments) {
        // An empty slot of the recipe's instrument array has a null class name. It is skipped, not
        // taken as the end, so later slots still count.
        if (!cells.className)
            continue;
        const QString className = QString::fromLatin1(cells.className);
        const QString instrumentWhere = where + QStringLiteral(", ") + className;
        require(allowed.contains(className), instrumentWhere + QStringLiteral(": not allowed in this group"));
        Instrument* instrument = group->createInstrument(className);
        require(instrument, instrumentWhere + QStringLiteral(": the factory creates no such instrument"));
        group->addInstrument(instrument);
        // The setting goes in before the placement, so the least size is checked on the instrument
        // as it will be saved.
        applySetting(instrument, cells.setting, instrumentWhere);
        placeInstrument(instrument, rotation == 0 ? cells.wide : cells.tall, instrumentWhere);
    }
    return group;
}

// A file that can't be opened gives an empty array, the same as an empty file. In checkLoadsBack
// this shows up as a difference from the saved text.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file must pass the compatibility test and save to the same bytes once read.
void checkLoadsBack(const QString& path)
{
    // isCompatible returns the reason for a refusal, and an empty string means the file passes.
    // The model and orientation the preset was written for must still be selected here.
    const QString reason = g_configManager.isCompatible(path, false);
    require(reason.isEmpty(), path + QStringLiteral(" is refused by the compatibility test: ") + reason);
    QFile file(path);
    require(g_configManager.loadFile(&file), path + QStringLiteral(" does not load"));
    QString text;
    QTextStream stream(&text);
    g_configManager.save(&stream);
    // Pushes any text still held by the stream into the string before the comparison.
    stream.flush();
    require(text.toUtf8() == readFile(path), path + QStringLiteral(" does not save back identically once loaded"));
}

// Writes one preset for the model chosen by the last selectConfiguration and returns the path of
// its file, which writePresetTemplate needs in order to move it.
QString writePreset(const QString& name, const GroupRecipe* groups, int groupCount, bool nonAudioGroup, int rotation)
{
    setScreenRotation(rotation);
    // Removes the groups of the preset written before, which would otherwise be saved into this
    // one as well.
    g_configManager.deleteInstrumentGroups();
    const QString where = QStringLiteral("preset \"%1\", rotation %2").arg(name).arg(rotation);
    for (int index = 0; index < groupCount; ++index) {
        // A null name marks an unused group slot. writeConfiguration always passes both slots, so
        // a preset with one group relies on this test.
        if (groups[index].name)
            createAudioGroup(groups[index], rotation, where);
    }
    if (nonAudioGroup)
        g_configManager.addInstrumentGroup(new NonAudioGroup());
    g_configManager.createNewPresetName();
    // Must follow createNewPresetName so that the recipe's name is the one in force, as the path
    // checked below is built from it.
    g_configManager.setPresetName(name);
    const QString folder = g_configManager.getPresetPath(rotation);
    require(QDir().mkpath(folder), QStringLiteral("can't create ") + folder);
    require(g_configManager.save(), where + QStringLiteral(": can't be written"));
    // No separator is added here, so getPresetPath has to return a folder that ends with one.
    const QString path = folder + ConfigManager::getPresetFilename(name);
    checkLoadsBack(path);
    return path;
}

void writeGlobalSettings(const QString& folder)
{
    // A false result from save counts as a failure only if global.xml is also absent from the
    // folder.
    require(g_globalConfig->save(false) || QFile::exists(folder + QStringLiteral("/global.xml")),
            QStringLiteral("can't write ") + folder + QStringLiteral("/global.xml"));
}

void writeConfiguration(const QString& root, const ConfigurationRecipe& recipe, const QString& resources)
{
    const QString folder = root + QLatin1Char('/') + QLatin1String(recipe.folder);
    selectConfiguration(folder, recipe.sdi);
    // Read before the loop, because each writePreset overwrites this setting through
    // setScreenRotation.
    const bool startRotated = g_globalConfig->isScreenRotate();
    for (int rotation : {0, 1}) {
        for (int index = 0; index < recipe.presetCount; ++index) {
            const PresetRecipe& preset = recipe.presets[index];
            writePreset(QString::fromLatin1(preset.name), preset.groups, 2, preset.nonAudioGroup, rotation);
        }
    }
    // The loop ends with rotation 1. If the setting was false at the start, this call makes it
    // false again, so global.xml doesn't record the orientation of the last preset written.
    setScreenRotation(startRotated ? 1 : 0);
    // Has to come before writeGlobalSettings for the name to reach global.xml.
    g_globalConfig->setStartupPresetName(QString::fromLatin1(recipe.startupPreset));
    writeGlobalSettings(folder);
    writeLogo(folder + QStringLiteral("/logo.png"), resources + QStringLiteral("/fonts/LiberationSans-Bold.ttf"));
}

// A file written into a scratch configuration, moved to its template name.
void moveToTemplate(const QString& written, const QString& target)
{
    // QFile::rename doesn't overwrite, so an old template is removed first. The tests run left to
    // right: if the new file is missing, the old template stays untouched.
    require(QFile::exists(written) && (!QFile::exists(target) || QFile::remove(target)) && QFile::rename(written, target),
            QStringLiteral("can't write ") + target);
}

void writeGlobalTemplate(const QString& templates, const char* fileName, bool sdi)
{
    // The scratch folder lies inside the templates folder, so the move is a rename within one
    // directory tree.
    const QString scratch = templates + QStringLiteral("/.scratch");
    selectConfiguration(scratch, sdi);
    writeGlobalSettings(scratch);
    moveToTemplate(scratch + QStringLiteral("/global.xml"), templates + QLatin1Char('/') + QLatin1String(fileName));
    QDir(scratch).removeRecursively();
}

// The templates of a new preset, by meter model and orientation (0 horizontal).
struct PresetTemplate
{
    const char* fileName;
    bool sdi;
    int screenRotation;
};
const PresetTemplate PresetTemplates[] = {
    {"TempSix.xml", false, 1},
    {"TempHorzSix.xml", false, 0},
    {"TempSDI.xml", true, 1},
    {"TempHorzSDI.xml", true, 0},
};

void writePresetTemplate(const QString& templates, const PresetTemplate& row)
{
    const QString scratch = templates + QStringLiteral("/.scratch");
    // Clears what an interrupted run may have left, so that only the preset written now is in the
    // folder.
    QDir(scratch).removeRecursively();
    selectConfiguration(scratch, row.sdi);
    // The empty braces leave each instrument slot with a null class name, which createAudioGroup
    // skips, giving a group without instruments.
    const GroupRecipe group{"Main", "stereo", "EBU", {}};
    const QString written = writePreset(QStringLiteral("P-01"), &group, 1, false, row.screenRotation);
    // Only the file gets a new name; its contents stay as saved under "P-01".
    moveToTemplate(written, templates + QLatin1Char('/') + QLatin1String(row.fileName));
    QDir(scratch).removeRecursively();
}

void startMeter(const QString& resources)
{
    // On Unix, Qt's application object adopts the user's locale, so this must come after its
    // construction. Otherwise C number functions could write 0.5 as "0,5" in some locales.
    setlocale(LC_NUMERIC, "C");
    initDefines();
    g_scaleManager.loadScales(resources + QStringLiteral("/scale/"));
    g_globalConfig->init(false);
    // initHardware reports success as 0.
    require(initHardware() == 0, QStringLiteral("hardware initialization failed"));
    g_boardController.init();
    g_configManager.init();
    // Must be set before the first setScreenRotation, which derives the screen format from it.
    OvLibMode::g_OvHostWidget = OvLibMode::HostWidgetInstruments;
}

// Resources are checked and the meter started once; configurations and templates then share the
// same global objects, each selecting its own folder and model. A failure stops at that point and
// leaves the files already written in place.
void generate(const QString& output, const QString& resources)
{
    checkResources(resources);
    startMeter(resources);
    const QString configurations = output + QStringLiteral("/DefaultConfigurations");
    for (int index = 0; index < ShippedConfigurationCount; ++index)
        writeConfiguration(configurations, ShippedConfigurations[index], resources);
    const QString templates = output + QStringLiteral("/Templates");
    require(QDir().mkpath(templates), QStringLiteral("can't create ") + templates);
    for (const PresetTemplate& row : PresetTemplates)
        writePresetTemplate(templates, row);
    writeGlobalTemplate(templates, "globalSix.xml", false);
    writeGlobalTemplate(templates, "globalSDI.xml", true);
}

} // namespace

int main(int argc, char** argv)
{
    // Built before the arguments are counted, because Qt removes the options it knows from argc
    // and argv. With "-platform offscreen" added, argc is still 3 afterwards.
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <resource folder>\n", argv[0]);
        // Wrong usage returns 2, which a calling script can tell from the 1 of a failed
        // generation.
        return 2;
    }
    try {
        // Relative arguments are resolved against the current directory, and a trailing slash is
        // dropped, which suits the paths built later by appending "/" and a name.
        generate(QDir(QString::fromLocal8Bit(argv[1])).absolutePath(), QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
    } catch (const GeneratorError& error) {
        std::fprintf(stderr, "generatedefaultconfigurations: %s\n", error.what());
        return 1;
    }
    return 0;
}
