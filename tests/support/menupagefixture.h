#pragma once

#include <QString>

namespace TestSupport {

class MenuTestHarness;

// A configuration for a menu page test, in the work folder of a running menu harness:
// the preset NAME of the menu fixtures' meter folder (tests/data/menu/config, laid out
// as the meter's, the menu sandbox starts on it too), stored as the preset NAME in the
// preset folder in force, and optionally a fixture global settings file. The
// meter's tables and boards are made first; the preset manager loads both files, as a
// preset load at start-up does; the groups of the preset, and the prototypes the fixture
// made, go with the fixture.
//
//     MenuTestHarness menu;
//     MenuPageFixture fixture(menu, "keys");
//     QVERIFY(fixture.isLoaded());
//     ... open a page over g_configManager's groups and edit ...
//     QVERIFY(fixture.save());
//     QVERIFY(fixture.presetText().contains("<ButtonEnabled>1</ButtonEnabled>"));
class MenuPageFixture
{
public:
    // An empty global name keeps the settings the harness starts with. The files come
    // from that folder of the data folder: "config", or "config-sdi" for the SDI variant,
    // whose boards the test makes first (the fixture loads no global file of its own).
    MenuPageFixture(MenuTestHarness& menu, const QString& presetName, const QString& globalName = QString(),
                    const QString& configFolder = QStringLiteral("config"));
    ~MenuPageFixture();
    MenuPageFixture(const MenuPageFixture&) = delete;
    MenuPageFixture& operator=(const MenuPageFixture&) = delete;

    // The fixture files were copied and the preset manager loaded the preset from them.
    bool isLoaded() const { return loaded; }
    // The folder of the menu fixtures.
    static QString dataFolder();
    // The fixture file's bytes, by its path in the data folder.
    static QByteArray fixtureBytes(const QString& fileName);
    // The paths in the data folder of a fixture preset and a fixture global file.
    static QString presetFixture(const QString& presetName, const QString& configFolder = QStringLiteral("config"));
    static QString globalFixture(const QString& globalName, const QString& configFolder = QStringLiteral("config"));

    // Presses the frame's Save as the operator does and runs the frames that close the
    // menu, modal as in the configurator: nothing but the Save writes the files. False
    // when the menu stays open (a question page, an invalid page).
    bool save();
    // The preset file's and global.xml's text as they are now; empty when missing.
    QString presetText() const;
    QString globalText() const;
    QString presetPath() const;
    QString globalPath() const;

private:
    MenuTestHarness& menu;
    QString name;
    bool loaded = false;
    // The channel-mode and standard prototypes were made for the fixture.
    bool madePrototypes = false;
};

} // namespace TestSupport
