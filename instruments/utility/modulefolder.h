#pragma once

#include <QString>

// The folder of the file this code was loaded from: the plug-in library, or the
// program it is linked into. Resources shipped beside it are found from there when
// the working folder is not the bundle's.
QString moduleFolder();
