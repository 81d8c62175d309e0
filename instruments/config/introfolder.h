#pragma once

#include <QString>

// The folder of the line-up generators' intro files: the configuration manager's
// internal preset root, placed under the per-user folder where the install is
// read-only, so the generator finds what the line-up page loads. An intro is named by
// its file name alone.
class IntroFolder
{
public:
    // Empty when the preset root is.
    static QString path();
    // A name that stays inside the folder: not empty, ".", ".." nor with a separator.
    static bool isPlainFileName(const QString& name);
    // The intro of that name in the folder; empty for a name that is not plain and
    // without a folder.
    static QString filePath(const QString& name);
};
