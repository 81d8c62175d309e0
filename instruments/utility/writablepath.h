#pragma once

#include <QString>

// Files the application writes are named relative to the bundle's working folder
// ("../../configfs/global.xml"). In a build tree that path is used as it is; where
// it lies in a read-only install, the same relative path is placed under the
// per-user state folder instead, so nothing is ever written into the install.
QString writablePath(const QString& bundleRelativePath);

// The per-user folder that takes writable files when the bundle is read-only.
QString userStateFolder();
