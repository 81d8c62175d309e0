#pragma once

#include <QString>

class Instrument;
class InstrumentBase;
class InstrumentView;

// Host and plug-in name an instrument by its class name within its group, and its
// button part by the class name followed by "#Button".
QString getUniqueInstrumentsName(Instrument* instrument);
// The view's instrument's name, with "#Button" when the view shows the instrument's
// visible button part; empty for a null view or a view without instrument.
QString getUniqueInstrumentsName(InstrumentView* view);
// What the view places: the visible button part for a view of it, else the instrument;
// null for a null view or a view without instrument.
InstrumentBase* getInstrumentBase(InstrumentView* view);
// The preview picture of an icon: the icon's file as the application writes it, with
// "preview/" inserted before its file name; empty for an empty icon.
QString getPreviewFileNameFromIconName(const QString& icon);
