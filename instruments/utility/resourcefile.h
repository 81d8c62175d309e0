#pragma once

#include <QString>

// A file of the resource tree, named relative to the plug-in's working folder as the
// bundle lays it out ("../fonts/DejaVuSans.ttf"): found there, or else in the tree
// beside the loaded code; empty when neither holds it.
QString resourceFilePath(const QString& bundleRelativePath);
