#pragma once

// Gives the engine the device's facts: the texts and memory scripts read
// through SystemInfo, and the device generation the background loader
// yields to on the oldest devices. Called once at start-up.
void InstallDeviceFactsHooks();
