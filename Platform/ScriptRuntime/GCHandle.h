#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Object.h"

namespace sr {

// A strong handle: a counted reference in a table, named by a 32-bit number
// (slot index in the low 24 bits, a generation in the high 8, never 0). A
// freed or stale handle names nothing.
using GCHandle = uint32_t;

// 0 for a null object.
GCHandle GCHandleNew(System::Object* object);
// Null for 0, freed and stale handles.
System::Object* GCHandleGetTarget(GCHandle handle);
// Releases the reference; freed or stale handles are ignored.
void GCHandleFree(GCHandle handle);
size_t GCHandleCount();

}  // namespace sr
