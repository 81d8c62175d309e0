#pragma once

#include <QString>

// The meter application's own folder, from which the application names its pictures
// and other resources relatively ("../icons/..."). On the meter the program runs in
// it; inside the configurator the program is the configurator, and the host makes the
// instrument resource folder the working folder before it starts the application, so
// the working folder is the one to use.
QString applicationFolder();
