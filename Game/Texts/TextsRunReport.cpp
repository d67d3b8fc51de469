#include "Game/Texts/TextsRunReport.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Menus/PageSequence.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::RunSummary;

void TextsRunReport::Awake() {
    EventBus::Listen<Events::CharacterConfirmed>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::CharacterSelected>(sr::Ref<System::Object>(this));
}

void TextsRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TextsRunReport::Note(const char* list, const std::string& entry) {
    RunSummary::Append(sr::Str(list), sr::Str(entry));
    OrvanEngine::Debug::Log(sr::Str("TextsRunReport " + std::string(list) + " " + entry +
                                    " frame=" + std::to_string(OrvanEngine::Time::get_frameCount())));
}

void TextsRunReport::ReportCarousel() {
    const auto selection = OrvanEngine::Object::FindObjectOfType<CharacterSelection>();
    if (selection == nullptr || selection->centreName == nullptr) return;
    const auto label = selection->centreName->get_gameObject()->GetComponent<Panelkit::UILabel>();
    if (label == nullptr || label->get_text() == nullptr || label->get_text()->Length() == 0) return;
    carouselReported = true;
    RunSummary::Set(sr::Str("carousel name"), label->get_text());
}

void TextsRunReport::Update() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    if (!carouselReported) ReportCarousel();
    if (!languageReported && Localization::get_Language() != nullptr && Localization::get_StringTable() != nullptr) {
        languageReported = true;
        RunSummary::Set(sr::Str("texts language"), sr::EnumToString(Localization::get_Language()->get_LanguageBit()));
        RunSummary::Set(sr::Str("texts number"), NumberFormatter::Format(1234567));
    }
    for (const sr::Ref<PageSequence>& sequence : PageSequence::get_Instances()) {
        if (sequence == nullptr || sequence->get_name() != Names::TransitionObjectName) continue;
        const int32_t index = sequence->get_Index();
        const float alpha = sequence->get_Alpha();
        if (index != pageIndex) pageShown = false;
        pageIndex = index;
        if (!pageShown && alpha == 1.f) {
            pageShown = true;
            Note("loading pages", std::to_string(index) + " shown");
        } else if (pageShown && alpha == 0.f) {
            pageShown = false;
            Note("loading pages", std::to_string(index) + " hidden");
        }
        return;
    }
}

void TextsRunReport::OnCharacterConfirmed(int32_t contentId) {
    std::string entry = "CharacterConfirmed(" + std::to_string(contentId) + ")";
    if (EventBus::IsSending<Events::GameFlowStateSettled>())
        entry += " at GameFlowStateSettled(" +
                 std::to_string(static_cast<int32_t>(GameFlowManager::get_RequestedState())) + ")";
    Note("character events", entry);
}

void TextsRunReport::OnCharacterSelected(int32_t contentId) {
    Note("character events", "CharacterSelected(" + std::to_string(contentId) + ")");
}

}  // namespace Game
