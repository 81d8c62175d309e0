#pragma once

#include "menubase/event.h"

#include <QString>

#include <memory>
#include <vector>

class InstrumentColorAttribute;
class MenuButton;
class MenuScreen;
class Widget;

// The editor behind a compact-row button that edits a list of instrument colours
// together: pressing it fills the detail content with one colour field per colour,
// all closed, and an optional text under them; each field opens its slider in a
// second group below. Opening clears the page's focus, so after a rebuild every field
// starts closed again. The button keeps the editor through a shared pointer; make
// it with std::make_shared or new, then call init once.
class ColorsMenu : public Event, public std::enable_shared_from_this<ColorsMenu>
{
public:
    // The settings and the page are not owned.
    ColorsMenu(const QString& buttonText, const QString& labelText, Widget* fieldParent, Widget* detailContent,
               const std::vector<InstrumentColorAttribute*>& attributes, MenuScreen* page);
    ~ColorsMenu() override;

    void process() override;

    // Makes the field button under the field parent; a focused one is selected and
    // opens at once. Null without a field parent.
    MenuButton* init(bool focused);

    MenuButton* getButton() const { return button; }

private:
    QString buttonText;
    QString labelText;
    Widget* fieldParent;
    Widget* detailContent;
    std::vector<InstrumentColorAttribute*> attributes;
    MenuScreen* page;
    // Part of the widget tree; null until init.
    MenuButton* button = nullptr;
};
