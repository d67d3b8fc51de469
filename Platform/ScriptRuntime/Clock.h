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

// The date and time now, universal: 100-nanosecond ticks since 0001-01-01
// 00:00. DateTime.Now, UtcNow and Today read it, and so does a Random made
// without a seed. Without a source of the host's it is the system clock.
int64_t UtcNowTicks();
// Null restores the system clock.
void SetUtcNowSource(int64_t (*source)());

}  // namespace sr
