#pragma once

#include "config/instrumentgroup/audiogroup.h"
#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "instrument/instrument.h"
#include "instrument/itimecodereaderinstrument.h"
#include "utility/profile.h"

#include <QString>

class Domain;
class InstrumentView;
class MenuScreen;
struct TimecodeDigits;

// The timecode reader of the non-audio group: the current timecode as one packed value,
// read afresh on every call from the simulation clock while the DSP programs simulate,
// else from the FPGA's VITC record or the level program's LTC words, as the type says.
// GUI thread only.
class TimecodeReaderInstrument : public Instrument, public ITimecodeReaderInstrument
{
public:
    static constexpr int MaxDomainIndex = 32;

    // The simulation clock reads the clock (microseconds since the epoch); null takes the
    // system clock.
    explicit TimecodeReaderInstrument(InstrumentGroup* group = nullptr, MicrosecondClock clock = nullptr);
    ~TimecodeReaderInstrument() override;

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // A new TimecodeReaderView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // LTC needs a level program; one is reserved when none exists yet.
    void setupDsp() override;
    // A new TimecodeReaderMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;

    // Hours tens in bits 24-25 down to frames units in bits 0-3; 0 when there is no
    // valid reading (a valid 00:00:00 frame 00 packs to 0 too).
    unsigned getTimecode();
    // The packed value of the digits: the same fields as TimecodeDigits::pack, 38 bits lower.
    static unsigned packTimecode(const TimecodeDigits& digits);
    static TimecodeDigits unpackTimecode(unsigned timecode);

    TimecodeType getTimecodeType() { return m_type.getValue(); }
    TimecodeType getType() override { return m_type.getValue(); }
    QString getDomainName() const { return m_domainName.getValue(); }
    void setDomainName(const QString& name) { m_domainName.setValue(name); }
    // Held to 0 to 32, whatever a preset stored.
    int getDomainIndex() override;
    // Kept within 0 to 32.
    void setDomainIndex(int index);
    // The domain named by "DomainName"; null (with the board controller's line) for an
    // unknown or empty name.
    Domain* getDomain() override;
    int getColorIndex() const { return m_color.getValue(); }

    EnumAttribute<TimecodeType>* getTypeAttribute() { return &m_type; }
    StringAttribute* getDomainNameAttribute() { return &m_domainName; }
    NumericAttribute<int>* getDomainIndexAttribute() { return &m_domainIndex; }
    InstrumentColorAttribute* getColorIndexAttribute() { return &m_color; }

private:
    // Fills the digits from the clock, the VITC record or the LTC words; false when the
    // source has no reading.
    bool readDigits(TimecodeDigits& digits);

    MicrosecondClock m_clock;
    InstrumentColorAttribute m_color;
    EnumAttribute<TimecodeType> m_type;
    StringAttribute m_domainName;
    NumericAttribute<int> m_domainIndex;
};
