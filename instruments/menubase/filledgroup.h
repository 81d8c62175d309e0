#pragma once

#include "menubase/group.h"

// A container painted as a rounded panel in the menu's window colours, under its
// children.
class FilledGroup : public Group
{
public:
    explicit FilledGroup(Widget* parent);
    ~FilledGroup() override;

    void paint(QPainter* painter) override;
};
