#pragma once
#include <cstdint>
#include <functional>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class MapPath;
class SceneryRoot;
class SceneryObject;

// Where one scenery object of a stage stands: the resource of its prefab,
// its local position, its local Euler angles and its local scale under the
// stage's scenery container.
class SceneryRecord : public System::Object {
    SR_CLASS(SceneryRecord, System::Object);

public:
    using Vector3 = OrvanEngine::Vector3;
    using StringRef = sr::Ref<System::String>;
    using EntryList = System::Collections::Generic::List<sr::Ref<ConfigEntry>>;

    SceneryRecord() = default;
    SceneryRecord(StringRef resource, Vector3 position, Vector3 rotation, Vector3 scale)
        : resourceName(std::move(resource)), position(position), rotation(rotation), scale(scale) {}
    static sr::Ref<SceneryRecord> FromTransform(const StringRef& resource, const sr::Ref<OrvanEngine::Transform>& transform);

    SR_NONSERIALIZED_FIELD(int32_t, id) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, resourceName);
    SR_NONSERIALIZED_FIELD(Vector3, position);
    SR_NONSERIALIZED_FIELD(Vector3, rotation);
    SR_NONSERIALIZED_FIELD(Vector3, scale);

    // The keys matched exactly; others passed over; missing ones leave zero.
    static sr::Ref<SceneryRecord> FromEntries(const ConfigParser::Entries& entries);
    sr::Ref<EntryList> ToEntries() const;
    // "(x, y, z)": the part after the first "(" and before the next ")",
    // split at ","; fewer than three parts raise IndexOutOfRangeException,
    // a number that does not read FormatException.
    static Vector3 ParseVector(const StringRef& text);
    static StringRef FormatVector(float x, float y, float z);
    sr::Ref<System::String> ToString() const override;
};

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

// Builds stages' scenery sets from their configuration and prints the
// current one back as configuration.
class SceneryManager : public Singleton<SceneryManager> {
    SR_CLASS(SceneryManager, Singleton<SceneryManager>);

public:
    using IdList = System::Collections::Generic::List<int32_t>;

    SR_FIELD(sr::Ref<IdList>, pendingRemovals);

    void Construct() override;
    // One record for every section named "scenery"; none are built yet.
    static sr::Ref<ScenerySet> BuildSet(const ConfigParser::Sections& sections, const sr::Ref<MapPath>& path);
    static sr::Ref<System::String> ExportText();
    void MarkForRemoval(int32_t id) { pendingRemovals->Add(id); }

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake() override;
    void Start();
};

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
};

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
