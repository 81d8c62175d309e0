#pragma once

#include "measurementtest.h"
#include "tst_loudnessfakegroup.h"

#include "instrument/instrument.h"
#include "menubase/action.h"
#include "utility/fastxml.h"

#include <QObject>
#include <QTest>
#include <QTextStream>

#include <memory>
#include <vector>

// Saving, loading and placing loudness instruments in the measurement tests.
namespace LoudnessInstrumentTest {

constexpr qint64 StartUs = 1700000000000000LL;

// The fixture of a loudness instrument's test class: the measurement set-up once, the
// clock restarted before each test and the preset's groups removed after it.
class Fixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MeasurementTest::prepare(); }
    void init()
    {
        TestSupport::clockMicroseconds = StartUs;
        initTest();
    }
    void cleanup()
    {
        MeasurementTest::cleanUp();
        cleanupTest();
    }
    void cleanupTestCase() { g_configManager.terminate(); }

protected:
    virtual void initTest() {}
    virtual void cleanupTest() {}
};

using TestSupport::actionNames;

using LoudnessTest::childNames;

// The instrument's element as saved, written out.
inline QString savedText(Instrument* instrument)
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(instrument->className()));
    instrument->save(root.get());
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root.get());
    stream.flush();
    return text;
}

inline void loadText(Instrument* instrument, QString text)
{
    QTextStream stream(&text);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    QVERIFY(root);
    instrument->load(root.get());
}

// The current preset as its file would hold it.
inline QByteArray presetText()
{
    QString text;
    QTextStream stream(&text);
    g_configManager.save(&stream);
    stream.flush();
    return text.toUtf8();
}

inline void loadPresetText(const QByteArray& text)
{
    QString content = QString::fromUtf8(text);
    QTextStream stream(&content);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    QVERIFY(root);
    QVERIFY(g_configManager.loadImpl(root.get()));
}

inline void place(InstrumentBase* instrument, int x0, int y0, int width, int height)
{
    instrument->setRasterX0(x0);
    instrument->setRasterY0(y0);
    instrument->setRasterWidth(width);
    instrument->setRasterHeight(height);
}

template <class T>
inline T* addInstrument(AudioGroup* group)
{
    auto* instrument = new T(group);
    group->addInstrument(instrument);
    return instrument;
}

} // namespace LoudnessInstrumentTest
