/*
 * Builds the list of preset extensions from one table and derives file names from it. A row pairs
 * an extension with the suffix the preset manager uses, so both lists of names line up index by
 * index; for "Hall" they begin with Hall.xml and HALL.XML.
 */
#include "ovconf/presetextensions.h"

namespace {

struct PresetExtensionRow
{
    const char* extension;
    const char* managerSuffix;
};

// In index order; the preset manager writes the preset file and its preview in capitals.
static const PresetExtensionRow s_presetExtensionRows[] = {
    {"xml", ".XML"},
    {"png", ".png"},
    {"logo.png", ".logo.png"},
    {"xml.png", ".XML.png"},
};

} // namespace

// The table holds nothing but literals, so it is ready before this constructor reads it at
// start-up.
const PresetExtensions g_presetExtensions;

PresetExtensions::PresetExtensions()
{
    for (const PresetExtensionRow& row : s_presetExtensionRows)
        append(QString::fromLatin1(row.extension));
}

QString PresetExtensions::operator[](int index) const
{
    // value() answers an empty string for an index out of range, where the list's own operator
    // requires a valid one.
    return value(index);
}

QString PresetExtensions::dotAt(int index) const
{
    // An index out of range gives a lone dot.
    return QLatin1Char('.') + value(index);
}

QStringList PresetExtensions::getFileNameList(const QString& baseName) const
{
    QStringList names;
    for (const QString& extension : *this)
        names.append(baseName + QLatin1Char('.') + extension);
    return names;
}

QStringList PresetExtensions::getManagerFileNameList(const QString& baseName) const
{
    QStringList names;
    const QString base = baseName.toUpper();
    for (const PresetExtensionRow& row : s_presetExtensionRows)
        names.append(base + QLatin1String(row.managerSuffix));
    return names;
}

bool PresetExtensions::hasValidExtension(const QString& fileName) const
{
    for (const QString& extension : *this) {
        if (fileName.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
