#pragma once
#include <cstdint>
#include <functional>

#include "Game/Framework/Singleton.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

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

}  // namespace Game
