#pragma once

#include "ovconf/failedwrite.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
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
// A firmware version, when given, is the one the written "global.xml" names (the meter's
// own, which the working folder does not know).
bool syncConfigFolders(const QString& source, const QString& destination, const QString& firmwareVersion = QString());

// Replaces the configuration in an existing folder (the meter's) with the one in
// source: "global.xml", "logo.png" and the orientation folders as a filtered copy
// takes them; such items of the destination that the source lacks go. Everything else
// in the destination stays. The new items are prepared beside the destination and put
// in place only once complete: on failure the destination is as it was. False for a
// missing source or destination, which is never created. The firmware version as for
// syncConfigFolders.
bool replaceConfigurationItems(const QString& source, const QString& destination,
                               const QString& firmwareVersion = QString());

// Copies a preset file and the companions it has into a folder (the part of destination
// before its last "/"; the preset's own folder when destination is empty), under a new
// base name when one is given, when the files take the preset manager's names. A file
// is replaced only once its copy is complete, and a file copied onto itself stays.
// copiedPresetFile receives the new preset file's absolute path, failed each file of the
// preset that exists and could not be written, with the reason. True when the preset
// file itself was copied; when it was not, no companion is copied.
bool copyPresetAndContent(const QString& presetFile, const QString& destination, const QString& newBaseName,
                          QString* copiedPresetFile = nullptr, QList<FailedWrite>* failed = nullptr);

// Replaces a file, or a link as a link, by a copy of another file, or by the bytes,
// only once the new file is complete beside it: a failed write leaves the old file as
// it was, and a link's target is never written. The file layer's lastError() says why
// a write failed.
bool copyFileReplacing(const QString& from, const QString& to);
bool writeFileReplacing(const QString& path, const QByteArray& bytes);
// writeFileReplacing with the image, in the format its name's suffix gives.
bool saveImageReplacing(const QImage& image, const QString& path);

// A name that stays one folder below its parent: not empty, "." or "..", and no "/".
bool isFolderName(const QString& name);

// Removes a folder with its visible contents; a link goes as a link, never its
// target. True when nothing of that name is left or there never was; a folder that
// still holds hidden entries stays, and the answer is false.
bool rmDir(const QString& path);
// Removes one file, or a link as a link.
bool rmFile(const QString& path);

// True when the name ends in one of the preset extensions, whatever the case.
bool isValidFileName(const QString& fileName);

// Preset cover images: the preview screenshot under an orientation frame with the
// preset's logo and name and a bar in its audio group's colour naming the group's
// domain and loudness standard. GUI thread only; reports go to the debug output.

// Composes and saves the cover image of every preset plug-in 1 lists for the working
// folder, stored in landscape; a cover is replaced only once its new file is complete.
// False when plug-in 1 is not loaded. The folder is not read.
bool SetAllOverlays(const QString& configurationFolder);
// A new image of the base's size: the base with the overlay drawn at the position.
QImage createImageWithOverlay(const QImage& baseImage, const QImage& overlayImage, const QPoint& position);
// White "Arial" text centred in the rectangle at the largest size from 24 (14 for bars
// up to 20 pixels high) down to 9 at which it fits, else at 9.
bool addPresetTextToImage(QImage& image, const QString& text, const QRect& rectangle);
// Fills the rectangle with the colour, blended over the image.
bool drawRectToImage(QImage& image, const QColor& colour, const QRect& rectangle);
// The absolute path of the folder's "logo.png", whether it exists or not.
QString GetLogoFileForConfiguration(const QString& configurationFolder);
// The absolute path of the preset's own logo (its base name + ".logo.png" beside it),
// whether it exists or not.
QString GetLogoFileForPreset(const QString& presetFile);
// The preset's logo image, else the working folder's logo, else a null image.
QImage GetLogoForPreset(const QString& presetFile);
// The orientation in the preset's quick information; false without plug-in 1.
bool isHorizontalPreset(const QString& presetFile);
