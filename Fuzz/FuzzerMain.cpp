// The libFuzzer side of one fuzz target; ORVAN_FUZZ_ENTRY names its entry point.
#include "Fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ORVAN_FUZZ_ENTRY(data, size); }
