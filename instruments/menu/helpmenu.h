#pragma once

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QString>

class TextBrowserWidget;

// "Help": one help file, named relative to the help folders, shown at an anchor (none
// when empty). Its toolbar scrolls the text by pages and walks the link history; Back
// is its only way out. GUI thread only.
class HelpMenu : public MenuScreen
{
    QUILLON_COMMAND_EVENTS(HelpMenu)

public:
    HelpMenu(const QString& file, const QString& anchor);
    ~HelpMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    void updateMainButtons() override;

    void onPageUp();
    void onPageDown();
    void onLinkBackward();
    void onLinkForward();

    // The absolute path of the help file of that relative name in the internal language
    // folder, as the openers test it. Only looks: it never creates a file.
    static QString getHelpPath(const QString& name);

    // The text of the present build; null before the first and once the frame has
    // cleared the content panel.
    TextBrowserWidget* getTextWidget() const;

private:
    TextBrowserWidget* textWidget = nullptr;
    QString file;
    QString anchor;
};
