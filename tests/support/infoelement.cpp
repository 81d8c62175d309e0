/*
 * Replaces the application's info instrument and frees the old one.
 */
#include "infoelement.h"

#include "application/instruments.h"

void InfoInstrumentAccess::set(Instruments& application, Instrument* info)
{
    // The held instrument goes first, so the new one must be a different object.
    delete application.infoInstrument;
    application.infoInstrument = info;
}
