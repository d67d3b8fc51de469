#pragma once
// The worked component of Platform/ScriptRuntime/PORTING.md, as written
// there. The engine's yield instruction comes with the script API; until
// then a stand-in of the same shape takes its place.
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace porting_example {

class WaitForSeconds : public System::Object {
    SR_CLASS_IN("PortingExample", WaitForSeconds, System::Object);

public:
    explicit WaitForSeconds(float s) : seconds(s) {}
    SR_FIELD(float, seconds) = 0;
};

using namespace OrvanEngine;

// --- as in PORTING.md -------------------------------------------------------
class LaneRunner : public ScriptBehaviour {
    SR_CLASS(LaneRunner, ScriptBehaviour);

public:
    SR_FIELD(float, speed) = 5.0f;            // serialized: public
    SR_FIELD(sr::Ref<Transform>, target);     // a reference to an engine object
    SR_NONSERIALIZED_FIELD(int, hits) = 0;    // public, never serialized

private:
    SR_SERIALIZE_FIELD(int, lane) = 1;        // serialized: private with SerializeField
    SR_PRIVATE_FIELD(float, distance) = 0;    // not serialized; still seen by the liveness walk

    SR_METHOD(Update);
    SR_METHOD(Start);
    SR_METHOD(OnHit);

    void Update() {
        if (target == nullptr) return;        // a destroyed Transform counts as null
        distance += speed;
    }

    sr::Coro Start() {
        co_yield nullptr;                                 // resume next frame
        co_yield sr::New<WaitForSeconds>(0.5f);           // resume half a second later
        lane = 2;
        co_return;
    }

protected:
    virtual void OnHit() { ++hits; }          // a message a subclass overrides

public:
    int Lane() const { return lane; }
    float Distance() const { return distance; }
};

class BossRunner : public LaneRunner {
    SR_CLASS(BossRunner, LaneRunner);

    SR_METHOD(OnHit);

protected:
    void OnHit() override { hits += 10; }
};
// ----------------------------------------------------------------------------

// The game's image lists its classes explicitly.
inline sr::Image* RegisterImage_PortingExample() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("PortingExample");
        i->Add<WaitForSeconds>();
        i->Add<LaneRunner>();
        i->Add<BossRunner>();
        return i;
    }();
    return image;
}

}  // namespace porting_example
