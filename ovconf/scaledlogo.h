#pragma once

#include <QImage>
#include <QString>

class QLabel;

// Loads the logo of a name dialog: the file's picture scaled to fit 160 x 90 goes into
// logo and is shown in view. False, logo and view unchanged, for an empty path, a
// missing file or no readable picture.
bool loadScaledLogo(const QString& path, QImage& logo, QLabel* view);
