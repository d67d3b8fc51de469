#pragma once
#include "Platform/Host/HostOptions.h"

// Gives the script runtime the player's clocks: "now" on the host clock (the
// virtual clock unless --real-clock), the date and time from --now advancing
// with that clock (or the system's without it), and --seed as the seed of a
// Random made without one; with --now, the game content's time server
// answers that date too. Called once the clock the run uses is chosen.
void InstallScriptClock(const host::HostOptions& options);
