#pragma once

#include "menutestharness.h"
#include "recordinghost.h"

#include "client/ovlibmode.h"

#include "menubase/group.h"
#include "menubase/key.h"
#include "menubase/keyboard.h"
#include "menubase/menuscreen.h"
#include "menubase/subtitle.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/textchangeevent.h"
#include "menubase/textfield.h"
#include "menubase/verticallayout.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

namespace KeyboardTest {

// Records the text of every run.
class RecordingTextChange : public TextChangeEvent
{
public:
    explicit RecordingTextChange(QStringList* texts)
        : texts(texts)
    {
    }
    void process() override { texts->append(text); }

private:
    QStringList* texts;
};

template <class T>
T* findFirst(Widget* root, const std::function<bool(T*)>& matches = nullptr)
{
    if (auto* found = dynamic_cast<T*>(root)) {
        if (!matches || matches(found))
            return found;
    }
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        if (T* found = findFirst<T>(root->getChild(i), matches))
            return found;
    }
    return nullptr;
}

inline Keyboard* findKeyboard(Widget* root)
{
    return findFirst<Keyboard>(root);
}

inline Key* findKey(Widget* root, const QString& label)
{
    return findFirst<Key>(root, [&](Key* key) { return key->getLabel() == label; });
}

// A keyboard row as the layouts write it: "?" for a gap, the key's label otherwise.
inline QString rowCells(Widget* row)
{
    QString cells;
    for (int i = 0; i < row->getChildCount(); ++i) {
        auto* key = dynamic_cast<Key*>(row->getChild(i));
        cells += key ? key->getLabel() : QStringLiteral("?");
    }
    return cells;
}

// The subtitle above the page's detail content.
inline QString detailSubtitle(MenuScreen* page)
{
    Widget* column = page->getDetailContent() ? page->getDetailContent()->getParent() : nullptr;
    auto* subtitle = column ? dynamic_cast<Subtitle*>(column->getChild(0)) : nullptr;
    return subtitle ? subtitle->getText() : QStringLiteral("(no subtitle)");
}

// A recording host registered with the plug-in while the object lives.
struct HostScope
{
    HostScope() { g_pHost = &host; }
    ~HostScope() { g_pHost = nullptr; }
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;
    RecordingHost host;
};

// Presses and releases the key as a finger would, one frame each.
inline bool tapKey(TestSupport::MenuTestHarness& menu, const QString& label)
{
    Key* key = findKey(menu.frame(), label);
    if (!key)
        return false;
    const QPoint centre = TestSupport::MenuTestHarness::centreOf(key);
    menu.tap(centre.x(), centre.y());
    return true;
}

// A landscape menu with a panel of about the detail column's size to put one keyboard in.
struct KeyboardScope
{
    KeyboardScope()
        : panel(new Group(menu.frame()))
    {
        panel->setBounds(menu.width() / 2, 60, menu.width() / 2 - 20, menu.height() - 120);
        panel->setLayout(new VerticalLayout(6, 6, 6, 6));
    }
    Keyboard* keyboard(const QString& text, int maxLength, Keyboard::Type type)
    {
        auto* made = new Keyboard(panel, text, maxLength, type);
        made->setTextChangeEvent(new RecordingTextChange(&texts));
        panel->doLayout();
        menu.step();
        return made;
    }
    TestSupport::MenuTestHarness menu;
    Group* panel;
    QStringList texts;
};

} // namespace KeyboardTest
