#include "Game/Menus/Prompts/RemoteStopScreen.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptParts.h"
#include "Game/Menus/Prompts/ScreenPrompts.h"

namespace Game {

using PromptParts::Key;
using PromptParts::QuitGame;

void RemoteStopScreen::Awake() {
    if (configSection.get() == nullptr || configSection->Length() == 0) configSection = Key(PromptNames::RemoteStopConfigSection);
    if (configKey.get() == nullptr || configKey->Length() == 0) configKey = Key(PromptNames::EnabledConfigKey);
}

void RemoteStopScreen::Start() {
    EventBus::Listen<Events::BeforeStateFlush>(sr::Ref<System::Object>(this));
}

void RemoteStopScreen::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RemoteStopScreen::OnBeforeStateFlush() {
    switchValue = GameConfig::GetBool(switchValue, configSection, configKey);
    if (switchValue) Open();
}

void RemoteStopScreen::Open() { OpenMenuScreen(PromptNames::RemoteStopScreenName); }

void RemoteStopScreen::Quit() { QuitGame(); }

}  // namespace Game
