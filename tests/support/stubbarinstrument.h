#pragma once

#include "instrument/barinstrument.h"

#include <QRect>
#include <QString>

#include <QList>

// A bar instrument for tests whose layout is chosen by the test: none at all (the
// base's answer), a real layout of bars of the instrument's orientation, or one that
// never fits. It records every rectangle it was asked to lay out.
class StubBarInstrument : public BarInstrument
{
public:
    enum class Layout { None, Bars, NeverFits };

    explicit StubBarInstrument(Layout layout = Layout::Bars, int barCount = 2);
    ~StubBarInstrument() override;

    QString getLabel() override { return QStringLiteral("StubBarInstrument"); }
    InstrumentView* createView(int x, int y, int width, int height) override;
    QString className() override { return QStringLiteral("StubBarInstrument"); }
    void initBarInstrumentDimension(int x, int y, int width, int height) override;

    QList<QRect> probes;
    Layout layout;

private:
    int barCount;
};
