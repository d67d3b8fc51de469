#pragma once
#include <cstdint>

namespace sr {

// The time script code reads as "now", in nanoseconds on a steady scale.
// The host installs its own clock (the player's virtual clock), so that
// scripts timing things by now see the same times on every run; without one
// the process's steady clock answers.
int64_t NowNanoseconds();
// Null restores the steady clock.
void SetNowSource(int64_t (*source)());

}  // namespace sr
