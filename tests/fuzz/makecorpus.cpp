// Writes the seed corpora of the harnesses (tests/fuzz/run.sh corpus): files the
// product writes itself wherever it has a writer, the shipped scale files, and small
// hand-made files for the formats it only reads (WAV, OEM mapping). It also writes the
// two dictionaries that come from the product's own tables: the settings keys and
// item names, and the element names of the written presets.
//   makecorpus <corpus folder> <dictionary folder>
#include "fuzzsupport.h"
#include "testsupport.h"

#include "application/loudnesslogdatabase.h"
#include "application/loudnessthread.h"
#include "config/channelmode/channelmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/timecodedigits.h"
#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/attribute.h"
#include "hardware/bootenvironment.h"
#include "hardware/hardwaredevice.h"
#include "hardware/systemfunctions.h"
#include "utility/fastxml.h"
#include "view/fastfont.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QTextStream>
#include <QtEndian>

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {

// Both folders are made absolute in main before the working directory changes; the writers below
// only append to them.
QString g_corpus;
QString g_dictionaries;

// Puts one seed in the folder named after its harness, creating the folder and replacing a seed of
// the same name. A short write counts as a failure and ends the program, so a truncated seed is
// not taken for a good one.
void writeSeed(const QString& harness, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_corpus + QLatin1Char('/') + harness;
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

std::unique_ptr<XmlNode> readTree(const QByteArray& bytes)
{
    return TestSupport::parse(QString::fromUtf8(bytes));
}

// One libFuzzer dictionary entry: a quoted string, bytes outside printable ASCII escaped.
QByteArray dictionaryEntry(const QByteArray& token)
{
    QByteArray line = "\"";
    for (const char c : token) {
        if (c == '"' || c == '\\')
            line += '\\' + QByteArray(1, c);
        else if (c >= 0x20 && c < 0x7f)
            line += c;
        else
            line += QByteArray("\\x") + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    return line + "\"\n";
}

// Writes one entry per token under two comment lines. The set drops duplicates and sorts the
// tokens, so the same tables give the same file on each run. The heading has to stay on one line,
// since only its start gets the comment sign. The dictionary folder must already exist: unlike
// writeSeed, this creates none.
void writeDictionary(const QString& harness, const QString& heading, const std::set<QByteArray>& tokens)
{
    QByteArray text = "# " + heading.toUtf8() + "\n# Written by makecorpus (tests/fuzz/run.sh corpus).\n";
    for (const QByteArray& token : tokens)
        text += dictionaryEntry(token);
    QFile file(g_dictionaries + QLatin1Char('/') + harness + QStringLiteral(".dict"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// Both tags go in, so a mutation can open an element as well as close it.
void addElement(std::set<QByteArray>& tokens, const QString& name)
{
    tokens.insert("<" + name.toUtf8() + ">");
    tokens.insert("</" + name.toUtf8() + ">");
}

// Every item name of the enumeration tables, and the scale names.
void addItemNames(std::set<QByteArray>& tokens)
{
    // Each line is a table's name, a colon and a space, then names parted by commas: "T: a,b"
    // gives a and b. section takes everything after the first separator, so a later colon stays
    // part of a name, and a line without the separator adds nothing.
    for (const QString& line : TestSupport::definesTables()) {
        for (const QString& name : line.section(QStringLiteral(": "), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            tokens.insert(name.toUtf8());
    }
}

// Walks the tree with a stack of its own instead of recursion, so deep nesting costs no call
// depth. The visiting order does not matter, because the tokens end in a sorted set. Text nodes
// are passed over: what they return is content, not an element name. The root must not be null.
void addElementNames(std::set<QByteArray>& tokens, const XmlNode* root)
{
    std::vector<const XmlNode*> pending{root};
    while (!pending.empty()) {
        const XmlNode* node = pending.back();
        pending.pop_back();
        if (node->isText())
            continue;
        addElement(tokens, node->nameOrText());
        for (int i = 0; i < node->getChildCount(); ++i)
            pending.push_back(node->getChild(i));
    }
}

void makeXml()
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Config")));
    XmlNode* group = xmlAddNode(root.get(), QStringLiteral("Group"));
    // The text mixes characters that need escaping in XML with a letter of two UTF-8 bytes and a
    // line break.
    xmlAddTextNode(group, QStringLiteral("Text"), QStringLiteral("a <b> & \"c\" \u00e4\nsecond line"));
    xmlAddIntNode(group, QStringLiteral("Int"), -42);
    // The largest unsigned 64-bit value, 2^64 - 1, which a signed parse would not hold.
    xmlAddLongNode(group, QStringLiteral("Long"), 18446744073709551615ULL);
    xmlAddFloatNode(group, QStringLiteral("Float"), -18.5f);
    xmlAddFloatNode(group, QStringLiteral("Infinite"), g_fNegInf);
    xmlAddBoolNode(group, QStringLiteral("Bool"), true);
    xmlAddTextNode(group, QStringLiteral("IntList"), intListToText({0, -3, 2147483647}));
    xmlAddTextNode(group, QStringLiteral("FloatList"), floatListToText({0.5f, -60.0f, 1e-6f}));
    // The items test the list's own quoting: one contains quotation marks and the last is empty.
    xmlAddTextNode(group, QStringLiteral("StringList"), stringListToText({QStringLiteral("Left"), QStringLiteral("say \"hi\""), QString()}));
    xmlAddNode(group, QStringLiteral("Empty"));
    XmlNode* deep = xmlAddNode(root.get(), QStringLiteral("Deep"));
    // deep moves down one element per turn, so Leaf ends up eleven levels down: Config, Deep,
    // eight times Level, then Leaf itself.
    for (int i = 0; i < 8; ++i)
        deep = xmlAddNode(deep, QStringLiteral("Level"));
    xmlAddTextNode(deep, QStringLiteral("Leaf"), QStringLiteral("bottom"));
    // The same tree goes out in both layouts, so the harness starts with equal values in different
    // surroundings.
    writeSeed(QStringLiteral("xml"), QStringLiteral("values_indented.xml"), TestSupport::indentedText(root.get()).toUtf8());
    writeSeed(QStringLiteral("xml"), QStringLiteral("values_compact.xml"), TestSupport::compactText(root.get()).toUtf8());
    // Markup the writers never write, as hand edits and other tools leave it.
    writeSeed(QStringLiteral("xml"), QStringLiteral("markup.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE Config [ <!ENTITY note \"a > b\"> ]>\n"
              "<!-- before the root -->\n"
              "<Config>\n"
              "\t<!-- a > b <c> -- </Config> -->\n"
              "\t<Group>\n"
              "\t\t<Text>x<!-- was y -->z<![CDATA[<&amp;>]]></Text>\n"
              "\t\t<?editor keep?>\n"
              "\t\t<digital SPDIF><Int>-42</Int></digital SPDIF>\n"
              "\t</Group>\n"
              "</Config>\n"
              "<!-- after the root -->\n"
              "<?editor done?>\n");
}

// In a folder of its own: the preset manager reads the running meter's settings file.
void makeGlobalConfig()
{
    const QString folder = FuzzSupport::configurationPath() + QStringLiteral("/written");
    QDir().mkpath(folder);
    // A separate object from g_globalConfig, so the changes below do not reach the settings the
    // running meter uses.
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(folder);
    config.save(false);
    // Read into memory now, because the second save goes to the same folder and replaces these
    // defaults.
    const QByteArray defaults = TestSupport::readFile(config.getGlobalConfigFile());
    writeSeed(QStringLiteral("globalconfig"), QStringLiteral("global_defaults.xml"), defaults);
    writeSeed(QStringLiteral("xml"), QStringLiteral("global_defaults.xml"), defaults);

    // Moves settings of several kinds off their defaults, flags, enumerations, numbers and text,
    // so that the second file holds values the first does not.
    config.setDemo(true);
    config.setRemote2Function(GpioFunction(1));
    config.setStartupPresetName(QStringLiteral("P-07"));
    config.setLanguageId(QStringLiteral("de"));
    config.getMenuLockCustomPinAttribute()->setValue(12345);
    config.getDisplayBrightnessAttribute()->setValue(40);
    config.getIpaddrAttribute()->setValue(QStringLiteral("10.0.0.7"));
    config.setScreenResolution(ScreenResolution7);
    config.save(false);
    writeSeed(QStringLiteral("globalconfig"), QStringLiteral("global_changed.xml"), TestSupport::readFile(config.getGlobalConfigFile()));

    const QString exported = folder + QStringLiteral("/global-preset.xml");
    config.saveGlobalExport(exported);
    writeSeed(QStringLiteral("globalconfig"), QStringLiteral("global-preset.xml"), TestSupport::readFile(exported));

    // Beside the tags, the values sit at the edges of number parsing: 2147483648 is one more than
    // a 32-bit int holds, and 1e39 is beyond the largest float, about 3.4e38.
    std::set<QByteArray> tokens{"<GlobalConfig>", "</GlobalConfig>", "<SoftwareVersion>", "<HardwareID>",
                                "<EthernetMAC>", "1", "0", "-1", "2147483648", "1e39", "nan"};
    for (const Attribute* attribute : config.getAttributes())
        addElement(tokens, attribute->getName());
    addItemNames(tokens);
    writeDictionary(QStringLiteral("globalconfig"), QStringLiteral("Settings keys and item names."), tokens);
}

// A document of the fixture preset loaded by the preset manager and written back.
bool writePreset(XmlNode* document, const QString& name)
{
    // The seed is what the manager writes after loading, not the document passed in. A document it
    // refuses gives no seed, and the callers carry on with the next one.
    if (!g_configManager.loadImpl(document))
        return false;
    QString text;
    QTextStream stream(&text);
    g_configManager.save(&stream);
    stream.flush();
    writeSeed(QStringLiteral("preset"), name, text.toUtf8());
    return true;
}

// The golden preset with one value element's text replaced.
std::unique_ptr<XmlNode> goldenWith(const QByteArray& golden, const char* element, const char* text, const QString& value)
{
    // Matches the whole element, tags included, so the same word elsewhere stays as it is:
    // <ChannelMode>stereo</ChannelMode> becomes <ChannelMode>Timecode</ChannelMode>. The
    // replacement works on a copy, so golden can serve the next call. If the element is not there
    // in exactly this form, the tree is that of the unchanged preset.
    const QByteArray open = QByteArray("<") + element + '>';
    const QByteArray close = QByteArray("</") + element + '>';
    return readTree(QByteArray(golden).replace(open + text + close, open + value.toUtf8() + close));
}

void makePresets(const QString& fixtures)
{
    for (const QString& fixture : {QStringLiteral("presetfile_golden.xml"), QStringLiteral("presetfile_ok.xml"),
                                   QStringLiteral("presetfile_nonaudio_only.xml")}) {
        // A fixture that does not parse is skipped. The seed's name drops the common prefix:
        // presetfile_ok.xml becomes ok.xml.
        std::unique_ptr<XmlNode> root = readTree(TestSupport::readFile(fixtures + QLatin1Char('/') + fixture));
        if (root)
            writePreset(root.get(), fixture.mid(QStringLiteral("presetfile_").size()));
    }
    const QByteArray golden = TestSupport::readFile(fixtures + QStringLiteral("/presetfile_golden.xml"));
    // One preset per loudness standard, so that each has a seed which selects it. Spaces in its
    // name become underscores in the file name, while the element keeps the name as it is.
    for (const LoudnessType* type : g_configManager.getLoudnessTypes()) {
        std::unique_ptr<XmlNode> root = goldenWith(golden, "Name", "SPL", type->getObjectName());
        writePreset(root.get(), QStringLiteral("loudness_%1.xml").arg(type->getObjectName()).replace(QLatin1Char(' '), QLatin1Char('_')));
    }
    for (const ChannelMode* mode : g_configManager.getChannelModes()) {
        std::unique_ptr<XmlNode> root = goldenWith(golden, "ChannelMode", "stereo", mode->getObjectName());
        writePreset(root.get(), QStringLiteral("channelmode_%1.xml").arg(mode->getObjectName()).replace(QLatin1Char(' '), QLatin1Char('_')));
    }
    // The last preset loaded is still in the manager, so its groups are dropped here.
    g_configManager.deleteInstrumentGroups();

    std::set<QByteArray> tokens{"0", "1", "-1", "2147483648", "1e39", "nan", ",", "\";\"", "&amp;"};
    // Takes the names from the seeds on disk, so the dictionary holds elements the manager really
    // wrote. Files already in the folder from an earlier run count as well.
    for (const QFileInfo& seed : QDir(g_corpus + QStringLiteral("/preset")).entryInfoList(QDir::Files)) {
        if (std::unique_ptr<XmlNode> root = readTree(TestSupport::readFile(seed.filePath())))
            addElementNames(tokens, root.get());
    }
    for (const LoudnessType* type : g_configManager.getLoudnessTypes())
        tokens.insert(type->getObjectName().toUtf8());
    for (const ChannelMode* mode : g_configManager.getChannelModes())
        tokens.insert(mode->getObjectName().toUtf8());
    addItemNames(tokens);
    writeDictionary(QStringLiteral("preset"), QStringLiteral("Element names of written presets, standards, modes, items."), tokens);
}

void makeScales(const QString& shipped)
{
    const QDir folder(shipped);
    for (const QString& name : folder.entryList({QStringLiteral("*.ska")}, QDir::Files))
        writeSeed(QStringLiteral("scale"), name, TestSupport::readFile(folder.filePath(name)));
}

// Rendered with the meter's face, as the application's first start writes them.
void makeFontCaches()
{
    for (int size : {10, 14}) {
        const QString path = FastFont::cacheFileName(size);
        // With the old file gone, the constructor below has to render the font and write its cache
        // again. That file is all that is wanted here; the font object itself goes unused.
        QFile::remove(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const FastFont font(size);
        writeSeed(QStringLiteral("fontcache"), QStringLiteral("fastfont%1.bin").arg(size), TestSupport::readFile(path));
    }
}

QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

// Lowest byte first, whatever the host's byte order: 48000, which is 0xBB80, becomes 80 bb 00 00.
QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

QByteArray riffChunk(const char* id, const QByteArray& payload)
{
    // The id must have four characters. The size field counts the payload without the padding byte
    // that brings an odd chunk to an even length: a payload of 17 bytes says 17 but takes 26 with
    // id, size and padding.
    QByteArray bytes = QByteArray(id, 4) + le32(quint32(payload.size())) + payload;
    return payload.size() % 2 ? bytes + '\0' : bytes;
}

// PCM with a ramp of frames; an "extra" chunk stands between format and data.
QByteArray waveFile(int channels, int bytesPerSample, int frames, const QByteArray& extra)
{
    // Bytes per frame over all channels. For 16-bit stereo this is 2 * 2 = 4, which makes 192000
    // bytes a second, and 64 frames fill 256 bytes.
    const int blockAlign = channels * bytesPerSample;
    const QByteArray format = le16(1) + le16(channels) + le32(48000) + le32(quint32(48000 * blockAlign))
                              + le16(blockAlign) + le16(8 * bytesPerSample);
    QByteArray samples;
    for (int i = 0; i < frames * blockAlign; ++i)
        samples += char(i * 7);
    const QByteArray chunks = riffChunk("fmt ", format) + extra + riffChunk("data", samples);
    // The outer size counts the WAVE tag and the chunks, but not the eight bytes before them. For
    // the 8-bit mono seed that is 4 + 24 + 72 = 100, in a file of 108 bytes.
    return QByteArray("RIFF") + le32(quint32(4 + chunks.size())) + QByteArray("WAVE") + chunks;
}

void makeWaves()
{
    writeSeed(QStringLiteral("wave"), QStringLiteral("u8_mono.wav"), waveFile(1, 1, 64, QByteArray()));
    writeSeed(QStringLiteral("wave"), QStringLiteral("s16_stereo.wav"), waveFile(2, 2, 64, QByteArray()));
    // The LIST payload has an odd length, so this seed also exercises the padding byte. Its length
    // is given as 17 because the text contains zero bytes, at which a plain string would end.
    writeSeed(QStringLiteral("wave"), QStringLiteral("s24_mono_list.wav"),
              waveFile(1, 3, 16, riffChunk("LIST", QByteArray("INFOICMT\x05\0\0\0odd\0\0", 17))));
}

// The stored image up to its last byte that is not zero: the harness reads the rest
// as zero bytes, as the storage holds them.
QByteArray withoutTrailingZeros(QByteArray bytes)
{
    // Storage of nothing but zeros becomes an empty array; the emptiness test has to come first,
    // since back() needs a byte to return.
    while (!bytes.isEmpty() && bytes.back() == '\0')
        bytes.chop(1);
    return bytes;
}

void makeBootEnvironments()
{
    FuzzSupport::BootStorageDevice device;
    // The device lives only in this function, so the one installed before is kept and put back at
    // the end.
    HardwareDevice* previous = HardwareDevice::install(&device);
    // Lets go of the environment loaded in setUpMeter, so that envInit starts from the new
    // device's empty storage.
    envRelease();
    envInit();
    envSave();
    writeSeed(QStringLiteral("bootenv"), QStringLiteral("empty.bin"),
              withoutTrailingZeros(device.storage().left(BootEnvironment::CopySize)));
    // From here on the environment has content, so the seeds after the next save differ from
    // empty.bin, which was taken before any of these were set.
    envSet("X", "800");
    envSet("Y", "480");
    envSet("R", "1");
    envSet("rotation", "1");
    envSet("ethaddr", "00:1a:2b:3c:4d:5e");
    envSet("FirmwareVersion", getVersion().toUtf8().constData());
    envSet("AppReboot", "1");
    envSet("AppDebug", "0");
    envSave();
    // The whole storage, trimmed at its end only: zeros between the first copy and anything stored
    // after it stay, which keeps the second copy at its offset.
    const QByteArray both = withoutTrailingZeros(device.storage());
    writeSeed(QStringLiteral("bootenv"), QStringLiteral("both_copies.bin"), both);
    writeSeed(QStringLiteral("bootenv"), QStringLiteral("copy_one.bin"),
              withoutTrailingZeros(both.left(BootEnvironment::CopySize)));
    // Released while its device still exists, then the earlier device takes over before this one
    // is destroyed.
    envRelease();
    HardwareDevice::install(previous);
}

// Records 100 ms apart from 20:00:00:00 on, ten frames a second, a run from the first.
QList<LoudnessSet> logRecords(int count)
{
    QList<LoudnessSet> sets;
    for (int n = 0; n < count; ++n) {
        // Splits the record number into timecode digits. Record 299 falls in second 29 as frame 9,
        // so it reads 20:00:29:09 and its timestamp is 29900 ms after the first. The hour digits
        // never move, so the timecode repeats after 36000 records.
        const int second = n / 10;
        TimecodeDigits digits;
        digits.hoursTens = 2;
        digits.minutesTens = second / 600 % 6;
        digits.minutesUnits = second / 60 % 10;
        digits.secondsTens = second % 60 / 10;
        digits.secondsUnits = second % 10;
        digits.framesUnits = n % 10;
        LoudnessSet set;
        set.timestamp = 1700000000000ULL + quint64(n) * 100;
        set.timecode = digits.pack();
        // The first record carries 1, the last 2 and those between 0; a list of one record gets
        // just the 1.
        set.events = n == 0 ? 1 : n == count - 1 ? 2 : 0;
        set.TP = -3.0f;
        // Cycles through seven levels from -23 to -29, so neighbouring records differ; record 299
        // gets -28.
        set.I = -23.0f - float(n % 7);
        set.Ihisto = n % 11;
        sets.append(set);
    }
    return sets;
}

// A log file as the store writes it, in the preset the document holds.
QByteArray writtenLog(XmlNode* preset, const QString& path)
{
    // Loaded before the log is set up, because the logging configuration stored in it is that of
    // the current preset.
    g_configManager.loadImpl(preset);
    const QString connection = QStringLiteral("makecorpus");
    {
        // The braces end the handle's life before removeDatabase, which requires that no handle to
        // the connection is left. The file is read after that, once the connection is closed.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.open();
        LoudnessLogDatabase::initialise(database, QStringLiteral("Main"), LoudnessThread::loggingConfigurationText(),
                                        getVersion());
        // At ten records a second, 300 of them make half a minute of log.
        const QList<LoudnessSet> sets = logRecords(300);
        LoudnessLogDatabase::insert(database, sets.constData(), int(sets.size()));
    }
    QSqlDatabase::removeDatabase(connection);
    g_configManager.deleteInstrumentGroups();
    return TestSupport::readFile(path);
}

// The file of a writer that died inside a transaction, then its journal: the harness
// splits them at the journal's magic.
QByteArray crashedLog(const QString& path)
{
    // Changes the log at path, which must exist already, and leaves SQLite's rollback journal
    // beside it under the same name with "-journal" added.
    TestSupport::dieInsideTransaction(path);
    return TestSupport::readFile(path) + TestSupport::readFile(path + QStringLiteral("-journal"));
}

// Written by the store's own writer: in a preset without and with a timecode group,
// cut at half its size, and with the journal of a writer that died.
void makeLogs(const QString& fixtures)
{
    // A relative path, so the logs land in the temporary work folder and only the seeds reach the
    // corpus.
    QDir().mkpath(QStringLiteral("logs"));
    const QByteArray golden = TestSupport::readFile(fixtures + QStringLiteral("/presetfile_golden.xml"));
    std::unique_ptr<XmlNode> plain = readTree(golden);
    const QByteArray withoutTimecode = writtenLog(plain.get(), QStringLiteral("logs/plain.db"));
    writeSeed(QStringLiteral("logreader"), QStringLiteral("log_without_timecode.db"), withoutTimecode);
    std::unique_ptr<XmlNode> timecode = goldenWith(golden, "ChannelMode", "stereo", QStringLiteral("Timecode"));
    const QByteArray withTimecode = writtenLog(timecode.get(), QStringLiteral("logs/timecode.db"));
    writeSeed(QStringLiteral("logreader"), QStringLiteral("log_with_timecode.db"), withTimecode);
    // Cut by bytes, not at a page or record boundary, so the file header promises more than the
    // file holds.
    writeSeed(QStringLiteral("logreader"), QStringLiteral("log_cut.db"), withTimecode.left(withTimecode.size() / 2));
    // Comes after the seed without timecode was read into memory, because the dying writer works
    // on that same plain.db.
    writeSeed(QStringLiteral("logreader"), QStringLiteral("log_with_journal.bin"),
              crashedLog(QStringLiteral("logs/plain.db")));
}

void makeOemMaps(const QString& fixtures)
{
    // Three ways to space an entry: blanks around the equals sign, a further word before it, and
    // no blanks at all.
    writeSeed(QStringLiteral("oemmap"), QStringLiteral("mapping.txt"),
              QByteArray("47300 = kx\n47301 SMART = qor-oem\n12345=acme\n"));
    writeSeed(QStringLiteral("oemmap"), QStringLiteral("mapping_lf.txt"), TestSupport::readFile(fixtures + QStringLiteral("/mapping_lf.txt")));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <dictionary folder>\n", argv[0]);
        return 2;
    }
    // Resolved before FuzzSupport::start, which moves the working directory into the temporary
    // folder; a relative argument would point there afterwards.
    g_corpus = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    g_dictionaries = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    // No QCoreApplication from start: a process may have just one application object, and drawing
    // the fonts needs the QGuiApplication made below.
    FuzzSupport::start(&argc, &argv, true);
    // Counts the program name and the two platform arguments but not the closing null. The
    // offscreen platform lets fonts render without a display. Count and array are declared before
    // the application, which refers to them for as long as it lives.
    int guiArgc = 3;
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* guiArgv[] = {argv[0], platform, offscreen, nullptr};
    QGuiApplication application(guiArgc, guiArgv);
    // Has to come before the steps below, since the presets and logs go through the global preset
    // manager it initialises.
    FuzzSupport::setUpMeter();

    makeXml();
    makeGlobalConfig();
    makePresets(TestSupport::testData("config/presetfile"));
    makeScales(TestSupport::sourcePath("resources/vantrelfs/scale"));
    makeFontCaches();
    makeWaves();
    makeBootEnvironments();
    makeOemMaps(TestSupport::testData("config/oem"));
    makeLogs(TestSupport::testData("config/presetfile"));
    return 0;
}
