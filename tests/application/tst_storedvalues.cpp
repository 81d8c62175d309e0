#include "currentpreset.h"
#include "screenfixture.h"
#include "testregistry.h"
#include "tsvrows.h"

#include "application/threads.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/instrument.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace StoredValuesTest {

using namespace ScreenTest;

namespace {

// What a hand-edited file can hold where a number belongs.
const char* const BadValues[] = {"nan", "inf", "-inf", "1e30", "-1e30", "2147483647", "-2147483648"};

// Every instrument the factory makes, on a stereo group with a programme loudness
// standard and a 5.1 group with the SPL standard.
struct GroupRow
{
    const char* name;
    const char* domain;
    const char* channelMode;
    const char* standard;
    QStringList instruments;
};

const GroupRow AudioGroups[] = {
    {"MAIN", "analog", "stereo", "EBU",
     {"ProgramMeterInstrument", "MulticorrelatorInstrument", "LoudnessSumInstrument", "LraInstrument",
      "LoudnessNumericInstrument", "SplSumInstrument", "DialnormInstrument", "AesEbuStatusInstrument",
      "MonitoringInstrument", "ChartInstrument", "MovingCoilInstrument"}},
    {"SURROUND", "digital", "5.1", "SPL",
     {"ProgramMeterInstrument", "MulticorrelatorInstrument", "SplSumInstrument", "MovingCoilInstrument"}},
};
const QStringList NonAudioInstruments = {"InfoInstrument", "TimecodeReaderInstrument", "SdiInterfaceInstrument",
                                         "GlobalKeyboardInstrument"};

// A value element of a file: its path of element names (a repeated name counted from 1
// after "#"), its text and the line that holds it.
struct Leaf
{
    QString path;
    QString text;
    int line = 0;
};

// Whether a trimmed line starts with a tag, "<name>" or, when closing, "</name>"; its
// name and what follows it go to *name and *rest.
bool readTag(QStringView line, bool closing, QStringView* name, QStringView* rest)
{
    const qsizetype nameStart = closing ? 2 : 1;
    if (!line.startsWith(closing ? QLatin1String("</") : QLatin1String("<")) || line.size() <= nameStart)
        return false;
    if (!closing && (line[1] == QLatin1Char('/') || line[1] == QLatin1Char('>')))
        return false;
    const qsizetype end = line.indexOf(QLatin1Char('>'), nameStart);
    if (end < 0)
        return false;
    *name = line.sliced(nameStart, end - nameStart);
    *rest = line.sliced(end + 1);
    return true;
}

// Whether the rest of a line is "text</name>"; the text goes to *text.
bool readValue(QStringView rest, QStringView name, QStringView* text)
{
    const qsizetype size = rest.size() - name.size() - 3;
    if (size < 0 || !rest.endsWith(QLatin1Char('>')) || rest.sliced(size, 2) != QLatin1String("</")
        || rest.sliced(size + 2, name.size()) != name)
        return false;
    *text = rest.first(size);
    return true;
}

// Hands each value element of a file to found() in order, until it answers false. A value
// element is "<name>text</name>" on one line; an opening or a closing tag has a line of its
// own. Read by hand, with one path kept up to date, rather than by regular expressions:
// every row reads its saved file, which took a fifth of the test's time under the sanitizers.
void scanLeaves(const QString& fileText, const std::function<bool(const QString& path, QStringView text, int line)>& found)
{
    QString path;
    QList<qsizetype> parents;
    QList<QHash<QStringView, int>> seen{QHash<QStringView, int>()};
    const auto enter = [&path, &parents, &seen](QStringView name) {
        parents.append(path.size());
        if (!path.isEmpty())
            path += QLatin1Char('/');
        path += name;
        if (const int count = seen.last()[name]++; count > 0)
            path += QLatin1Char('#') + QString::number(count);
    };
    const QStringView file(fileText);
    int number = 0;
    for (qsizetype start = 0; start <= file.size(); ++number) {
        qsizetype end = file.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = file.size();
        const QStringView line = file.sliced(start, end - start).trimmed();
        start = end + 1;
        QStringView name;
        QStringView rest;
        QStringView text;
        if (readTag(line, false, &name, &rest)) {
            if (readValue(rest, name, &text)) {
                enter(name);
                if (!found(path, text, number))
                    return;
                path.truncate(parents.takeLast());
            } else if (rest.isEmpty()) {
                enter(name);
                seen.append(QHash<QStringView, int>());
            }
        } else if (readTag(line, true, &name, &rest) && rest.isEmpty() && !parents.isEmpty()) {
            path.truncate(parents.takeLast());
            seen.removeLast();
        }
    }
}

QList<Leaf> leaves(const QString& fileText)
{
    QList<Leaf> found;
    scanLeaves(fileText, [&found](const QString& path, QStringView text, int line) {
        found.append({path, text.toString(), line});
        return true;
    });
    return found;
}

QString leafText(const QString& fileText, const QString& path)
{
    QString found = QStringLiteral("(missing)");
    scanLeaves(fileText, [&found, &path](const QString& leafPath, QStringView text, int) {
        if (leafPath != path)
            return true;
        found = text.toString();
        return false;
    });
    return found;
}

// The file with new texts in the elements on the given lines.
QString withTexts(const QString& fileText, const QHash<int, QString>& texts)
{
    QStringList lines = fileText.split(QLatin1Char('\n'));
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        QString& line = lines[it.key()];
        const int start = line.indexOf(QLatin1Char('>')) + 1;
        line.replace(start, line.lastIndexOf(QLatin1String("</")) - start, it.value());
    }
    return lines.join(QLatin1Char('\n'));
}

