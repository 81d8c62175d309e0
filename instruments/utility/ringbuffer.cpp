/*
 * Compiles the two ring instantiations that the header declares extern.
 */
#include "ringbuffer.h"

template class Ringbuffer<unsigned char>;
template class Ringbuffer<long long>;
