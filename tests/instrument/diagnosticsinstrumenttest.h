#pragma once

#include "stubinstrument.h"
#include "testsupport.h"

#include "instrument/instrument.h"
#include "utility/fastxml.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace DiagnosticsInstrumentTest {

// The names of the saved element's children.
inline QStringList childNames(const QString& text)
{
    const std::unique_ptr<XmlNode> root = TestSupport::parse(text);
    QStringList names;
    for (int i = 0; root && i < root->getChildCount(); ++i)
        names << root->getChild(i)->getNameOrText();
    return names;
}

// The children an instrument without settings of its own saves.
inline QStringList baseChildNames()
{
    StubInstrument stub;
    return childNames(TestSupport::saveToText(stub));
}

// The instrument's text under its class name, held against the golden file; a differing
// text is left beside the build for a look.
inline bool matchesGoldenText(Instrument& instrument, const char* goldenName, QString* text)
{
    *text = TestSupport::saveToText(instrument, instrument.className());
    const QByteArray golden = TestSupport::readFile(TestSupport::testData("instrument/") + QLatin1String(goldenName));
    if (text->toUtf8() == golden)
        return true;
    TestSupport::writeFile(TestSupport::buildPath(goldenName), text->toUtf8());
    return false;
}

} // namespace DiagnosticsInstrumentTest
