#pragma once

#include "instrument/instrument.h"

#include <QString>

class AudioGroup;
class InstrumentView;
class LoudnessType;
class MenuScreen;

// A place on the screen reserved for an ITU chart recorder of an audio group: its view
// shows only its name. It keeps no settings and has no settings page. GUI thread only.
class ItuChartrecorderInstrument : public Instrument
{
public:
    explicit ItuChartrecorderInstrument(AudioGroup* group = nullptr);
    ~ItuChartrecorderInstrument() override;

    // The loudness standard's answer, false without one; the group is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* loudnessType);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // A new ItuChartrecorderView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // Null: the instrument has no page.
    MenuScreen* createMenu() override;
    QString className() override;
};
