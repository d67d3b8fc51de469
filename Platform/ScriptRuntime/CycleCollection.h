#pragma once
#include <cstddef>

namespace sr {

// Counts alone never free objects that hold each other (a behaviour that
// keeps a delegate to its own method, two objects naming each other). The
// cycle collection finds every live object that nothing outside the script
// objects holds, directly or through others, lets go of what their
// reference slots hold and destroys what that frees. The main thread's,
// at a safe point, as RunDeferredDestruction; returns the number of objects
// destroyed.
size_t CollectCycles();

// The quit's release of every static field of the registered images' classes
// (their reference slots to null), so that what they hold can be collected.
void ReleaseStaticFields();

}  // namespace sr
