#include "Game/HUD/TokenCountPrompt.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/CharacterTokenTracker.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;

void TokenCountPrompt::Build() {
    Listen({Events::UnlockPromptsHidden, Events::TokenCountShown, Events::TokenCountStarted});
    if (const ObjectRef child = FindDescendant(Names::TokenCountLabelName, rootObject); child != nullptr)
        countLabel = child->GetComponent<Panelkit::UILabel>();
}

void TokenCountPrompt::Reset() {
    TimedPrompt::Reset();
    counting = false;
}

void TokenCountPrompt::Step() {
    if ((state & kEnabled) == 0) return;
    if (counting) {
        elapsed += Time::get_deltaTime();
        if (elapsed > showTime) Hide();
    }
    RefreshCount();
}

void TokenCountPrompt::RefreshCount() {
    const int32_t required = CharacterTokenTracker::GetShownTarget();
    const int32_t remaining = required - CharacterTokenTracker::GetShownCount();
    if (remaining == shownRemaining) return;
    shownRemaining = std::clamp(remaining, 0, std::max(0, required));
    if (countLabel != nullptr) countLabel->set_text(Fill(Names::TokenCountFormat, Decimal(remaining), Decimal(required)));
}

void TokenCountPrompt::ShowCount() {
    if (CharacterTokenTracker::IsCharacter9Unlocked()) return;
    Toggle(promptObject);
    state |= kShown;
    elapsed = 0.f;
    counting = false;
    shownRemaining = -1;
    RefreshCount();
}

}  // namespace Game
