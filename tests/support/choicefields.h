#pragma once

#include "menubase/detailcontentwidget.h"
#include "menubase/enumitemlistmenu.h"
#include "menubase/menuitemlist.h"
#include "menubase/menuscreen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Attribute;
class AudioGroup;
class BoolAttribute;
class ChannelCombination;
class StringAttribute;
template <typename T>
class NumericAttribute;

// Makes choice fields on a page as the page's row builders do, for the tests and the
// demo pages until the builders exist. Call inside the page's show(), after
// createMainAndDetailContent and startLocalToolbarAdd; compact fields go into the
// current row (newRow first).
class ChoiceFields
{
public:
    // Makes an editor from the field parent and the setting's label.
    using EditorMaker = std::function<MenuItemList*(Widget* fieldParent, const QString& label)>;

    // The builders' common sequence: the setting's label, the editor, init (focused when
    // the setting is the page's focus), focus-deselectable, the page's radio list.
    static MenuButton* add(MenuScreen* page, Attribute* attribute, bool compact, const EditorMaker& make);

    static MenuButton* addBool(MenuScreen* page, BoolAttribute* attribute, const QString& onText,
                               const QString& offText, bool compact);
    static MenuButton* addStrings(MenuScreen* page, StringAttribute* attribute, const QStringList& items,
                                  bool rebuildOnChange, int itemsPerRow, bool compact, bool scaleNames);
    static MenuButton* addChannels(MenuScreen* page, AudioGroup* group, NumericAttribute<int>* attribute,
                                   const std::vector<ChannelCombination>& combinations);

    template <class T>
    static MenuButton* addEnum(MenuScreen* page, EnumAttribute<T>* attribute, const std::vector<T>& values,
                               bool rebuildOnChange, bool compact)
    {
        return add(page, attribute, compact, [=](Widget* parent, const QString& label) {
            return new MenuScreen::EnumItemListMenu<T>(
                parent, page->getDetailContent(), label, values, page, attribute, compact, rebuildOnChange);
        });
    }

    // Every value of the setting's item table, in table order.
    template <class T>
    static MenuButton* addEnum(MenuScreen* page, EnumAttribute<T>* attribute, bool rebuildOnChange, bool compact)
    {
        return addEnum(page, attribute, EnumItem<T>::toList(attribute->getEnumItemList()), rebuildOnChange, compact);
    }
};
