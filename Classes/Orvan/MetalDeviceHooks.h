#pragma once

// What the Metal device leaves to the application layer: the main display's
// rendering, Metal device and queue, the drawable per frame and the present;
// and the display surfaces' Metal functions answered by the device's own
// records and frame functions.

// Registers the Metal device creator and installs the shell's services for
// it (once, with the other devices).
void InstallMetalDevice();
// Makes the device's frame functions the display surfaces' Metal services;
// runs when the interface choice selects Metal, before any surface exists.
void InstallMetalDeviceServices();
// At exit on Metal: prints how many draws the layer recorded,
// how many failed its checks (with the first few reasons) and how many CPU
// writes landed in buffer ranges a command buffer in flight still read.
void ReportMetalDraws();