int itemCount(const QString& text)
{
    return int(text.count(QLatin1Char(','))) + 1;
}

QString repeated(const QString& text, int items)
{
    return QStringList(items, text).join(QLatin1Char(','));
}

// Integers in decimal, floats with six decimals or in the general form of six digits,
// infinities, and lists of them joined by ",".
bool isNumberText(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^(-?[0-9]+|-?[0-9]+\\.[0-9]{6}|-?inf)$"));
    static const QRegularExpression list(
        QStringLiteral("^(-?[0-9.]+(e[-+][0-9]+)?|-?inf)(,(-?[0-9.]+(e[-+][0-9]+)?|-?inf))+$"));
    return number.match(text).hasMatch() || list.match(text).hasMatch();
}

bool looksLikeFloat(const QString& text)
{
    return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e')) || text.contains(QLatin1String("inf"));
}

// The first bar of a bar list and the buttons of the first instrument stand for the
// others: every bar and every instrument's buttons are read by the same code.
bool isRepeat(const QString& path, QSet<QString>* seen)
{
    QString key = path;
    key.replace(QRegularExpression(QStringLiteral("BarAttribute#[0-9]+")), QStringLiteral("BarAttribute"));
    const int buttons = key.indexOf(QLatin1String("/ButtonsConfig/"));
    if (buttons >= 0)
        key = key.mid(buttons);
    if (seen->contains(key))
        return true;
    seen->insert(key);
    return false;
}

enum class Kind { Integer, Float, IntegerList, FloatList, Switch };

// Integers and float lists whose items are whole numbers read like switches and integer
// lists; what loading makes of "2" and "2.5" tells them apart.
const QString ScalarProbe = QStringLiteral("2");
const QString ListProbe = QStringLiteral("2.5");

QString probeText(const Leaf& leaf)
{
    return itemCount(leaf.text) == 1 ? ScalarProbe : repeated(ListProbe, itemCount(leaf.text));
}

Kind kindOf(const Leaf& leaf, const QString& probed)
{
    if (itemCount(leaf.text) == 1) {
        if (looksLikeFloat(leaf.text))
            return Kind::Float;
        if (leaf.text != QLatin1String("0") && leaf.text != QLatin1String("1"))
            return Kind::Integer;
        return probed == ScalarProbe ? Kind::Integer : Kind::Switch;
    }
    if (looksLikeFloat(leaf.text) || probed == probeText(leaf))
        return Kind::FloatList;
    return Kind::IntegerList;
}

// What loading and saving makes of a text: an integer setting reads the whole text as a
// decimal integer (0 when it is none) and keeps it; a float setting reads its leading
// number and writes it with six decimals; lists do so item by item.
QString savedInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return QString::number(ok ? value : 0);
}

QString savedFloat(const QString& text)
{
    if (text == QLatin1String("-inf") || text == QLatin1String("inf"))
        return text;
    return QString::asprintf("%f", double(float(std::strtod(text.toLatin1().constData(), nullptr))));
}

