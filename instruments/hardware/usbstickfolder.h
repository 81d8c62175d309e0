#pragma once

#include <QString>

// Makes a folder on the mounted USB stick ready to take a file an export writes: the
// stick is there and takes writes, and every step from the stick's top down to folder
// is a plain folder, those missing made. The stick's own folder is never made, so an
// export to a pulled stick fails instead of making the stick anew elsewhere, and no
// link on the stick carries the file off it. folder lies below getUsbStickMountPath().
// False when the folder is not ready, with one diagnostic line and reason, when given,
// receiving why in the operator's words ("USB stick is read-only").
bool prepareUsbStickFolder(const QString& folder, QString* reason = nullptr);
