#include "Game/Menus/Prompts/FirstTimeScreen.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptParts.h"
#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"

namespace Game {

using PromptParts::Key;
using PromptParts::ListenToSaves;
using PromptParts::StopListening;

void FirstTimeScreen::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::BeforeStateFlush>(self);
    ListenToSaves(this);
}

void FirstTimeScreen::OnDestroy() { StopListening(this); }

bool FirstTimeScreen::Open() {
    OpenMenuScreen(PromptNames::FirstTimeScreenName);
    shown = true;
    return true;
}

void FirstTimeScreen::CheckShow() {
    if (!shown && showEnabled) Open();
}

sr::Ref<System::Object> FirstTimeScreen::GetConfigEntry() {
    return GameConfig::FindEntry(Key(PromptNames::ConfigMainSection), Key(PromptNames::FirstTimeConfigKey));
}

void FirstTimeScreen::OnSaveRequested() { SaveData::SetBool(Key(SaveKeys::FirstTimeShownKey), shown); }

void FirstTimeScreen::LoadState(const sr::Ref<SaveDataSection>& section) {
    shown = section->GetBool(Key(SaveKeys::FirstTimeShownKey));
}

}  // namespace Game
