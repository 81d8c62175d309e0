#pragma once

#include "config/channelmode/channelcombination.h"
#include "menubase/menuitemlist.h"

#include <vector>

class AudioGroup;
class MenuScreen;
template <typename T>
class NumericAttribute;

// An integer setting that indexes a list of channel combinations, each shown by its
// label in the audio group. A choice never rebuilds the page, whatever rebuildOnChange
// says.
class IntListMenu : public MenuItemList
{
public:
    IntListMenu(AudioGroup* group, Widget* fieldParent, Widget* detailContent, const QString& title,
                const std::vector<ChannelCombination>& combinations, MenuScreen* screen,
                NumericAttribute<int>* attribute, bool rebuildOnChange, int itemsPerRow, bool labelInButton);
    ~IntListMenu() override;

    int getItemCount() override;
    // Empty outside the list.
    QString getItemLabel(int index) override;
    // The value as it is, also outside the list: then no choice is selected.
    int getItemIndex() override;
    void setItemIndex(int index) override;

private:
    // Not owned.
    AudioGroup* group;
    std::vector<ChannelCombination> combinations;
    // Not owned.
    NumericAttribute<int>* attribute;
};
