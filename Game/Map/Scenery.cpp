#include "Game/Map/Scenery.h"

#include "Game/Map/MapNames.h"
#include "Game/Map/MapPath.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Resources.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

const System::Globalization::CultureInfo* Invariant() {
    static const sr::Ref<System::Globalization::CultureInfo> culture =
        System::Globalization::CultureInfo::get_InvariantCulture();
    return culture.get();
}

sr::Ref<System::String> Number(float value) { return System::Single::ToString(value, {}, Invariant()); }

bool Is(const sr::Ref<ConfigEntry>& entry, std::string_view key) {
    return entry->key.get() != nullptr && entry->key->View() == sr::Str(key)->View();
}

}  // namespace

sr::Ref<SceneryRecord> SceneryRecord::FromTransform(const StringRef& resource,
                                                    const sr::Ref<OrvanEngine::Transform>& transform) {
    return sr::New<SceneryRecord>(resource, transform->get_localPosition(), transform->get_localEulerAngles(),
                                  transform->get_localScale());
}

sr::Ref<SceneryRecord> SceneryRecord::FromEntries(const ConfigParser::Entries& entries) {
    auto record = sr::New<SceneryRecord>();
    if (entries.get() == nullptr) return record;
    for (const sr::Ref<ConfigEntry>& entry : *entries) {
        if (Is(entry, MapNames::SceneryNameKey)) record->resourceName = entry->value;
        else if (Is(entry, MapNames::SceneryPositionKey)) record->position = ParseVector(entry->value);
        else if (Is(entry, MapNames::SceneryRotationKey)) record->rotation = ParseVector(entry->value);
        else if (Is(entry, MapNames::SceneryScaleKey)) record->scale = ParseVector(entry->value);
    }
    return record;
}

sr::Ref<SceneryRecord::EntryList> SceneryRecord::ToEntries() const {
    auto entries = EntryList::New();
    const auto add = [&](std::string_view key, const StringRef& value) {
        entries->Add(sr::New<ConfigEntry>(sr::Str(key), value));
    };
    add(MapNames::SceneryNameKey, resourceName.get() != nullptr ? resourceName : sr::Str(""));
    add(MapNames::SceneryPositionKey, FormatVector(position.x, position.y, position.z));
    add(MapNames::SceneryRotationKey, FormatVector(rotation.x, rotation.y, rotation.z));
    add(MapNames::SceneryScaleKey, FormatVector(scale.x, scale.y, scale.z));
    return entries;
}

Vector3 SceneryRecord::ParseVector(const StringRef& text) {
    const std::u16string_view all = text->View();
    const size_t open = all.find(u'(');
    const size_t from = open == std::u16string_view::npos ? 0 : open + 1;
    const size_t close = all.find(u')', from);
    const std::u16string_view inner = all.substr(from, close == std::u16string_view::npos ? all.npos : close - from);
    const auto parts = System::String::New(inner)->Split(u',');
    if (parts->Length() < 3) throw sr::Error<System::IndexOutOfRangeException>();
    float v[3];
    for (int32_t i = 0; i < 3; ++i) v[i] = System::Single::Parse((*parts)[i].get(), System::kFloatStyle, Invariant());
    return Vector3(v[0], v[1], v[2]);
}

sr::Ref<System::String> SceneryRecord::FormatVector(float x, float y, float z) {
    const StringRef separator = sr::Str(MapNames::VectorSeparator);
    return sr::Str(MapNames::VectorOpening) + Number(x) + separator + Number(y) + separator + Number(z) +
           sr::Str(MapNames::VectorClosing);
}

sr::Ref<System::String> SceneryRecord::ToString() const {
    return (resourceName.get() != nullptr ? resourceName : sr::Str("")) + sr::Str(" #") + System::Int32::ToString(id) +
           sr::Str(" at ") + FormatVector(position.x, position.y, position.z) + sr::Str(" turned ") +
           FormatVector(rotation.x, rotation.y, rotation.z) + sr::Str(" scaled ") +
           FormatVector(scale.x, scale.y, scale.z);
}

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

void SceneryManager::Construct() {
    Singleton<SceneryManager>::Construct();
    pendingRemovals = IdList::New();
}

void SceneryManager::Awake() {
    if (get_Instance() == nullptr) Singleton<SceneryManager>::Awake();
}

