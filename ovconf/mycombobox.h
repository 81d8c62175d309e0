#pragma once

#include <QComboBox>

// The configuration list of the selector: before every opening it has the selector
// rebuild its entries, so the list shows the folders and the meter as they are then,
// each entry whole.
class MyComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit MyComboBox(QWidget* parent = nullptr);
    ~MyComboBox() override;

    void showPopup() override;
};
