/*
 * Holds one table of callbacks that make or test menu pages and answers page requests through it.
 * Registering replaces the callback in its slot, and a request calls the slot or gives null, false
 * or no action while it is empty. The table is shared by the whole program and lasts until it
 * ends, with clear emptying it in between. The help file lookups do not use the table: they work
 * from the application folder, the configured language and the file system.
 */
#include "menupages.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "utility/applicationfolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A std::function starts empty and calling an empty one throws, which is why the slots are tested
// before each call.
struct PageMakers
{
    MenuPages::PageMaker mainMenu;
    MenuPages::PageTest isMainMenu;
    MenuPages::PageMaker menuLockMenu;
    MenuPages::HelpPageMaker helpMenu;
    MenuPages::PresetsPageMaker presetsMenu;
    MenuPages::SystemPageMaker systemMenu;
    MenuPages::SystemTabOpener systemTab;
    MenuPages::PageMaker infoMenu;
};

PageMakers& pageMakers()
{
    // Built on the first call, so a maker can be registered during static initialisation without
    // depending on the order in which source files are initialised.
    static PageMakers makers;
    return makers;
}

} // namespace

void MenuPages::setMainMenuMaker(PageMaker maker)
{
    TRACE_FUNCTION();
    // As with the other setters, an empty function passed here unregisters the maker.
    pageMakers().mainMenu = std::move(maker);
}

void MenuPages::setMainMenuTest(PageTest test)
{
    TRACE_FUNCTION();
    pageMakers().isMainMenu = std::move(test);
}

void MenuPages::setMenuLockMenuMaker(PageMaker maker)
{
    TRACE_FUNCTION();
    pageMakers().menuLockMenu = std::move(maker);
}

void MenuPages::setHelpMenuMaker(HelpPageMaker maker)
{
    TRACE_FUNCTION();
    pageMakers().helpMenu = std::move(maker);
}

void MenuPages::setPresetsMenuMaker(PresetsPageMaker maker)
{
    TRACE_FUNCTION();
    pageMakers().presetsMenu = std::move(maker);
}

void MenuPages::setSystemMenuMaker(SystemPageMaker maker)
{
    TRACE_FUNCTION();
    pageMakers().systemMenu = std::move(maker);
}

void MenuPages::setSystemTabOpener(SystemTabOpener opener)
{
    TRACE_FUNCTION();
    pageMakers().systemTab = std::move(opener);
}

void MenuPages::setInfoMenuMaker(PageMaker maker)
{
    TRACE_FUNCTION();
    pageMakers().infoMenu = std::move(maker);
}

void MenuPages::clear()
{
    TRACE_FUNCTION();
    // Assigning a fresh table also destroys the old callables together with whatever they
    // captured.
    pageMakers() = PageMakers();
}

MenuScreen* MenuPages::createMainMenu()
{
    TRACE_FUNCTION();
    return pageMakers().mainMenu ? pageMakers().mainMenu() : nullptr;
}

MenuScreen* MenuPages::createMenuLockMenu()
{
    TRACE_FUNCTION();
    return pageMakers().menuLockMenu ? pageMakers().menuLockMenu() : nullptr;
}

MenuScreen* MenuPages::createHelpMenu(const QString& file, const QString& anchor)
{
    TRACE_FUNCTION();
    return pageMakers().helpMenu ? pageMakers().helpMenu(file, anchor) : nullptr;
}

MenuScreen* MenuPages::createPresetsMenu(int mode)
{
    TRACE_FUNCTION();
    return pageMakers().presetsMenu ? pageMakers().presetsMenu(mode) : nullptr;
}

MenuScreen* MenuPages::createSystemMenu(bool referenceFocus)
{
    TRACE_FUNCTION();
    return pageMakers().systemMenu ? pageMakers().systemMenu(referenceFocus) : nullptr;
}

void MenuPages::openSystemTab(MenuScreen* systemPage, SystemTab tab)
{
    TRACE_FUNCTION();
    if (systemPage && pageMakers().systemTab)
        pageMakers().systemTab(systemPage, tab);
}

MenuScreen* MenuPages::createInfoMenu()
{
    TRACE_FUNCTION();
    return pageMakers().infoMenu ? pageMakers().infoMenu() : nullptr;
}

bool MenuPages::isMainMenu(MenuScreen* page)
{
    TRACE_FUNCTION();
    // The page is tested first, so the registered test is never called with null.
    return page && pageMakers().isMainMenu && pageMakers().isMainMenu(page);
}

QString MenuPages::getHelpPath(const QString& name)
{
    TRACE_FUNCTION();
    // Without a configuration the language part is empty and the doubled slash is removed by
    // cleanPath, which leaves language/help/name.
    const QString language = g_globalConfig ? g_globalConfig->getLanguageId() : QString();
    const QString relative = QStringLiteral("../language/") + language + QStringLiteral("/help/") + name;
    // With the application in /opt/app/bin, language "en" and name "index.html", this gives
    // /opt/app/language/en/help/index.html. The result is not tested for existence.
    return QDir::cleanPath(QDir(applicationFolder()).absoluteFilePath(relative));
}

bool MenuPages::existsAndIsNotEmpty(const QString& name)
{
    TRACE_FUNCTION();
    if (name.isEmpty())
        return false;
    // A directory exists too, so isFile is needed to rule it out. A relative name is looked up
    // from the current working directory.
    const QFileInfo info(name);
    return info.exists() && info.isFile() && info.size() != 0;
}