void SceneryManager::Start() {
    if (get_Instance() == nullptr) Singleton<SceneryManager>::Awake();
    if (pendingRemovals.get() == nullptr || pendingRemovals->Count() == 0 || ScenerySet::Current.get() == nullptr) return;
    for (int32_t id : *pendingRemovals) ScenerySet::Current->Remove(id);
    if (ScenerySet::Current->root != nullptr) ScenerySet::Current->root->Refresh();
}

sr::Ref<ScenerySet> SceneryManager::BuildSet(const ConfigParser::Sections& sections, const sr::Ref<MapPath>& path) {
    const sr::Ref<ScenerySet> set = ScenerySet::Create(path);
    if (sections.get() == nullptr) return set;
    const sr::Ref<System::String> name = sr::Str(MapNames::ScenerySection);
    for (const sr::Ref<ConfigSection>& section : *sections)
        if (section->name.get() != nullptr && section->name->View() == name->View())
            set->Add(SceneryRecord::FromEntries(section->entries), false);
    return set;
}

sr::Ref<System::String> SceneryManager::ExportText() {
    const sr::Ref<ScenerySet>& set = ScenerySet::Current;
    if (set.get() == nullptr) return ConfigParser::ToText(nullptr);
    const auto records = set->Records();
    auto sections = sr::Array<sr::Ref<ConfigSection>>::New(records->Count());
    for (int32_t i = 0; i < records->Count(); ++i)
        (*sections)[i] = sr::New<ConfigSection>(sr::Str(MapNames::ScenerySection), (*records)[i]->ToEntries()->ToArray());
    return ConfigParser::ToText(sections);
}

void SceneryRoot::ClearObjects() {
    if (container == nullptr) return;
    const auto objects = container->GetComponentsInChildren<SceneryObject>(true);
    for (const sr::Ref<SceneryObject>& object : *objects) {
        if (object->removedByRoot) continue;
        object->removedByRoot = true;
        OrvanEngine::Object::DestroyImmediate(object->get_gameObject());
    }
}

sr::Ref<OrvanEngine::GameObject> SceneryRoot::LoadFromResources(const sr::Ref<System::String>& path) {
    return sr::Ref<OrvanEngine::GameObject>(dynamic_cast<OrvanEngine::GameObject*>(
        OrvanEngine::Resources::Load(path, sr::GetSystemType<OrvanEngine::GameObject>()).get()));
}

void SceneryRoot::Rebuild() {
    if (set.get() == nullptr) return;
    for (const sr::Ref<SceneryRecord>& record : *set->Records()) {
        const sr::Ref<OrvanEngine::GameObject> loaded = loadPrefab(record->resourceName);
        if (loaded == nullptr) {
            set->Remove(record->id);
            continue;
        }
        const auto instance = OrvanEngine::Object::Instantiate(loaded);
        instance->set_name(loaded->get_name() + System::Int32::ToString(record->id));
        const sr::Ref<OrvanEngine::Transform> placed = instance->get_transform();
        if (container != nullptr) placed->set_parent(container->get_transform());
        placed->set_localPosition(record->position);
        // As they were captured: local angles, under the container's turn.
        placed->set_localEulerAngles(record->rotation);
        placed->set_localScale(record->scale);
        const sr::Ref<SceneryObject> object = instance->GetComponent<SceneryObject>();
        object->root = sr::Ref<SceneryRoot>(this);
        object->id = record->id;
    }
}

void SceneryObject::Start() {
    if (!OrvanEngine::Application::get_isPlaying()) return;
    const auto renderer = GetComponentInChildren<OrvanEngine::Renderer>();
    if (renderer != nullptr)
        renderer->get_material()->SetFloat(sr::Str(MapNames::SceneryPhaseProperty), OrvanEngine::Random::Range(0.f, 360.f));
}

void SceneryObject::Update() {
    if (root == nullptr || root->set.get() == nullptr) return;
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    const Vector3 position = self->get_localPosition(), rotation = self->get_localEulerAngles(),
                  scale = self->get_localScale();
    if (position == lastPosition && rotation == lastRotation && scale == lastScale) return;
    lastPosition = position;
    lastRotation = rotation;
    lastScale = scale;
    root->set->UpdateTransform(id, position, rotation, scale);
}

void SceneryObject::OnDestroy() {
    if (removedByRoot || root == nullptr || root->set.get() == nullptr) return;
    root->set->Remove(id);
}

}  // namespace Game
