#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace srtest {

// Runs safe points until nothing more is destroyed.
inline size_t Collect() {
    size_t total = 0;
    for (size_t n; (n = sr::RunDeferredDestruction()) != 0;) total += n;
    return total;
}

// A class that counts its destructions.
class Tracked : public System::Object {
    SR_CLASS_IN("SrTests", Tracked, System::Object);

public:
    static inline int destroyed = 0;
    ~Tracked() override { ++destroyed; }
    SR_FIELD(sr::Ref<System::Object>, next);
};

inline sr::Image* SupportImage() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("SrTests");
        i->Add<Tracked>();
        return i;
    }();
    return image;
}

}  // namespace srtest
