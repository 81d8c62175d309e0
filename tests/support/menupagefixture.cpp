/*
 * Copies a fixture preset, and if asked a global settings file, to where the running configuration
 * looks for them, then loads them so that a menu page can edit and save real files. The
 * constructor stops at the first failed copy, with loaded still false. save presses the button and
 * runs frames until the work is done; presetText and globalText then read from the same paths. The
 * destructor puts the default preset back.
 */
#include "menupagefixture.h"

#include "menutestharness.h"
#include "metertables.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "menubase/menuframe.h"

#include <QDir>
#include <QFileInfo>

namespace TestSupport {

namespace {

// Frames enough for a posted Save to run, save and close the menu.
constexpr int SaveFrames = 10;

// A missing and an empty fixture both count as failure, and the target is then left untouched.
bool copyFixture(const QString& fileName, const QString& target)
{
    const QByteArray bytes = MenuPageFixture::fixtureBytes(fileName);
    return !bytes.isEmpty() && QDir().mkpath(QFileInfo(target).absolutePath()) && writeFile(target, bytes);
}

} // namespace

MenuPageFixture::MenuPageFixture(MenuTestHarness& menu, const QString& presetName, const QString& globalName,
                                 const QString& configFolder)
    : menu(menu)
    , name(presetName.toUpper())
{
    // The boards, channel modes and standards a preset names.
    madePrototypes = g_configManager.getChannelModes().isEmpty();
    // madePrototypes has to be read before this call, which makes the prototypes; afterwards the
    // list would no longer be empty.
    MeterTables::prepare();
    if (!globalName.isEmpty()) {
        if (!copyFixture(globalFixture(globalName, configFolder), globalPath()))
            return;
        g_globalConfig->load();
    }
    // A portrait harness loads the upright copy of the preset.
    QString fixture = presetFixture(presetName, configFolder);
    // For example, config/ov5h/preset/KEYS.XML becomes config/ov5v/preset/KEYS.XML; the target
    // path does not change.
    if (menu.orientation() == MenuTestHarness::Portrait)
        fixture.replace(QStringLiteral("/ov5h/"), QStringLiteral("/ov5v/"));
    if (!copyFixture(fixture, presetPath()))
        return;
    g_configManager.load(name, false);
    loaded = g_configManager.getPresetState() == 1 && g_configManager.getPresetLoadName() == name;
}

MenuPageFixture::~MenuPageFixture()
{
    // The groups go before the prototypes they use. terminate runs only if this fixture made the
    // prototypes, so those a test made earlier survive.
    g_configManager.deleteInstrumentGroups();
    g_configManager.loadDefaultPreset();
    if (madePrototypes)
        g_configManager.terminate();
}

QString MenuPageFixture::dataFolder()
{
    return TestSupport::testData("menu");
}

QByteArray MenuPageFixture::fixtureBytes(const QString& fileName)
{
    return readFile(dataFolder() + QLatin1Char('/') + fileName);
}

QString MenuPageFixture::presetFixture(const QString& presetName, const QString& configFolder)
{
    // Preset names are put in capitals, while globalFixture keeps the case it is given; this
    // matters on a case-sensitive file system.
    return configFolder + QStringLiteral("/ov5h/preset/") + presetName.toUpper() + QStringLiteral(".XML");
}

QString MenuPageFixture::globalFixture(const QString& globalName, const QString& configFolder)
{
    return configFolder + QLatin1Char('/') + globalName + QStringLiteral(".xml");
}

bool MenuPageFixture::save()
{
    if (!g_menuFrame || !g_menuFrame->getSaveButton() || !g_menuFrame->getSaveButton()->isVisible())
        return false;
    // The configurator's menu is modal: the frames that close it save nothing beside
    // the Save, although closing reloads the preset.
    const bool wasModal = g_isModalDialog;
    g_isModalDialog = true;
    g_menuFrame->onSaveButton();
    // onSaveButton only posts the work, so the modal flag must stay set until these frames have
    // run it.
    menu.step(SaveFrames);
    g_isModalDialog = wasModal;
    return !menu.instruments()->isMenuVisible();
}

QString MenuPageFixture::presetText() const
{
    return QString::fromUtf8(readFile(presetPath()));
}

QString MenuPageFixture::globalText() const
{
    return QString::fromUtf8(readFile(globalPath()));
}

QString MenuPageFixture::presetPath() const
{
    return g_configManager.getPresetPath(-1) + g_configManager.getPresetFilename(name);
}

QString MenuPageFixture::globalPath() const
{
    return g_globalConfig->getGlobalConfigFile();
}

} // namespace TestSupport
