#pragma once

#include "datamodel/numericattribute.h"
#include "menubase/numberedit.h"

class MenuScreen;

// The number field of a numeric setting on a menu page: the slider's every value is
// written into the setting at once (int settings drop the fraction; off, which they
// do not have, writes their minimum). The field opens under "Selection: <label>" and
// becomes the page's focus, so it reopens after each rebuild.
template <typename T>
class NumberEditMenu : public NumberEdit
{
public:
    // labelInButton: the button shows the label, a line break and the value (compact
    // rows); showValue false: only the label; rebuildOnChange: the page is built again
    // after each change.
    NumberEditMenu(Widget* fieldParent, Widget* detailContent, const NumberSliderInfo& info, MenuScreen* screen,
                   NumericAttribute<T>* attribute, bool labelInButton, bool showValue, bool rebuildOnChange);
    ~NumberEditMenu() override;

    void setNumber(float value) override;
    QString getLabel() override;
    float getNumber() override;
    void onButton() override;

private:
    // Neither owned.
    MenuScreen* screen;
    NumericAttribute<T>* attribute;
    bool labelInButton;
    bool showValue;
    bool rebuildOnChange;
};

extern template class NumberEditMenu<int>;
extern template class NumberEditMenu<float>;
