// What every fuzz target shares: Check, and a start that keeps the readers' messages about refused
// input out of the run's log (there would be one for nearly every input).
#pragma once

#include "platform/Log.h"

namespace fw::fuzz {

// A broken promise stops the run like a crash, so the fuzzer keeps the input that broke it.
inline void Check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace fw::fuzz

// A target with more to do before the first input defines this (save_file.cpp writes its seeds).
extern "C" __attribute__((weak)) void FwFuzzSetUp();

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fw::Log::SetEchoToStderr(false);
    if (FwFuzzSetUp) FwFuzzSetUp();
    return 0;
}
