#pragma once
// What a spring flight asks of the game's presentation, each in the least
// form the flight needs: the overlay whose sequence holds the hero at the
// apex, and the targets of the tapping game with their pool. The owner of
// each fills the body; the names and calls stay.
#include <string_view>

#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// The flight's overlay: busy while its sequence flag is raised.
class SpringOverlay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SpringOverlay, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, SequenceActive) = false;
    SR_STATIC_FIELD(sr::Ref<SpringOverlay>, Instance);

    // True without an overlay.
    static bool IsIdle() { return Instance == nullptr || !Instance->SequenceActive; }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake() { Instance = sr::Ref<SpringOverlay>(this); }
    void OnDestroy() {
        if (Instance.get() == this) Instance = nullptr;
    }
};

// The pool the spring targets come from, and its two prefabs' names.
class SpringTargetPool : public System::Object {
    SR_CLASS(SpringTargetPool, System::Object);

public:
    static constexpr std::string_view PoolName = "SpringTargets";
    static constexpr std::string_view TargetPrefabName = "SpringTarget";
    static constexpr std::string_view TargetPrefabNameAlt = "SpringTargetAlt";
    // None when the pool kit lists no such pool.
    static sr::Ref<PoolKit::SpawnPool> Get();
};

}  // namespace Game