QString savedText(Kind kind, const QString& value, int items)
{
    switch (kind) {
    case Kind::Integer:
        return savedInteger(value);
    case Kind::Float:
        return savedFloat(value);
    case Kind::IntegerList:
        return repeated(savedInteger(value), items);
    case Kind::FloatList:
        return repeated(QString::number(std::strtof(value.toLatin1().constData(), nullptr), 'g', 6), items);
    case Kind::Switch:
        break;
    }
    return QString();
}

// Where loading, or building the screen, corrects what was read.
struct Correction
{
    const char* path;
    // Made by building the screen rather than by loading.
    bool byScreen;
    // Whether the file loads, and the element's text when it is saved again.
    std::function<bool(const QString& value, const QString& original)> loads;
    std::function<QString(const QString& value, const QString& original, const QString& kept)> saved;
};

const Correction Corrections[] = {
    // The meter writes its own domains; it refuses a preset that asks for more channels
    // than one of them has.
    {"^Config/Info/Domains/", false,
     [](const QString& value, const QString& original) { return savedInteger(value).toInt() <= original.toInt(); },
     [](const QString&, const QString& original, const QString&) { return original; }},
    // A programme loudness standard other than Custom takes its own channel weightings.
    {"^Config/InstrumentGroups/AudioGroup/LoudnessType/ChannelWeightings$", false, nullptr,
     [](const QString&, const QString& original, const QString&) { return original; }},
    // A loudness sum keeps no operation range.
    {"/LoudnessSumInstrument/BarConfig/OperationIndicatorArea$", false, nullptr,
     [](const QString&, const QString&, const QString& kept) { return kept.toInt() < 0 ? QStringLiteral("0") : kept; }},
    // Building the chart's view stretches its range to the logged history: one minute
    // of an empty log.
    {"/ChartInstrument/TimerangeHours$", true, nullptr,
     [](const QString&, const QString&, const QString&) { return QStringLiteral("0"); }},
    {"/ChartInstrument/TimerangeMinutes$", true, nullptr,
     [](const QString&, const QString&, const QString&) { return QStringLiteral("1"); }},
    // No scale marker stands at a level that is no finite number: it is off.
    {"/Scalemarker$", false, nullptr,
     [](const QString& value, const QString&, const QString& kept) {
         return std::isfinite(std::strtod(value.toLatin1().constData(), nullptr)) ? kept : QStringLiteral("-inf");
     }},
};

void place(Instrument* instrument, int index)
{
    // Four columns of eight cells by two rows of nine, in turn.
    instrument->setRasterX0(index % 4 * 8);
    instrument->setRasterY0(index / 4 % 2 * 9);
    instrument->setRasterWidth(8);
    instrument->setRasterHeight(9);
    instrument->setVisible(true);
    if (instrument->getButtonsConfig() && !instrument->isButtonEnabled())
        instrument->enableAllButtons();
}

// The groups of the fixture, made as the configurator adds them.
void buildEveryInstrument()
{
    int index = 0;
    for (const GroupRow& row : AudioGroups) {
        auto* group = new AudioGroup();
        group->setObjectName(QLatin1String(row.name));
        g_configManager.addInstrumentGroup(group);
        group->setDomain(g_boardController.getDomainByName(QLatin1String(row.domain)));
        group->setChannelMode(g_configManager.getChannelModeByName(QLatin1String(row.channelMode)));
        group->setLoudnessType(LoudnessType::createByName(QLatin1String(row.standard), group));
        for (const QString& className : row.instruments) {
            Instrument* instrument = group->createInstrument(className);
            QVERIFY2(instrument, qPrintable(className));
            place(instrument, index++);
            group->addInstrument(instrument);
        }
    }
    auto* status = new NonAudioGroup();
    status->setObjectName(QStringLiteral("STATUS"));
    g_configManager.addInstrumentGroup(status);
    for (const QString& className : NonAudioInstruments) {
        Instrument* instrument = status->createInstrument(className);
        QVERIFY2(instrument, qPrintable(className));
        place(instrument, index++);
        status->addInstrument(instrument);
    }
}

// The number elements a test class takes: every count-th from the first, counted from 0.
struct Share
{
    int first = 0;
    int count = 1;
};

