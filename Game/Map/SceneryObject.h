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

class SceneryRoot;

// The component of every scenery prefab: it writes its moves back into
// its record and drops the record when it is deleted by hand.
class SceneryObject : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SceneryObject, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;

    SR_NONSERIALIZED_FIELD(int32_t, id) = 0;
    SR_NONSERIALIZED_FIELD(bool, removedByRoot) = false;
    SR_NONSERIALIZED_FIELD(Vector3, lastPosition);
    SR_NONSERIALIZED_FIELD(Vector3, lastRotation);
    SR_NONSERIALIZED_FIELD(Vector3, lastScale);
    SR_NONSERIALIZED_FIELD(sr::Ref<SceneryRoot>, root);

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Start();
    void Update();
    void OnDestroy();
};

}  // namespace Game
