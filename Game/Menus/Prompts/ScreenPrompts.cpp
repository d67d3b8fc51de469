#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptParts.h"
#include "Game/Menus/Prompts/RatePrompt.h"
#include "Game/Menus/Prompts/StatFacts.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/WWW.h"

namespace Game {

using PromptParts::StringRef;
using PromptParts::Key;
using PromptParts::StopListening;
using PromptParts::QuitGame;

sr::Ref<System::Object> OpenMenuScreen(std::string_view name) {
    if (!MenuScreenManager::get_Exists()) return nullptr;
    return MenuScreenManager::FindScreen(Key(name));
}

// The layout variant.

void MenuLayoutVariant::Start() {
    InteractionBlocker::Register(sr::Ref<System::Object>(this), 0, nullptr);
    EventBus::Listen<Events::SettingsLoaded>(sr::Ref<System::Object>(this));
}

void MenuLayoutVariant::OnDestroy() { StopListening(this); }

void MenuLayoutVariant::OnSettingsLoaded() {
    const int32_t setting = GameSettings::GetInt(Setting::MenuLayoutVariant);
    variant = setting < sr::EnumMemberCount<MenuLayoutKind>() ? setting : 0;
}

void MenuLayoutVariant::LoadState(const sr::Ref<SaveDataSection>& section) {
    adsSuppressed = false;
    if (const StringRef key = Key(SaveKeys::AdsSuppressedKey); section->HasKey(key)) adsSuppressed = section->GetBool(key);
}

// The first-time screen.

// The run-count screen.

// The switched screens.

// The update notice.

// The buttons.

bool OpenScreenButton::Open() {
    OpenMenuScreen(PromptNames::ButtonTargetScreenName);
    return true;
}

void LayoutVariantScreen::ApplyVariant() {
    const bool alternative = variant != nullptr && variant->get_Variant() == 1;
    if (variantAObjects != nullptr)
        for (const sr::Ref<OrvanEngine::GameObject>& object : *variantAObjects)
            if (object != nullptr) object->SetActive(alternative);
    if (variantBObject != nullptr) variantBObject->SetActive(!alternative);
}

bool LayoutVariantScreen::OpenIfIdle() {
    if (MenuScreenManager::get_IsScreenOpen()) return false;
    OpenMenuScreen(PromptNames::VariantScreenName);
    return true;
}

void QuitButtons::OpenQuitScreen() { OpenMenuScreen(PromptNames::QuitConfirmScreenName); }
void QuitButtons::Quit() { QuitGame(); }

bool RatePromptButtons::OpenRatePrompt() {
    OpenMenuScreen(PromptNames::RatePromptScreenName);
    return true;
}

void RatePromptButtons::Awake() {
    PopupCallbacks::Register(get_gameObject(), PromptNames::OpenRatePromptCall, [this] { return OpenRatePrompt(); });
    PopupCallbacks::Register(get_gameObject(), PromptNames::RatePromptDueCall, &RatePromptButtons::RatePromptDue);
}

void RatePromptButtons::OnDestroy() { PopupCallbacks::Unregister(get_gameObject()); }

bool RatePromptButtons::RatePromptDue() {
    const sr::Ref<RatePrompt> prompt = RatePrompt::get_Instance();
    return prompt != nullptr && prompt->get_KeepAsking();
}

void RatePromptButtons::AnswerDecline() { RatePrompt::get_Instance()->Decline(); }
void RatePromptButtons::AnswerLater() { RatePrompt::get_Instance()->Later(); }
void RatePromptButtons::AnswerRate() { RatePrompt::get_Instance()->Rate(); }

}  // namespace Game
