#pragma once
#include <cstddef>
#include <map>
#include <string>

namespace sr {

// Counts alone never free objects that hold each other (a behaviour that
// keeps a delegate to its own method, two objects naming each other). The
// cycle collection finds every live object that nothing outside the script
// objects holds, directly or through others, lets go of what their
// reference slots hold and destroys what that frees. The main thread's,
// at a safe point, as RunDeferredDestruction; returns the number of objects
// destroyed.
size_t CollectCycles();

// What the cycle collection would destroy now, by class (full name), without
// destroying anything: for telling what a long run leaves behind. The same
// thread and safe point as CollectCycles (empty otherwise); what waits for a
// safe point is destroyed first.
std::map<std::string, size_t> CycleGarbageByClass();

// The quit's release of every static field of the registered images' classes
// (their reference slots to null), so that what they hold can be collected.
void ReleaseStaticFields();

}  // namespace sr
