#pragma once

#include "config/instrumentgroup/instrumentgroup.h"

// The group of the instruments that measure no audio; a preset holds at most one.
class NonAudioGroup : public InstrumentGroup
{
public:
    NonAudioGroup();
    ~NonAudioGroup() override;

    bool isAudio() override;
    MenuScreen* createMenu() override;
    QString className() override;
    QStringList getInstrumentClassNames() override;
    Instrument* createInstrument(const QString& className) override;
};
