#include "ovconf/modalmessage.h"

QMessageBox::StandardButton showModalMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons);
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    return QMessageBox::StandardButton(box.exec());
}
