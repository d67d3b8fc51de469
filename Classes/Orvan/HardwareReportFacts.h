#pragma once

// Gives the player's hardware report the device's facts and takes its
// address and key from the environment ("ORVAN_HWSTATS_URL",
// "ORVAN_HWSTATS_KEY"); unset, no report is made.
void InstallHardwareReportFacts();
