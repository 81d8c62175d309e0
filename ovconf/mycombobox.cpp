#include "ovconf/mycombobox.h"

#include "ovconf/multicontrolwidget.h"

#include <QAbstractItemView>
#include <QScrollBar>

MyComboBox::MyComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

MyComboBox::~MyComboBox() = default;

// The list opens at least as wide as its widest entry, so that no entry is cut.
void MyComboBox::showPopup()
{
    if (auto* selector = qobject_cast<MultiControlWidget*>(parentWidget()))
        selector->initComboBox();
    QAbstractItemView* list = view();
    list->ensurePolished();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()
                          + list->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}
