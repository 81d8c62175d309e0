#pragma once

#include "datamodel/numericattribute.h"
#include "instrument/instrument.h"

#include <QString>

class InstrumentView;
class MenuScreen;
class NonAudioGroup;

// The diagnostics instrument of the non-audio group: its view lists the runtime's
// measurements and the DSP programs' keep-alive and profile words, and adds an
// artificial load to the graphics engine and to the processor, both in milliseconds
// from 0 to 100. A load outside that range is brought into it when set or loaded,
// since the view's load loops grow with the value. GUI thread only.
class MessageBoxInstrument : public Instrument
{
public:
    static constexpr int MaxLoadMs = 100;

    explicit MessageBoxInstrument(NonAudioGroup* group = nullptr);
    ~MessageBoxInstrument() override;

    // Only in debug mode, read at the call; the group is not consulted.
    static bool isAllowed(NonAudioGroup* group);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // A new MessageBoxView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // A new MessageBoxMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;
    void load(const XmlNode* element) override;

    // "Sm502Last": rectangle-fill units of the graphics load.
    int getSm502Last() const;
    void setSm502Last(int loadMs);
    NumericAttribute<int>* getSm502LastAttribute() { return &sm502Last; }
    // "AtmelLast": multiply-accumulate units of the processor load.
    int getAtmelLast() const;
    void setAtmelLast(int loadMs);
    NumericAttribute<int>* getAtmelLastAttribute() { return &atmelLast; }

private:
    NumericAttribute<int> sm502Last;
    NumericAttribute<int> atmelLast;
};
