#pragma once

#include "stubinstrument.h"

#include <QString>
#include <QStringList>

class InstrumentGroup;
class InstrumentView;

// A visible instrument on the given cells with one control-bar action labelled with its
// class name and a plain instrument view. It writes "setupDsp <class>" and "view <class>"
// into the log when one is given. Its DSP set-up writes a field that its update on the
// update thread reads, so a set-up outside the hardware-update lock shows up as a race.
class ViewInstrument : public StubInstrument
{
public:
    ViewInstrument(const QString& className, InstrumentGroup* group, int x0, int y0, int width, int height,
                   QStringList* callLog = nullptr);
    ~ViewInstrument() override;

    InstrumentView* createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    void updateAsync() override;

    int dspConfiguration = 0;
    int seenConfiguration = 0;

private:
    QStringList* callLog;
};
