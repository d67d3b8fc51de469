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


class MapPath;
class SceneryObject;
class SceneryRoot;

// The scenery of one placed stage: its records under running ids that are
// never given twice, tied to the scenery root on the stage's path object.
class ScenerySet : public System::Object {
    SR_CLASS(ScenerySet, System::Object);

public:
    using RecordTable = System::Collections::Generic::Dictionary<int32_t, sr::Ref<SceneryRecord>>;
    using RecordList = System::Collections::Generic::List<sr::Ref<SceneryRecord>>;
    using Vector3 = OrvanEngine::Vector3;

    // The set of the path's scenery root (NullReferenceException without
    // one); it becomes the current set.
    static sr::Ref<ScenerySet> Create(const sr::Ref<MapPath>& path);

    SR_NONSERIALIZED_FIELD(int32_t, lastId) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<RecordTable>, records);
    SR_NONSERIALIZED_FIELD(sr::Ref<SceneryRoot>, root);
    // The set made last.
    SR_STATIC_FIELD(sr::Ref<ScenerySet>, Current);

    void Add(const sr::Ref<SceneryRecord>& record, bool rebuild);
    void Remove(int32_t id) { records->Remove(id); }
    sr::Ref<RecordList> Records() const;
    // KeyNotFoundException for an id without a record.
    void UpdateTransform(int32_t id, Vector3 position, Vector3 rotation, Vector3 scale);
    // A copied object's own record, from its source's resource and its pose.
    void AdoptCopy(const sr::Ref<SceneryObject>& object);
    void ClearAll();
};

}  // namespace Game
