#include "ovconf/mycombobox.h"

#include "ovconf/multicontrolwidget.h"

MyComboBox::MyComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

MyComboBox::~MyComboBox() = default;

void MyComboBox::showPopup()
{
    if (auto* selector = qobject_cast<MultiControlWidget*>(parentWidget()))
        selector->initComboBox();
    QComboBox::showPopup();
}
