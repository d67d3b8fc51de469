#include "Game/Menus/Prompts/RunCountScreen.h"

#include <cstdint>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptParts.h"
#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/WWW.h"

namespace Game {

using PromptParts::StringRef;
using PromptParts::Key;
using PromptParts::ListenToSaves;
using PromptParts::StopListening;

void RunCountScreen::Start() { ListenToSaves(this); }

void RunCountScreen::OnDestroy() { StopListening(this); }

void RunCountScreen::Open() {
    OpenMenuScreen(PromptNames::RunCountScreenName);
    shown = true;
}

void RunCountScreen::TryOpen() {
    const int32_t threshold = GameSettings::GetInt(Setting::RunCountScreenRuns);
    if (threshold < 0 || PlayerStats::GetStat(0) < threshold) return;
    if (!shown) Open();
}

void RunCountScreen::SaveShown() { SaveData::SetBool(Key(SaveKeys::RunCountShownKey), shown); }

void RunCountScreen::LoadShown(const sr::Ref<SaveDataSection>& section) {
    const StringRef key = Key(SaveKeys::RunCountShownKey);
    shown = !section->HasKey(key) && Names::GameVersionText == PromptNames::RunCountSkipVersion
                ? true
                : section->GetBool(key);
}

}  // namespace Game
