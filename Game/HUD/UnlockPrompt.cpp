#include "Game/HUD/UnlockPrompt.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;

void UnlockPrompt::Build() { Listen({Events::UnlockPromptsHidden, Events::UnlockPromptShown}); }

void UnlockPrompt::Step() {
    if ((state & kEnabled) == 0) return;
    elapsed += Time::get_deltaTime();
    if (elapsed > showTime) Hide();
}

void UnlockPrompt::SetChildActive(int32_t index, bool active) {
    if (const ObjectRef child = FindDescendant(kChildNames[index], rootObject); child != nullptr)
        Panelkit::PanelkitTools::SetActive(child, active);
}

void UnlockPrompt::ShowVariantA() {
    SetChildActive(0, true);
    SetChildActive(1, true);
    SetChildActive(2, false);
    SetChildActive(3, false);
    childA = FindDescendant(kChildNames[4], rootObject);
    childB = FindDescendant(kChildNames[5], rootObject);
    if (childA != nullptr) childA->SetActive(false);
    if (childB != nullptr) childB->SetActive(false);
    Show();
}

void UnlockPrompt::ShowVariantB() {
    SetChildActive(0, false);
    SetChildActive(1, false);
    SetChildActive(2, true);
    SetChildActive(3, true);
    const bool unlocked = CharacterSelection::IsCharacterUnlocked(CharacterSelection::kSpecialCharacter);
    childA = FindDescendant(kChildNames[4], rootObject);
    childB = FindDescendant(kChildNames[5], rootObject);
    if (childA != nullptr) childA->SetActive(!unlocked);
    if (childB != nullptr) childB->SetActive(unlocked);
    Show();
}

}  // namespace Game
