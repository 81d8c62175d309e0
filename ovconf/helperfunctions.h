#pragma once

#include <QImage>
#include <QString>

// Moving whole configuration folders and single presets between the configuration
// root, the working folder and the meter. Every function refuses an empty path, and
// the copies that replace something prepare the new state beside the old one and only
// then put it in place: on failure the destination is as it was. Links are never
// followed. The results are true or false with a diagnostic line; no function shows a
// message. GUI thread only.

// Copies the folder source into destination, whose parent must exist; an existing
// destination is replaced whole. Only folders and files with a preset extension are
// copied; with the filter, the top level keeps only the orientation folders,
// "global.xml" and "logo.png". False for a missing source, for equal or nested paths
// and for a destination whose last name is empty, "." or "..".
bool cpDir(const QString& source, const QString& destination, bool filter, int depth = 0);

// Writes a working folder back into a configuration folder (or the meter's): its
// "global.xml" and every preset of "ov5h/preset" and "ov5v/preset" with the
// companions it has, which replace the destination's preset folders whole. Other items
// of the destination stay. Shows the progress and lets the application repaint
// between presets; user input waits. False, with nothing changed, when any copy fails.
bool syncConfigFolders(const QString& source, const QString& destination);

// Copies a preset file and the companions it has into a folder (the part of destination
// before its last "/"; the preset's own folder when destination is empty), under a new
// base name when one is given, when the files take the preset manager's names. A file
// is replaced only once its copy is complete, and a file copied onto itself stays.
// copiedPresetFile receives the new preset file's absolute path. True when the preset
// file itself was copied.
bool copyPresetAndContent(const QString& presetFile, const QString& destination, const QString& newBaseName,
                          QString* copiedPresetFile = nullptr);

// Removes a folder with its visible contents; a link goes as a link, never its
// target. True when nothing of that name is left or there never was; a folder that
// still holds hidden entries stays, and the answer is false.
bool rmDir(const QString& path);
// Removes one file, or a link as a link.
bool rmFile(const QString& path);

// True when the name ends in one of the preset extensions, whatever the case.
bool isValidFileName(const QString& fileName);

// The preset's logo image, else the working folder's logo; a null image until the
// preset images are built.
QImage GetLogoForPreset(const QString& presetFile);
