#pragma once

#include "testsupport.h"

#include "config/defines.h"
#include "datamodel/data.h"
#include "utility/fastxml.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace GlobalConfigTest {

// Every builder appends, so the tables are built once per test process.
inline void buildDefinesOnce()
{
    static bool built = false;
    if (!built) {
        initDefines();
        built = true;
    }
}

inline QString saveToText(Data& data)
{
    return TestSupport::saveToText(data, QStringLiteral("GlobalConfig"));
}


// Rows of a tab-separated fixture; lines starting with "#" are comments.
inline QList<QStringList> readTsv(const QString& fileName)
{
    QList<QStringList> rows;
    QFile file(TestSupport::testData("config/") + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        rows.append(line.split(QLatin1Char('\t')));
    }
    return rows;
}


} // namespace GlobalConfigTest