// One row per element of the share and value.
void addRows(const QList<Leaf>& numbers, const std::function<Kind(const Leaf&)>& kindOfLeaf, Share share)
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("saved");
    // Texts that load as one value (every text that is no integer reads as 0) run the
    // screen once.
    QTest::addColumn<bool>("runs");
    int dealt = 0;
    for (const Leaf& leaf : numbers) {
        const Kind kind = kindOfLeaf(leaf);
        if (kind == Kind::Switch || dealt++ % share.count != share.first)
            continue;
        QSet<QString> loadedValues;
        const Correction* correction = nullptr;
        for (const Correction& candidate : Corrections) {
            if (QRegularExpression(QLatin1String(candidate.path)).match(leaf.path).hasMatch())
                correction = &candidate;
        }
        const int items = itemCount(leaf.text);
        for (const char* value : BadValues) {
            bool loads = true;
            QString saved = savedText(kind, QLatin1String(value), items);
            const bool runs = !loadedValues.contains(saved);
            loadedValues.insert(saved);
            if (correction && correction->loads)
                loads = correction->loads(QLatin1String(value), leaf.text);
            if (correction && (runs || !correction->byScreen))
                saved = correction->saved(QLatin1String(value), leaf.text, saved);
            QTest::addRow("%s = %s", qPrintable(leaf.path), value)
                << leaf.line << leaf.path << repeated(QLatin1String(value), items) << loads << saved << runs;
        }
    }
}

} // namespace

// Every number element of a preset and of the global settings, with each value a hand
// edit can leave there: the file loads, the screen it describes is built and runs, and
// saving writes back what the loaders keep.
class TestStoredValues : public QObject
{
    Q_OBJECT

protected:
    explicit TestStoredValues(Share share)
        : m_share(share)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void presetNumberLoadsAndRuns_data();
    void presetNumberLoadsAndRuns();
    void globalNumberLoadsAndRuns_data();
    void globalNumberLoadsAndRuns();

private:
    // Loads the preset as the meter does and, when asked, runs its screen: the groups'
    // and instruments' DSP set-up, their views, and frames with the instruments' updates.
    // The display layer's refusals of the last run are kept in m_refusals.
    bool loadAndRun(const QString& presetText, bool runs = true);
    // The preset's text after loading the given one and saving.
    QString presetRoundTrip(const QString& presetText);

    const Share m_share;
    std::unique_ptr<Screen> m_screen;
    QString m_preset;
    QString m_globalSettings;
    QString m_presetPath;
    int m_refusals = 0;
};

void TestStoredValues::initTestCase()
{
    m_screen = std::make_unique<Screen>(480, 272);
    g_scaleManager.loadScales(TestSupport::sourcePath("resources/vantrelfs/scale/"));
    QVERIFY(QDir().mkpath(QStringLiteral("../fonts/fastfont")));
    if (!g_font10)
        g_font10 = new FastFont(10);
    if (!g_font14)
        g_font14 = new FastFont(14);
    g_globalConfig->setGlobalConfigPath(m_screen->folder.configurationPath());
    QVERIFY(g_globalConfig->save(false));
    m_globalSettings = QString::fromUtf8(TestSupport::readFile(g_globalConfig->getGlobalConfigFile()));
    buildEveryInstrument();
    m_preset = TestSupport::currentPresetText();
    m_presetPath = m_screen->folder.path() + QStringLiteral("/PRESET.XML");
    QVERIFY(loadAndRun(m_preset));
    QCOMPARE(TestSupport::currentPresetText(), m_preset);
}

void TestStoredValues::cleanupTestCase()
{
    m_screen.reset();
    g_configManager.terminate();
}

bool TestStoredValues::loadAndRun(const QString& presetText, bool runs)
{
    QFile file(m_presetPath);
    if (!TestSupport::writeFile(m_presetPath, presetText.toUtf8()) || !g_configManager.loadFile(&file))
        return false;
    m_refusals = 0;
    if (!runs)
        return true;
    TestSupport::StdoutCapture output;
    m_screen->app->initInstrumentView(false, false, false);
    for (int frame = 0; frame < 2; ++frame) {
        painterFunction();
        updateInstrumentsAsync();
    }
    m_refusals = int(output.text().count(QRegularExpression(QStringLiteral("(rect|pixel) out of range"))));
    return true;
}

QString TestStoredValues::presetRoundTrip(const QString& presetText)
{
    return loadAndRun(presetText, false) ? TestSupport::currentPresetText() : QString();
}

