#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

#include <functional>
#include <vector>

// A page whose rows the tests and the benchmarks give as calls of the row builders.
// Each build runs the page model's sequence: main and detail content, the main
// subtitle, a fresh radio list, every row in order, finishContent. It keeps the field
// buttons the rows returned in the last build and counts its builds.
class FieldPage : public MenuScreen
{
public:
    // Calls the row builders for one row of the page; returns the button to keep, or
    // null.
    using Row = std::function<MenuButton*(MenuScreen* page)>;
    using RowType = Row;

    explicit FieldPage(const QString& title = QStringLiteral("Fields"));
    ~FieldPage() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    // The first widget of that type in the detail content, depth first; null when there
    // is none.
    template <class T>
    T* findInDetail() const
    {
        return findIn<T>(getDetailContent());
    }

    std::vector<Row> rows;
    std::vector<MenuButton*> buttons;
    int builds = 0;

private:
    template <class T>
    static T* findIn(Widget* widget)
    {
        if (auto* found = dynamic_cast<T*>(widget))
            return found;
        for (int i = 0; widget && i < widget->getChildCount(); ++i) {
            if (T* found = findIn<T>(widget->getChild(i)))
                return found;
        }
        return nullptr;
    }

    QString title;
};

// The editor a builder registered as the field button's first event, if it is an E.
template <class E>
E* editorOf(MenuButton* button)
{
    return button ? dynamic_cast<E*>(button->getEvent(0).get()) : nullptr;
}
