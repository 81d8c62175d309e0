#pragma once

#include <QMessageBox>
#include <QString>

// Shows a modal message box without a parent window, as a dialog of fixed size, and
// returns the button chosen. Return presses the default button, Escape and closing the
// box the escape button: the ones given, else the ones the box chooses.
QMessageBox::StandardButton showModalMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                             QMessageBox::StandardButton escapeButton = QMessageBox::NoButton);
