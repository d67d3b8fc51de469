#pragma once
// The game objects that belong to a run: track objects and components
// register themselves when they wake; the hero's tracking gathers them
// under its run root, and also gathers the hand-placed ones by tag.
#include <cstdint>

#include "Platform/ScriptRuntime/HashSet.h"
#include "Platform/ScriptRuntime/IEnumerator.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

class RunObjectRegistry : public System::Object {
    SR_CLASS(RunObjectRegistry, System::Object);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ObjectSet = System::Collections::Generic::HashSet<GameObjectRef>;

    static void Register(const GameObjectRef& gameObject);
    static bool IsDirty() { return dirty; }
    // Clears the dirty flag and returns the live set itself.
    static sr::Ref<ObjectSet> TakeRegistered();
    // A lazy walk over the scene's game objects that are registered or
    // carry the run-object tag; the dirty flag clears when it ends.
    static sr::Ref<System::Object> EnumerateRunObjects();
    static sr::Ref<sr::Array<GameObjectRef>> FindTaggedObjects();

    static ObjectSet& Registered();
    SR_STATIC_FIELD(sr::Ref<ObjectSet>, registered);  // made at first use
    SR_STATIC_FIELD(bool, dirty) = false;
};

// One walk of EnumerateRunObjects; it cannot be reset.
class RunObjectEnumerator : public System::Object, public System::Collections::IEnumerator {
    SR_CLASS(RunObjectEnumerator, System::Object);
    SR_IMPLEMENTS(System::Collections::IEnumerator);

public:
    bool MoveNext() override;
    sr::Ref<System::Object> get_Current() override { return current; }
    void Reset() override;
    SR_METHOD(MoveNext);
    SR_METHOD(get_Current);
    SR_METHOD(Reset);

private:
    SR_PRIVATE_FIELD(sr::Ref<sr::Array<RunObjectRegistry::GameObjectRef>>, objects);
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::GameObject>, current);
    SR_PRIVATE_FIELD(int32_t, position) = 0;
    SR_PRIVATE_FIELD(bool, finished) = false;
};

}  // namespace Game
