#pragma once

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
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("GlobalConfig")));
    data.save(root.get());
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root.get());
    stream.flush();
    return text;
}

inline void loadFromText(Data& data, const QString& text)
{
    QString copy = text;
    QTextStream stream(&copy);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    data.load(root.get());
}

// Rows of a tab-separated fixture; lines starting with "#" are comments.
inline QList<QStringList> readTsv(const QString& fileName)
{
    QList<QStringList> rows;
    QFile file(QStringLiteral(QUILLON_TEST_DATA "/") + fileName);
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

// Collects what the code prints on the standard output while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        m_file.open();
        fflush(stdout);
        m_saved = dup(fileno(stdout));
        dup2(m_file.handle(), fileno(stdout));
    }
    ~StdoutCapture() { restore(); }

    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        fflush(stdout);
        dup2(m_saved, fileno(stdout));
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace GlobalConfigTest
