#pragma once

#include "menubase/filledgroup.h"

#include <QString>

class Group;

// The menu frame's page area: a rounded panel with the page title in a tab at its top
// left and the content panel that pages fill below it.
class MenuWindow : public FilledGroup
{
public:
    explicit MenuWindow(Widget* parent);
    ~MenuWindow() override;

    void paint(QPainter* painter) override;

    // Shows at the next repaint.
    void setTitle(const QString& value) { title = value; }
    QString getTitle() const { return title; }
    Group* getContentPanel() const { return contentPanel; }
    // The title tab's width: two thirds of the window in portrait, one third otherwise.
    int getTitleTabWidth() const;

private:
    QString title;
    Group* contentPanel;
};
