#pragma once

#include "menubase/leftlabel.h"

#include <memory>
#include <vector>

class IconClickEvent;
class InstrumentBase;

// A labelled row of instrument icons, five to a row; a click on an icon hands its
// instrument to the shared click event and runs it.
class InstrumentIconList : public LeftLabel
{
public:
    // The instruments are not owned. An instrument's button block is framed dashed.
    InstrumentIconList(Widget* parent, const QString& label, const std::vector<InstrumentBase*>& instruments,
                       const QColor& frameColor, const std::shared_ptr<IconClickEvent>& clickEvent);
    ~InstrumentIconList() override;

private:
    std::shared_ptr<IconClickEvent> clickEvent;
};
