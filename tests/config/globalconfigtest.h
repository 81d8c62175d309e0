#pragma once

#include "testsupport.h"
#include "tsvrows.h"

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


// Rows of a tab-separated fixture of this area; lines starting with "#" are comments.
inline QList<QStringList> readTsv(const QString& fileName)
{
    return TestSupport::readTsvRows(TestSupport::testData("config/") + fileName);
}


} // namespace GlobalConfigTest
