#pragma once

#include "loudnessviewtest.h"
#include "measuringgroup.h"
#include "testsupport.h"

#include "dsp/sploutputdata.h"
#include "utility/fastlog.h"
#include "view/fastfont.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTest>

// Screens with the numeric loudness and dialnorm views.
namespace NumericViewTest {

// What the loudness views' tests prepare, and the 48-pixel font.
inline void prepare()
{
    LoudnessViewTest::prepare();
    if (!g_font48)
        g_font48 = new FastFont(48);
}

// A measuring group whose nine loudness readings are program words the test sets,
// in the positions the loudness instruments read them from.
class ScriptedLoudnessGroup : public MeasuringGroup
{
public:
    explicit ScriptedLoudnessGroup(const QString& standard = QStringLiteral("EBU"),
                                   const QString& mode = QStringLiteral("stereo"))
        : MeasuringGroup(TestSupport::steppedClock, mode, standard)
    {
        QList<OutputData*> readings;
        for (int position = 0; position < ReadingCount; ++position)
            readings << new SplOutputData(&loudness, SplRxSpl, SplRxSplNum, FirstChannel + position, -1,
                                          getLoudnessType(), nullptr);
        setLoudnessOutputDatas(readings);
    }

    void setReading(int position, int word) { loudness.setWord(SplRxSplNum, FirstChannel + position, word); }
    void setReadingDb(int position, float db) { setReading(position, dbToNumeric(db)); }
    SplOutputData* readingData(int position) const
    {
        return static_cast<SplOutputData*>(getLoudnessOutputDatas().value(position));
    }

    static constexpr int ReadingCount = 9;

private:
    // Program channels no real group uses.
    static constexpr int FirstChannel = 40;
};

// The current test row's tag as a file name.
inline QString tagName()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
}

// The box of the pixels of a logical screen rectangle that differ from the background;
// empty when there are none.
inline QRect inkBox(const QRect& rect, uint32_t background)
{
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (InstrumentViewTest::screenPixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace NumericViewTest
