#pragma once

#include <QWidget>

// A bare host for the menu view while a dialog borrows it: presses, releases and keys
// go to the menu plug-in.
class SysParentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SysParentWidget(QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
