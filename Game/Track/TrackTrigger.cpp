#include "Game/Track/TrackTrigger.h"

#include <string>

#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

namespace {

std::string TriggerUtf8(const sr::Ref<System::String>& text) { return text ? text->ToUtf8() : std::string(); }

}  // namespace

sr::Ref<System::String> TrackTrigger::KindsToText(int32_t kinds) {
    std::string names;
    for (TrackTriggerKind kind : *sr::EnumGetValues<TrackTriggerKind>()) {
        const int32_t bit = static_cast<int32_t>(kind);
        if (bit != 0 && (kinds & bit) == bit) names += TriggerUtf8(sr::EnumToString(kind)) + "|";
    }
    while (!names.empty() && names.back() == '|') names.pop_back();
    if (names.empty()) names = TrackTriggerNames::KindListNone;
    return sr::Str(std::string(TrackTriggerNames::KindListOpen) + names +
                   std::string(TrackTriggerNames::KindListClose));
}

bool TrackTrigger::KindFits(int32_t a, int32_t b) {
    if ((a & b) != a) return false;
    return (a & (a - 1)) == 0;
}

sr::Ref<System::String> TrackTrigger::ToString() const {
    return sr::Str(std::string(TrackTriggerNames::TriggerLabelKind) + TriggerUtf8(KindsToText(Kind)) +
                   std::string(TrackTriggerNames::TriggerLabelValue) + TriggerUtf8(sr::EnumToString(Value)));
}

ObjectTrigger::ObjectTrigger(int32_t kind, TrackSide value, const sr::Ref<OrvanEngine::GameObject>& object)
    : TrackTrigger(kind, value), HasObject(object != nullptr), Object(object) {
    if (HasObject) Renderers = Object->GetComponentsInChildren<OrvanEngine::Renderer>();
}

bool ObjectTrigger::Check() {
    if (!HasObject) return true;
    if (Object == nullptr || !Object->get_activeInHierarchy()) return false;
    if (Renderers == nullptr) return true;
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *Renderers)
        if (renderer != nullptr && !renderer->get_enabled()) return false;
    return true;
}

sr::Ref<System::String> ObjectTrigger::ToString() const {
    const std::string label =
        Object != nullptr ? TriggerUtf8(Object->get_name()) : std::string(TrackTriggerNames::NoObjectLabel);
    return sr::Str(label + std::string(TrackTriggerNames::NodeDescriptionSeparator) +
                   TriggerUtf8(TrackTrigger::ToString()));
}

}  // namespace Game
