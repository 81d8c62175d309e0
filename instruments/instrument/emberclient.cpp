#include "instrument/emberclient.h"

void emberAsyncClose()
{
}
