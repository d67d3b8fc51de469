#pragma once
// Small components designers place in scenes: a marker that counts its
// object among the run's objects, and two that do nothing (kept where a
// scene expects a component of their kind).
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Registers its object with the run's objects as it starts.
class SplineRegistrant : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SplineRegistrant, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Start);
    void Start();
};

class EmptyBehaviour : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EmptyBehaviour, OrvanEngine::ScriptBehaviour);
};

// Answers every call and does nothing; its questions answer false.
class InertComponent : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InertComponent, OrvanEngine::ScriptBehaviour);

public:
    void Begin() {}
    void End() {}
    void Refresh() {}
    void Clear() {}
    void Apply(int32_t) {}
    bool IsReady() const { return false; }
    bool IsActive() const { return false; }
};

}  // namespace Game
