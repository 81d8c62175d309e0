#pragma once

#include "datamodel/numericattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/numberchangeevent.h"
#include "menubase/numbereditmenu.h"
#include "menubase/numberslider.h"
#include "menubase/numbersliderinfo.h"
#include "menubase/verticallayout.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace NumberFieldTest {

// Records every number a slider hands on.
class RecordingNumberChange : public NumberChangeEvent
{
public:
    explicit RecordingNumberChange(QList<float>* numbers)
        : numbers(numbers)
    {
    }
    void process() override { numbers->append(number); }

private:
    QList<float>* numbers;
};

// A panel in the middle of the menu frame to put sliders in, laid out as the detail
// content lays them out.
inline Group* sliderPanel(Widget* frame)
{
    auto* panel = new Group(frame);
    panel->setBounds(20, 40, frame->getWidth() - 40, frame->getHeight() - 80);
    panel->setLayout(new VerticalLayout(6, 6, 6, 6));
    return panel;
}

} // namespace NumberFieldTest
