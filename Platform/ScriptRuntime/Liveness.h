#pragma once
#include <cstddef>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Heap.h"

namespace sr {

// The reachability walk of the unload pass: every script object reachable
// from the given roots whose class is the filter class or derives from it is
// reported, once, in batches. All calls are synchronous on the calling
// thread; the world is stopped through the caller's callbacks from Begin to
// End.
struct LivenessState;
using LivenessReport = void (*)(System::Object** objects, int count, void* userData);
using LivenessWorldCallback = void (*)();

// A capacity below 1000 is raised to 1000; a null filter reports everything.
LivenessState* LivenessBegin(const Class* filter, int capacity, LivenessReport report, void* userData,
                             LivenessWorldCallback stopWorld, LivenessWorldCallback resumeWorld);
void LivenessFromRoot(System::Object* root, LivenessState* state);
// From every static field of the registered images' classes.
void LivenessFromStatics(LivenessState* state);
// Reports what remains, clears the marks and frees the state.
void LivenessEnd(LivenessState* state);

// The references one object holds, as the walk sees them: an object whose
// C++ type keeps the default VisitReferences is read through its class's
// slot offsets directly, the same references in the same order.
template<class F>
void ForEachReference(const System::Object* object, F&& visit) {
    if (detail::HeapAccess::Bits(object) & detail::kGCPlainSlots) {
        const Class* klass = object->GetClass();
        if (!klass) return;
        const char* base = reinterpret_cast<const char*>(object);
        for (int32_t offset : klass->ReferenceOffsets())
            if (auto* o = *reinterpret_cast<System::Object* const*>(base + offset)) visit(o);
        return;
    }
    struct Visitor final : RefVisitor {
        F& f;
        explicit Visitor(F& fn) : f(fn) {}
        void Visit(System::Object* o) override { f(o); }
    } visitor(visit);
    object->VisitReferences(visitor);
}

}  // namespace sr
