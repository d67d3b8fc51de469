#include "Game/Menus/Prompts/ConfigGatedScreen.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Menus/Prompts/PromptParts.h"
#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Save/SaveData.h"

namespace Game {

using PromptParts::ListenToSaves;
using PromptParts::StopListening;

void ConfigGatedScreen::Start() {
    EventBus::Listen<Events::BeforeStateFlush>(sr::Ref<System::Object>(this));
    ListenToSaves(this);
}

void ConfigGatedScreen::OnDestroy() { StopListening(this); }

void ConfigGatedScreen::OnBeforeStateFlush() {
    if (!GameConfig::get_IsLoaded()) return;
    switchValue = GameConfig::GetBool(false, configSection, configKey);
    if (shown || !switchValue) return;
    OpenMenuScreen(screenName.get() != nullptr ? screenName->ToUtf8() : std::string());
    shown = true;
}

void ConfigGatedScreen::OnSaveRequested() { SaveData::SetBool(saveKey, switchValue); }

void ConfigGatedScreen::LoadState(const sr::Ref<SaveDataSection>& section) { shown = section->GetBool(saveKey); }

}  // namespace Game
