#pragma once

#include "instrument/instrument.h"

#include <QString>

#include <memory>
#include <vector>

class Action;
class GlobalAction;
class InstrumentView;
class NonAudioGroup;

// The global keyboard: an instrument whose actions are the preset's global keys. It
// holds the keys it is given, in that order, and nothing else yet: no default keys, no
// view and no callbacks, and the instrument factory does not make it.
class GlobalKeyboardInstrument : public Instrument
{
public:
    explicit GlobalKeyboardInstrument(NonAudioGroup* group = nullptr);
    ~GlobalKeyboardInstrument() override;

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // Null: the keyboard has no view yet.
    InstrumentView* createView(int x, int y, int width, int height) override;
    QString className() override;
    // The keys in key order.
    std::vector<std::shared_ptr<Action>> getAllActions() override;

    // Appends a new key of this keyboard, with key function and remote pin off.
    std::shared_ptr<GlobalAction> addKey(const QString& name, const QString& label = QString());

private:
    std::vector<std::shared_ptr<Action>> keys;
};
