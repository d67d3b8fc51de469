#pragma once

// Gives the engine the device's facts: the texts and memory scripts read
// through SystemInfo, the device generation the background loader yields
// to on the oldest devices, and the screen density the screen manager
// answers. Called once at start-up.
void InstallDeviceFactsHooks();
