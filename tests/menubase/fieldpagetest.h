#pragma once

#include "fieldpage.h"
#include "menutestharness.h"

#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"

#include <QPoint>
#include <QString>
#include <QTest>

#include <vector>

class Attribute;

namespace FieldPageTest {

using Harness = TestSupport::MenuTestHarness;

// An initialised menu frame in the harness, in which pages of editor rows open.
struct PageScope
{
    explicit PageScope(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
    {
        MenuPages::clear();
        menu.frame()->init();
        menu.step();
    }
    ~PageScope() { MenuPages::clear(); }
    PageScope(const PageScope&) = delete;
    PageScope& operator=(const PageScope&) = delete;

    // Shows the page, which the frame's history then owns, built in the next frame.
    template <class Page>
    Page* show(Page* page, Attribute* focus = nullptr)
    {
        page->setFocus(focus);
        menu.frame()->showMenuScreenAndAddToHistory(page);
        menu.step();
        return page;
    }
    // A new page of these rows.
    FieldPage* open(std::vector<FieldPage::Row> rows, Attribute* focus = nullptr)
    {
        auto* page = new FieldPage;
        page->rows = std::move(rows);
        return show(page, focus);
    }
    // Taps the widget and runs the frames until its events, and a rebuild they ask
    // for, have run.
    void tap(Widget* widget)
    {
        const QPoint centre = Harness::centreOf(widget);
        menu.tap(centre.x(), centre.y());
        menu.step(3);
    }
    void tap(const QString& caption)
    {
        QVERIFY2(menu.tap(caption), qPrintable(caption));
        menu.step(3);
    }

    Harness menu;
};

// The button of the labelled row with that label; null when there is none.
inline MenuButton* labelledButton(const Harness& menu, const QString& label)
{
    auto* row = dynamic_cast<LabeledButton*>(menu.find(label));
    return row ? row->getButton() : nullptr;
}

} // namespace FieldPageTest
