#pragma once

#include "instrument/loudnessinstrument.h"

class LoudnessType;
class StopWatch;

// The numeric loudness read-out of an audio group: one row per bar of its eight-bar
// configuration (momentary, short-term, integrated, range, the three maxima and the
// integration time), each shown while its bar graph is on.
class LoudnessNumericInstrument : public LoudnessInstrument
{
public:
    explicit LoudnessNumericInstrument(AudioGroup* group);
    ~LoudnessNumericInstrument() override;

    // Whether the standard offers loudness numerics; the group is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString className() override;
    QString getLabel() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    MenuScreen* createMenu() override;
    // The read-out has no horizontal or vertical form.
    InstrumentRotation getInstrumentRotation() override;
    // Row 3, the loudness range, is shown.
    bool isLraRequired() override;
    // Has the group's loudness outputs built.
    void setupDsp() override;
    // Pads the configuration to eight bars, the added rows hidden.
    void load(const XmlNode* node) override;

    // The group's measured duration, "hh:mm:ss"; "00:00:00" without a group.
    QString getElapsedString() const;

private:
    // The group's; null without a group.
    StopWatch* m_durationWatch;
};
