/*
 * Builds the set of scales from the definition files of a folder plus eight synthetic linear ones,
 * then answers lookups and name lists from it. Two containers share the same pointers: a map for
 * lookup by name, and a vector, sorted at the end of loading, that gives the name lists their
 * order. The manager owns the scales, so a pointer from getScale is valid only until the next
 * loadScales call or the manager's end.
 */
#include "utility/scalemanager.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/hardwaresimulated.h"
#include "utility/dir.h"

#include <QDebug>
#include <QDir>

#include <algorithm>
#include <set>

ScaleManager g_scaleManager;

namespace {

struct LinearScaleRow {
    const char* name;
    int from;
    int to;
    int labelStep;
};

const LinearScaleRow LinearScaleRows[] = {
    {"LRA6ABS", 0, 6, 1},
    {"LRA6", -3, 3, 1},
    {"LRA10ABS", 0, 11, 2},
    {"LRA10", -5, 5, 2},
    {"LRA20ABS", 0, 20, 3},
    {"LRA20", -11, 11, 3},
    {"LRA30ABS", 0, 31, 5},
    {"LRA30", -16, 16, 5},
};

// None of the rows above has this name, so with an empty folder getScale can answer null.
const char* const FallbackScaleName = "Dig60";

// Compares the long name, ignoring case, only between equal order values. Scales that tie in both
// may end up in either sequence, as std::sort is not stable.
bool CompareScales(const Scale* a, const Scale* b)
{
    if (a->getOrder() != b->getOrder())
        return a->getOrder() < b->getOrder();
    return a->getLongName().toUpper() < b->getLongName().toUpper();
}

// Once per folder: the folder stays empty however often it is read.
void reportMissingScales(const QString& folder)
{
    static std::set<QString> reported;
    if (reported.insert(folder).second)
        qWarning("No scale files in %s: only the built-in scales are there", qPrintable(folder));
}

} // namespace

ScaleManager::ScaleManager()
{
    TRACE_FUNCTION();
}

ScaleManager::~ScaleManager()
{
    TRACE_FUNCTION();
    clear();
}

void ScaleManager::clear()
{
    TRACE_FUNCTION();
    // A name registered twice leaves its first scale only in the list.
    std::set<Scale*> owned(m_scales.begin(), m_scales.end());
    // The set holds each pointer once; deleting through both containers in turn would free most
    // scales twice.
    for (Scale* scale : m_scaleMap)
        owned.insert(scale);
    for (Scale* scale : owned)
        delete scale;
    m_scales.clear();
    m_scaleMap.clear();
}

void ScaleManager::add(Scale* scale)
{
    TRACE_FUNCTION();
    // QMap::insert replaces an earlier entry of the same name, so the scale added last wins the
    // lookup while both stay in the list.
    m_scaleMap.insert(scale->getName(), scale);
    m_scales.push_back(scale);
}

void ScaleManager::loadScales()
{
    TRACE_FUNCTION();
    loadScales(Scale::defaultFolder());
}

void ScaleManager::loadScales(const QString& folder)
{
    TRACE_FUNCTION();
    clear();
    qDebug("loading scales...");
    Dir dir(folder);
    dir.setFilter(Dir::Files);
    const QStringList names = dir.getEntries();
    if (names.isEmpty())
        reportMissingScales(QDir(folder).absolutePath());
    const bool debug = g_globalConfig && g_globalConfig->isDebug();
    for (const QString& name : names) {
        // The match is case-sensitive: "a.ska" is loaded, "a.SKA" is passed over.
        if (!name.endsWith(QLatin1String(".ska")))
            continue;
        Scale* scale = new Scale;
        if (!scale->load(name, folder)) {
            delete scale;
            qDebug("error loading scale file %s", qPrintable(name));
            continue;
        }
        // Can be checked only after loading, since a new Scale starts with the debug flag off.
        // Without a global configuration, debug scales are dropped too.
        if (!debug && scale->isDebug()) {
            delete scale;
            continue;
        }
        add(scale);
    }
    // Runs even when the folder gave nothing. Coming after the files, a synthetic scale takes over
    // the lookup of a file scale with the same name.
    for (const LinearScaleRow& row : LinearScaleRows)
        addDbLinearScale(QString::fromLatin1(row.name), row.from, row.to, row.labelStep);
    // The only sort: a scale added later through addDbLinearScale stays at the end of the list.
    std::sort(m_scales.begin(), m_scales.end(), CompareScales);
    qDebug("%d scales loaded", int(m_scales.size()));
}

bool ScaleManager::addDbLinearScale(const QString& name, int from, int to, int labelStep)
{
    TRACE_FUNCTION();
    Scale* scale = new Scale;
    if (!scale->createDbLinear(name, from, to, labelStep)) {
        delete scale;
        return false;
    }
    add(scale);
    return true;
}

Scale* ScaleManager::getScale(const QString& name) const
{
    TRACE_FUNCTION();
    Scale* scale = m_scaleMap.value(name, nullptr);
    if (scale)
        return scale;
    return m_scaleMap.value(QLatin1String(FallbackScaleName), nullptr);
}

QString ScaleManager::nameToLongName(const QString& name) const
{
    TRACE_FUNCTION();
    const Scale* scale = m_scaleMap.value(name, nullptr);
    // Unlike getScale, an unknown name comes back unchanged instead of leading to the fallback
    // scale.
    return scale ? scale->getLongName() : name;
}

QStringList ScaleManager::getScaleNames(Scale::Domain domain) const
{
    TRACE_FUNCTION();
    const bool smart = g_globalConfig && g_globalConfig->isSmartDevice();
    QStringList names;
    for (const Scale* scale : m_scales) {
        if (scale->getDomain() != domain || scale->isSpl())
            continue;
        if (scale->getName().startsWith(QLatin1String("vu"), Qt::CaseInsensitive))
            continue;
        if (smart) {
            if (!scale->isBasicPpm())
                continue;
            const QString shortName = scale->getShortName();
            // Of the basic PPM scales, these two are listed on a smart device only when isOv68
            // holds.
            if (!isOv68() && (shortName == QLatin1String("BRIIae") || shortName == QLatin1String("BRIIbe")))
                continue;
        }
        names.append(scale->getName());
    }
    return names;
}

QStringList ScaleManager::getDigitalScaleNames() const
{
    return getScaleNames(Scale::DomainDigital);
}

QStringList ScaleManager::getAnalogScaleNames() const
{
    return getScaleNames(Scale::DomainAnalog);
}

QStringList ScaleManager::getScaleNamesForLoudness(const QString& loudnessName) const
{
    TRACE_FUNCTION();
    QStringList names;
    for (const Scale* scale : m_scales) {
        if (scale->isDefinedForLoudness(loudnessName))
            names.append(scale->getName());
    }
    return names;
}

QStringList ScaleManager::getTruePeakScaleNames(Scale::Domain domain) const
{
    TRACE_FUNCTION();
    QStringList names;
    for (const Scale* scale : m_scales) {
        if (scale->isTruePeak() && scale->getDomain() == domain)
            names.append(scale->getName());
    }
    return names;
}
