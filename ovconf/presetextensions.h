#pragma once

#include <QString>
#include <QStringList>

// The extensions, without the leading dot, of the files that together form one preset,
// in a fixed order that callers index: 0 the preset file, 1 its cover image, 2 its own
// logo, 3 its preview screenshot.
class PresetExtensions : public QStringList
{
public:
    enum Index { PresetFile = 0, CoverImage = 1, PresetLogo = 2, PreviewImage = 3 };

    PresetExtensions();

    QString operator[](int index) const;
    // "." and the extension at the index.
    QString dotAt(int index) const;
    // One file name per extension, in table order: base name, ".", extension.
    QStringList getFileNameList(const QString& baseName) const;
    // The names the preset manager gives the files of a preset it names: the base in
    // capitals, then ".XML", ".png", ".logo.png" and ".XML.png", in table order.
    QStringList getManagerFileNameList(const QString& baseName) const;
    // True when the name ends in one of the extensions, whatever the case; the dot
    // before it is not looked at.
    bool hasValidExtension(const QString& fileName) const;
};

extern const PresetExtensions g_presetExtensions;
