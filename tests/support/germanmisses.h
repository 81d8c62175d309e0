#pragma once

#include "testpaths.h"

#include <QSet>
#include <QString>
#include <QTranslator>

namespace TestSupport {

// Looks every text up in the shipped German catalogue and keeps those it lacks.
class GermanMisses : public QTranslator
{
public:
    bool load() { return german.load(buildPath("Resources/vantrelfs/language/de/instruments.qm")); }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        const QString text = german.translate(context, source, disambiguation, n);
        // Qt's own lookups (layout direction) are not ours to translate.
        if (text.isEmpty() && source && *source && context && *context != 'Q')
            misses.insert(QString::fromUtf8(context) + QLatin1Char('/') + QString::fromUtf8(source));
        return text;
    }
    bool isEmpty() const override { return false; }

    mutable QSet<QString> misses;

private:
    QTranslator german;
};

} // namespace TestSupport
