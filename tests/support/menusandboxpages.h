#pragma once

#include <QString>
#include <QStringList>

class MenuScreen;

// The demo pages the menu sandbox opens by name, which the tests check too. Each area
// adds its own pages to the table in menusandboxpages.cpp.
namespace MenuSandboxPages {

// The names the command line accepts, in the table's order.
QStringList names();
// A new page of that name, or null for an unknown name.
MenuScreen* create(const QString& name);

} // namespace MenuSandboxPages
