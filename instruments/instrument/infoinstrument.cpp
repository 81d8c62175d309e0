#include "instrument/infoinstrument.h"

bool InfoInstrument::isAllowed(NonAudioGroup* group)
{
    (void)group;
    return false;
}
