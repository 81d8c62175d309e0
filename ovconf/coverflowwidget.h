#pragma once

#include "ovconf/blureffectwidget.h"

// The cover flow as the pages create it: transparent, and a double click activates the
// current entry on the page it sits on.
class CoverFlowWidget : public BlurEffectWidget
{
    Q_OBJECT

public:
    explicit CoverFlowWidget(QWidget* parent = nullptr);

    // The page's list; nothing here depends on it.
    void setFriendWidget(QWidget* widget) { m_friendWidget = widget; }
    QWidget* friendWidget() const { return m_friendWidget; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* m_friendWidget = nullptr;
};
