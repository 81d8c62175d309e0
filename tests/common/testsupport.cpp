#include "testsupport.h"

#include "datamodel/data.h"
#include "utility/fastxml.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace TestSupport {

ScopedCurrentDir::ScopedCurrentDir(const QString& path)
    : m_previous(QDir::currentPath())
{
    QDir().mkpath(path);
    QDir::setCurrent(path);
}

ScopedCurrentDir::~ScopedCurrentDir()
{
    QDir::setCurrent(m_previous);
}

TemporaryWorkFolder::TemporaryWorkFolder()
{
    const QString work = m_dir.path() + QStringLiteral("/fs/work");
    if (m_dir.isValid() && QDir().mkpath(work) && QDir().mkpath(configurationPath()))
        m_cwd = std::make_unique<ScopedCurrentDir>(work);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString saveToText(Data& data, const QString& rootName)
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(rootName));
    data.save(root.get());
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root.get());
    stream.flush();
    return text;
}

std::unique_ptr<XmlNode> parse(const QString& text)
{
    QString copy = text;
    QTextStream stream(&copy);
    return std::unique_ptr<XmlNode>(xmlReadFile(&stream));
}

void loadFromText(Data& data, const QString& text)
{
    std::unique_ptr<XmlNode> root = parse(text);
    data.load(root.get());
}

StdoutCapture::StdoutCapture()
{
    m_file.open();
    std::fflush(stdout);
    m_saved = dup(fileno(stdout));
    dup2(m_file.handle(), fileno(stdout));
}

StdoutCapture::~StdoutCapture()
{
    restore();
}

QString StdoutCapture::text()
{
    restore();
    m_file.seek(0);
    return QString::fromLocal8Bit(m_file.readAll());
}

void StdoutCapture::restore()
{
    if (m_saved < 0)
        return;
    std::fflush(stdout);
    dup2(m_saved, fileno(stdout));
    close(m_saved);
    m_saved = -1;
}

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace TestSupport