void TestStoredValues::presetNumberLoadsAndRuns_data()
{
    QList<Leaf> numbers;
    QSet<QString> seen;
    QHash<int, QString> probes;
    for (const Leaf& leaf : leaves(m_preset)) {
        if (!isNumberText(leaf.text) || isRepeat(leaf.path, &seen))
            continue;
        numbers.append(leaf);
        if (!leaf.path.startsWith(QLatin1String("Config/Info/")))
            probes.insert(leaf.line, probeText(leaf));
    }
    QHash<QString, QString> probed;
    for (const Leaf& leaf : leaves(presetRoundTrip(withTexts(m_preset, probes))))
        probed.insert(leaf.path, leaf.text);
    addRows(numbers, [&probed](const Leaf& leaf) { return kindOf(leaf, probed.value(leaf.path)); }, m_share);
}

void TestStoredValues::presetNumberLoadsAndRuns()
{
    QFETCH(int, line);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(bool, loads);
    QFETCH(QString, saved);
    QFETCH(bool, runs);
    QCOMPARE(loadAndRun(withTexts(m_preset, {{line, text}}), runs), loads);
    QCOMPARE(m_refusals, 0);
    if (loads)
        QCOMPARE(leafText(TestSupport::currentPresetText(), path), saved);
}

// The settings' types as the settings table gives them.
void TestStoredValues::globalNumberLoadsAndRuns_data()
{
    QHash<QString, Kind> kinds;
    for (const QStringList& row : TestSupport::readTsvRows(TestSupport::testData("config/globalconfig_settings.tsv"))) {
        if (row.value(2) == QLatin1String("Integer"))
            kinds.insert(row.value(1), Kind::Integer);
        else if (row.value(2) == QLatin1String("Real"))
            kinds.insert(row.value(1), Kind::Float);
    }
    QCOMPARE(kinds.size(), 17);
    addRows(
        leaves(m_globalSettings),
        [&kinds](const Leaf& leaf) { return kinds.value(leaf.path.section(QLatin1Char('/'), -1), Kind::Switch); },
        m_share);
}

void TestStoredValues::globalNumberLoadsAndRuns()
{
    QFETCH(int, line);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, saved);
    QFETCH(bool, runs);
    const QString file = g_globalConfig->getGlobalConfigFile();
    auto restore = qScopeGuard([this, file] {
        TestSupport::writeFile(file, m_globalSettings.toUtf8());
        g_globalConfig->load();
    });
    QVERIFY(TestSupport::writeFile(file, withTexts(m_globalSettings, {{line, text}}).toUtf8()));
    QVERIFY(loadAndRun(m_preset, runs));
    QCOMPARE(m_refusals, 0);
    QVERIFY(g_globalConfig->save(false));
    QCOMPARE(leafText(QString::fromUtf8(TestSupport::readFile(file)), path), saved);
}

// The elements are dealt to eight classes in turn, each a ctest entry of its own: all the
// rows in one took half its time limit on a busy two-core machine under the sanitizers,
// and a quarter of them alone still made the end of the threaded run.
constexpr int StoredValuesParts = 8;

template <int Part>
class TestStoredValuesPart : public TestStoredValues
{
public:
    TestStoredValuesPart()
        : TestStoredValues({Part, StoredValuesParts})
    {
    }
};

using TestStoredValues1 = TestStoredValuesPart<0>;
using TestStoredValues2 = TestStoredValuesPart<1>;
using TestStoredValues3 = TestStoredValuesPart<2>;
using TestStoredValues4 = TestStoredValuesPart<3>;
using TestStoredValues5 = TestStoredValuesPart<4>;
using TestStoredValues6 = TestStoredValuesPart<5>;
using TestStoredValues7 = TestStoredValuesPart<6>;
using TestStoredValues8 = TestStoredValuesPart<7>;

QUILLON_TEST(TestStoredValues1)
QUILLON_TEST(TestStoredValues2)
QUILLON_TEST(TestStoredValues3)
QUILLON_TEST(TestStoredValues4)
QUILLON_TEST(TestStoredValues5)
QUILLON_TEST(TestStoredValues6)
QUILLON_TEST(TestStoredValues7)
QUILLON_TEST(TestStoredValues8)

} // namespace StoredValuesTest

#include "tst_storedvalues.moc"
