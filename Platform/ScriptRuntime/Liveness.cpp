#include "Platform/ScriptRuntime/Liveness.h"

#include <vector>

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/SharedStatics.h"

namespace sr {

struct LivenessState {
    const Class* filter = nullptr;
    int capacity = 1000;
    LivenessReport report = nullptr;
    void* userData = nullptr;
    LivenessWorldCallback resumeWorld = nullptr;
    std::vector<System::Object*> batch;
    std::vector<const System::Object*> marked;
    std::vector<System::Object*> pending;
};

namespace {

struct PendingVisitor final : RefVisitor {
    explicit PendingVisitor(LivenessState& s) : state(s) {}
    void Visit(System::Object* o) override {
        if (o) state.pending.push_back(o);
    }
    LivenessState& state;
};

void Flush(LivenessState& s) {
    if (s.batch.empty()) return;
    if (s.report) s.report(s.batch.data(), static_cast<int>(s.batch.size()), s.userData);
    s.batch.clear();
}

// Depth-first with an explicit stack: object graphs can be deep.
void Walk(LivenessState& s, System::Object* root) {
    if (!root) return;
    s.pending.push_back(root);
    PendingVisitor visitor(s);
    while (!s.pending.empty()) {
        System::Object* o = s.pending.back();
        s.pending.pop_back();
        if (!detail::HeapAccess::Mark(o)) continue;
        s.marked.push_back(o);
        if (!s.filter || (o->GetClass() && o->GetClass()->IsSubclassOf(s.filter))) {
            s.batch.push_back(o);
            if (static_cast<int>(s.batch.size()) >= s.capacity) Flush(s);
        }
        o->VisitReferences(visitor);
    }
}

void WalkValue(LivenessState& s, const Class* valueClass, const char* value) {
    for (int32_t offset : valueClass->ReferenceOffsets())
        Walk(s, *reinterpret_cast<System::Object* const*>(value + offset));
}

}  // namespace

LivenessState* LivenessBegin(const Class* filter, int capacity, LivenessReport report, void* userData,
                             LivenessWorldCallback stopWorld, LivenessWorldCallback resumeWorld) {
    auto* s = new LivenessState;
    s->filter = filter;
    s->capacity = capacity < 1000 ? 1000 : capacity;
    s->report = report;
    s->userData = userData;
    s->resumeWorld = resumeWorld;
    s->batch.reserve(static_cast<size_t>(s->capacity));
    if (stopWorld) stopWorld();
    return s;
}

void LivenessFromRoot(System::Object* root, LivenessState* state) {
    if (state) Walk(*state, root);
}

void LivenessFromStatics(LivenessState* state) {
    if (!state) return;
    for (Image* image : GetImages()) {
        for (const Class* c : image->Classes()) {
            for (const Field* f : c->Fields()) {
                if (!f->IsStatic() || !f->staticAddress || !f->type) continue;
                const Class* fc = f->type->GetClass();
                if (fc && fc->IsReferenceClass()) {
                    Walk(*state, *static_cast<System::Object* const*>(f->staticAddress));
                } else if (fc && f->type->TypeEnum() == ElementType::kValueType) {
                    WalkValue(*state, fc, static_cast<const char*>(f->staticAddress));
                }
            }
        }
    }
    detail::VisitSharedStatics(
        [](System::Object* object, void* user) { Walk(*static_cast<LivenessState*>(user), object); }, state);
}

void LivenessEnd(LivenessState* state) {
    if (!state) return;
    Flush(*state);
    for (const System::Object* o : state->marked) detail::HeapAccess::Unmark(o);
    LivenessWorldCallback resume = state->resumeWorld;
    delete state;
    if (resume) resume();
}

}  // namespace sr
