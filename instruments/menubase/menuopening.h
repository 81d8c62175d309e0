#pragma once

#include <memory>

class MenuScreen;

// A page about to open from outside the menu, with the lock page it needs in front of
// it while a PIN is set. Both are made before anything is left, so that a caller that
// would leave the instruments screen for them can ask isReady first and stay where it
// is when a page is missing. What is not shown goes with the opening. GUI thread only.
class MenuOpening
{
public:
    // Takes the page; null stands for a page that could not be made. With useMenuLock
    // and a PIN set, the lock page is made here.
    MenuOpening(MenuScreen* page, bool useMenuLock);
    ~MenuOpening();
    MenuOpening(MenuOpening&&) noexcept;
    MenuOpening(const MenuOpening&) = delete;
    MenuOpening& operator=(const MenuOpening&) = delete;

    // The menu frame, the page and, where one is needed, the lock page are there.
    bool isReady() const;
    // Hands the page, with the lock page on top, to the menu frame; nothing unless ready.
    void show();

private:
    std::unique_ptr<MenuScreen> page;
    std::unique_ptr<MenuScreen> lockPage;
    bool lockPageMissing = false;
};
