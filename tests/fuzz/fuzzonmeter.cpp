// The start of every harness that reads what the running meter reads (QUILLON_FUZZ_ON_METER
// in CMakeLists.txt): the process and the meter set up once, before the first input.
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::start(argc, argv);
    FuzzSupport::setUpMeter();
    return 0;
}
