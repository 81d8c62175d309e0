/*
 * Shows the hint and closes it, with the signal emClose() as a second way in for a click or for a
 * caller.
 */
#include "ovconf/longtouchhintdialog.h"

#include "ui_longtouchhintdialog.h"

#include <QMouseEvent>

LongTouchHintDialog::LongTouchHintDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_LongTouchHintDialog>())
{
    m_ui->setupUi(this);
    connect(m_ui->pushButton, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &LongTouchHintDialog::emClose, this, &QWidget::close);
}

LongTouchHintDialog::~LongTouchHintDialog() = default;

void LongTouchHintDialog::mousePressEvent(QMouseEvent* event)
{
    // buttons() is the state during the event, so a held left button counts too.
    if (event->buttons() & Qt::LeftButton)
        emit emClose();
    QDialog::mousePressEvent(event);
}
