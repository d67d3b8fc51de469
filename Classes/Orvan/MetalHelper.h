#pragma once

// The Metal probe of the rendering-interface choice. The framework is looked
// up by name; a missing framework or device means "not available", never an
// error.

// True when the framework loaded and made a device; both are kept. A failed
// probe leaves both null.
bool ProbeMetal();
// The framework bundle and the device of the last successful probe, or null.
void* AppGetMetalFrameworkBundle();
void* AppGetMetalDevice();
