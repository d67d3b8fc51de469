#include "Game/Online/ContentPacks/CharacterTokenTracker.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

// The token screen, in a mode the screen reads (0 ask, 1 granted): the
// screen's answer.
bool OpenTokenScreen(int32_t) {
    return MenuScreenManager::get_Exists() &&
           MenuScreenManager::FindScreen(sr::Str(Names::CharacterTokenScreen)) != nullptr;
}

}  // namespace

void CharacterTokenTracker::Awake() {
    TokenCount = 0;
    Granted = false;
    SecondFlag = false;
    Instance = sr::Ref<CharacterTokenTracker>(this);
    Pool = GetComponent<PoolKit::SpawnPool>();
}

void CharacterTokenTracker::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::SaveRequested>(self);
}

void CharacterTokenTracker::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

bool CharacterTokenTracker::IsCharacter9Unlocked() { return CharacterSelection::IsCharacterUnlocked(kCharacter); }

bool CharacterTokenTracker::RequestCharacter9() { return IsCharacter9Unlocked() || OpenTokenScreen(0); }

void CharacterTokenTracker::AddToken() {
    if (Instance != nullptr) ++Instance->TokenCount;
}

void CharacterTokenTracker::CheckGrant() {
    if (Instance != nullptr && Instance->TokenCount >= kTokensNeeded && !Instance->Granted) Instance->Grant();
}

void CharacterTokenTracker::Grant() {
    Granted = true;
    PurchaseFlow::Buy(sr::Str(Names::CharacterTokenItemId), 1, 16, 1, sr::Str(Names::CharacterTokenSource), 0);
    if (const auto selection = CharacterSelection::get_Instance(); selection != nullptr)
        selection->SelectCharacter(kCharacter);
    SaveData::Save(0);
    OpenTokenScreen(1);
}

void CharacterTokenTracker::Save() {
    SaveData::SetInt(sr::Str(SaveKeys::CharacterTokenCountKey), TokenCount);
    SaveData::SetBool(sr::Str(SaveKeys::CharacterTokenGrantedKey), Granted);
    SaveData::SetBool(sr::Str(SaveKeys::CharacterTokenSecondKey), SecondFlag);
}

void CharacterTokenTracker::Load(const sr::Ref<SaveDataSection>& root) {
    TokenCount = std::max(0, root->GetInt(sr::Str(SaveKeys::CharacterTokenCountKey)));
    Granted = root->GetBool(sr::Str(SaveKeys::CharacterTokenGrantedKey));
    SecondFlag = root->GetBool(sr::Str(SaveKeys::CharacterTokenSecondKey));
}

}  // namespace Game
