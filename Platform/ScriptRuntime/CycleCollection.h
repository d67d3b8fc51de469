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

// The same collection spread over the main thread's safe points, so that no
// frame carries all of it: Begin lists the objects live now (those that
// can hold a reference: what cannot is on no cycle, and goes by its count
// with what holds it), and each step reads a bounded slice of them
// (`budget` listed objects; 0 for the default, at
// least kMinCycleSlice and enough to finish in kCycleSlices steps). The
// step that reads the last one judges again, on the counts and links as
// they are then, each object the readings found held by nothing outside,
// and destroys what is garbage; cycles that form while it runs are left to
// the next collection. Begin does nothing while one runs (false), and
// CollectCycles ends a running one (it sees all that one would). A step
// off the main thread, inside a ScriptScope or while another thread holds
// one reads nothing.
enum class SlicedCycleCollection { kIdle, kRunning, kFinished };
constexpr size_t kMinCycleSlice = 2048;
constexpr size_t kCycleSlices = 30;
bool BeginSlicedCycleCollection();
SlicedCycleCollection StepSlicedCycleCollection(size_t budget = 0, size_t* destroyed = nullptr);
bool SlicedCycleCollectionRunning();

// What the cycle collection would destroy now, by class (full name), without
// destroying anything: for telling what a long run leaves behind. The same
// thread and safe point as CollectCycles (empty otherwise); what waits for a
// safe point is destroyed first.
std::map<std::string, size_t> CycleGarbageByClass();

// The quit's release of every static field of the registered images' classes
// (their reference slots to null), so that what they hold can be collected.
void ReleaseStaticFields();

}  // namespace sr
