#pragma once

#include <QString>
#include <QTest>
#include <QtGlobal>

// A level in dB within a tolerance, showing both levels on failure.
#define COMPARE_DB(actual, expected, tolerance)                                                     \
    QVERIFY2(qAbs(double(actual) - double(expected)) <= (tolerance),                              \
             qPrintable(QStringLiteral("%1 against %2").arg(double(actual)).arg(double(expected))))
