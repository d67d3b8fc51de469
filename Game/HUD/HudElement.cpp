#include "Game/HUD/HudElement.h"

#include <cctype>
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/GameSettings.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void HudElement::Toggle(const sr::Ref<OrvanEngine::GameObject>& target, bool required) {
    if (target == nullptr) return;
    target->SendMessage(sr::Str(Names::HudToggleMessage),
                        required ? OrvanEngine::SendMessageOptions::RequireReceiver
                                 : OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

int32_t HudElement::TutorialKind(int32_t stepIndex) { return TutorialSequencer::GetStepKind(stepIndex); }

void HudElement::FollowTutorialHold(int32_t stepIndex, bool& hold) {
    const int32_t kind = TutorialKind(stepIndex);
    if (kind == TutorialStepKind::Release) hold = false;
    if (kind == TutorialStepKind::Gesture) hold = true;
}

namespace {
void ReplaceAll(std::string& text, std::string_view place, const sr::Ref<System::String>& value) {
    const std::string with = value.get() == nullptr ? std::string() : value->ToUtf8();
    for (size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + with.size()))
        text.replace(at, place.size(), with);
}
}  // namespace

sr::Ref<System::String> HudElement::Fill(std::string_view format, const sr::Ref<System::String>& first,
                                         const sr::Ref<System::String>& second) {
    std::string text(format);
    ReplaceAll(text, "{0}", first);
    ReplaceAll(text, "{1}", second);
    return sr::Str(text);
}

sr::Ref<System::String> HudElement::Decimal(int64_t value) { return sr::Str(std::to_string(value)); }

bool HudElement::SavedBool(std::string_view key) {
    const sr::Ref<SaveDataEntry> entry = SaveData::FindEntry(SaveData::Entries(), sr::Str(key));
    if (entry.get() == nullptr || entry->value.get() == nullptr) return false;
    std::string text = entry->value->ToUtf8();
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
}

sr::Ref<OrvanEngine::GameObject> HudElement::FindDescendant(std::string_view name,
                                                            const sr::Ref<OrvanEngine::GameObject>& start) {
    if (start == nullptr) return nullptr;
    if (start->get_name()->ToUtf8() == name) return start;
    const sr::Ref<OrvanEngine::Transform> transform = start->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        if (auto found = FindDescendant(name, transform->GetChild(i)->get_gameObject()); found != nullptr) return found;
    return nullptr;
}

int32_t HudElement::GameSetting(Setting setting) {
    return GameSettings::Instance != nullptr ? GameSettings::GetInt(setting) : 0;
}

void HudElement::Listen(std::initializer_list<EventId> events) {
    const sr::Ref<System::Object> self(this);
    for (EventId name : events) EventBus::Listen(name, self);
}

}  // namespace Game
