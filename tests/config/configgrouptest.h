#pragma once

#include "datamodel/data.h"
#include "utility/fastxml.h"

#include <QString>
#include <QTemporaryFile>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace ConfigGroupTest {

// Saves the object into a root element of that name and returns the file text.
inline QString saveToText(Data& data, const QString& rootName)
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(rootName));
    data.save(root.get());
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root.get());
    stream.flush();
    return text;
}

inline std::unique_ptr<XmlNode> parse(const QString& text)
{
    QString copy = text;
    QTextStream stream(&copy);
    return std::unique_ptr<XmlNode>(xmlReadFile(&stream));
}

// Collects what the code prints on the standard output while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        m_file.open();
        std::fflush(stdout);
        m_saved = dup(fileno(stdout));
        dup2(m_file.handle(), fileno(stdout));
    }
    ~StdoutCapture() { restore(); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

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
        std::fflush(stdout);
        dup2(m_saved, fileno(stdout));
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace ConfigGroupTest
