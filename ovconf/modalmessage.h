#pragma once

#include <QMessageBox>
#include <QString>

// Shows a modal message box without a parent window, as a dialog of fixed size, and
// returns the button chosen (the escape button when the box is closed). Return presses
// the default button: the one given, else the one the box chooses.
QMessageBox::StandardButton showModalMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
