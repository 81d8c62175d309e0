#pragma once

#include <QString>

#include <functional>

class MenuScreen;

// The one seam through which the menu frame and the control bar reach the system and
// preset pages, which live in an area of their own. A page area registers its makers
// here; until one is registered the maker returns null and nothing opens. The help
// file lookups live here too. GUI thread only.
class MenuPages
{
public:
    using PageMaker = std::function<MenuScreen*()>;
    using HelpPageMaker = std::function<MenuScreen*(const QString& file, const QString& anchor)>;
    using PresetsPageMaker = std::function<MenuScreen*(int mode)>;
    using SystemPageMaker = std::function<MenuScreen*(bool referenceFocus)>;
    using PageTest = std::function<bool(MenuScreen*)>;
    // The tabs of the system page that the host opens by number.
    enum SystemTab {
        SystemTabGeneral,
        SystemTabAudio,
        SystemTabMonitoring,
        SystemTabSpecial,
    };
    using SystemTabOpener = std::function<void(MenuScreen* systemPage, SystemTab tab)>;

    static void setMainMenuMaker(PageMaker maker);
    static void setMainMenuTest(PageTest test);
    static void setMenuLockMenuMaker(PageMaker maker);
    static void setHelpMenuMaker(HelpPageMaker maker);
    static void setPresetsMenuMaker(PresetsPageMaker maker);
    static void setSystemMenuMaker(SystemPageMaker maker);
    static void setSystemTabOpener(SystemTabOpener opener);
    static void setInfoMenuMaker(PageMaker maker);
    // Forgets every maker.
    static void clear();

    // A new page, or null while no maker is registered.
    static MenuScreen* createMainMenu();
    static MenuScreen* createMenuLockMenu();
    // The help page showing the file (relative to the language's help folder) at the
    // anchor (none when empty).
    static MenuScreen* createHelpMenu(const QString& file, const QString& anchor);
    static MenuScreen* createPresetsMenu(int mode);
    // The system page; with referenceFocus on its Audio tab at the sync reference.
    static MenuScreen* createSystemMenu(bool referenceFocus);
    // Switches a page that createSystemMenu made to the tab; nothing while no opener is
    // registered or for a null page.
    static void openSystemTab(MenuScreen* systemPage, SystemTab tab);
    // The device information page.
    static MenuScreen* createInfoMenu();
    // Whether the page is the main menu; false while no test is registered.
    static bool isMainMenu(MenuScreen* page);

    // The absolute path of the help file of that name for the current language. Only
    // looks: it never creates or writes a file.
    static QString getHelpPath(const QString& name);
    // True for a name of an existing file that is not empty.
    static bool existsAndIsNotEmpty(const QString& name);
};
