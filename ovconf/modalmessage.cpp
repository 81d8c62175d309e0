/*
 * Builds a message box on the stack, runs it modally and returns the button that closed it.
 */
#include "ovconf/modalmessage.h"

QMessageBox::StandardButton showModalMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton,
                                             QMessageBox::StandardButton escapeButton)
{
    QMessageBox box(icon, title, text, buttons);
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // NoButton stands for not given: the setter is skipped and the box keeps its own choice.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(escapeButton);
    return QMessageBox::StandardButton(box.exec());
}
