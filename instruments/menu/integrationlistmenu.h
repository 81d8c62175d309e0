#pragma once

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/enumattribute.h"
#include "menubase/menuitemlist.h"

#include <QList>

class MenuScreen;

// True for the sliding windows of 200 to 1000 ms; the other values are IIR integrations.
bool isSlidingWindow(MomentaryIntegrationTime time);

// The momentary integration field of the time and gate page: the allowed values in the
// given order, shown in the detail area as the IIR integrations and the sliding windows
// in two groups under their own subtitles, two buttons to a row. Compact, the field
// button shows the title above the choice. The attribute and the page are not owned.
// GUI thread only.
class IntegrationListMenu : public MenuItemList
{
public:
    IntegrationListMenu(Widget* row, Widget* detailContent, const QString& title,
                        const QList<MomentaryIntegrationTime>& allowedTimes, MenuScreen* page,
                        EnumAttribute<MomentaryIntegrationTime>* attribute, bool compact, bool rebuildOnChange);
    ~IntegrationListMenu() override;

    int getItemCount() override;
    // Empty outside the allowed values.
    QString getItemLabel(int index) override;
    // Compact: the title, then the choice on a second line.
    QString getButtonLabel(int index) override;
    // 0 when the attribute's value is not allowed.
    int getItemIndex() override;
    void setItemIndex(int index) override;
    void showDetailMenu() override;

    bool containsIntegration() const;
    bool containsSlidingWindow() const;

private:
    // One button per allowed value of the kind: IIR integrations, else sliding windows.
    void showButtons(bool integrations);

    QList<MomentaryIntegrationTime> allowedTimes;
    EnumAttribute<MomentaryIntegrationTime>* attribute;
};
