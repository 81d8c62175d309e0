#pragma once

#include <QMessageBox>
#include <QString>

// Shows a modal message box without a parent window, as a dialog of fixed size, and
// returns the button chosen (the escape button when the box is closed).
QMessageBox::StandardButton showModalMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons);
