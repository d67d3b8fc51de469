#include "Game/Map/ScenerySet.h"

#include "Game/Map/MapNames.h"
#include "Game/Map/MapPath.h"
#include "Game/Map/SceneryObject.h"
#include "Game/Map/SceneryRoot.h"
#include "Game/Map/SceneryRecord.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Resources.h"

namespace Game {

using OrvanEngine::Vector3;

sr::Ref<ScenerySet> ScenerySet::Create(const sr::Ref<MapPath>& path) {
    auto set = sr::New<ScenerySet>();
    set->records = RecordTable::New();
    set->root = path->GetComponent<SceneryRoot>();
    set->root->set = set;
    Current = set;
    return set;
}

void ScenerySet::Add(const sr::Ref<SceneryRecord>& record, bool rebuild) {
    record->id = ++lastId;
    records->Set(record->id, record);
    if (rebuild) root->Refresh();
}

sr::Ref<ScenerySet::RecordList> ScenerySet::Records() const {
    auto list = RecordList::New();
    for (const auto& pair : *records) list->Add(pair.Value);
    return list;
}

void ScenerySet::UpdateTransform(int32_t id, Vector3 position, Vector3 rotation, Vector3 scale) {
    const sr::Ref<SceneryRecord>& record = (*records)[id];
    record->position = position;
    record->rotation = rotation;
    record->scale = scale;
}

void ScenerySet::AdoptCopy(const sr::Ref<SceneryObject>& object) {
    const sr::Ref<SceneryRecord>& source = (*records)[object->id];
    const auto copy = SceneryRecord::FromTransform(source->resourceName, object->get_transform());
    Add(copy, false);
    const std::u16string_view resource = source->resourceName->View();
    const size_t slash = resource.rfind(u'/');
    const std::u16string_view leaf = slash == resource.npos ? resource : resource.substr(slash + 1);
    object->get_gameObject()->set_name(System::String::New(leaf) + System::Int32::ToString(copy->id));
    object->id = copy->id;
}

void ScenerySet::ClearAll() {
    records->Clear();
    root->Refresh();
}

}  // namespace Game
