#include "Game/Map/SceneryRecord.h"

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

sr::Ref<System::String> SceneryNumber(float value) { return System::Single::ToString(value, {}, Invariant()); }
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
    return sr::Str(MapNames::VectorOpening) + SceneryNumber(x) + separator + SceneryNumber(y) + separator + SceneryNumber(z) +
           sr::Str(MapNames::VectorClosing);
}

sr::Ref<System::String> SceneryRecord::ToString() const {
    return (resourceName.get() != nullptr ? resourceName : sr::Str("")) + sr::Str(" #") + System::Int32::ToString(id) +
           sr::Str(" at ") + FormatVector(position.x, position.y, position.z) + sr::Str(" turned ") +
           FormatVector(rotation.x, rotation.y, rotation.z) + sr::Str(" scaled ") +
           FormatVector(scale.x, scale.y, scale.z);
}

}  // namespace Game
