#pragma once
#include <cstdint>
#include <functional>

#include "Game/Framework/Singleton.h"
#include "Game/Map/SceneryRecord.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class ScenerySet;

// The component on a stage's path object that owns the container of its
// scenery objects and the stage's set.
class SceneryRoot : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SceneryRoot, OrvanEngine::ScriptBehaviour);

public:
    using PrefabLoader = std::function<sr::Ref<OrvanEngine::GameObject>(const sr::Ref<System::String>&)>;
    // Where a record's prefab comes from: the resources, by its path.
    static sr::Ref<OrvanEngine::GameObject> LoadFromResources(const sr::Ref<System::String>& path);
    static inline PrefabLoader loadPrefab = &SceneryRoot::LoadFromResources;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, container);
    SR_NONSERIALIZED_FIELD(sr::Ref<ScenerySet>, set);

    // Destroys the objects it made; their records stay.
    void ClearObjects();
    // An object for every record whose resource loads; the others are
    // dropped from the set.
    void Rebuild();
    void Refresh() {
        ClearObjects();
        Rebuild();
    }

protected:
    SR_METHOD(OnDestroy);
    // The root that goes lets go of its set, which holds it back: the
    // stage that keeps the set lets go of both.
    void OnDestroy() { set = nullptr; }
};

}  // namespace Game
