#include "Game/HUD/ChallengeNotice.h"

#include <algorithm>
#include <utility>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Framework/EventBus.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;

ChallengeNotice::ChallengeNotice(ObjectRef extra, ObjectRef toggleTarget, sr::Ref<TickArray> ticks,
                                 sr::Ref<OrvanEngine::AudioClip> clip, float duration)
    : ticks(std::move(ticks)),
      extra(std::move(extra)),
      toggleTarget(std::move(toggleTarget)),
      duration(duration),
      clip(std::move(clip)) {}

void ChallengeNotice::Build() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::DailyChallengeCollected>(self, EventBusPriority::Late);
    EventBus::Listen<Events::PackTokenCollected>(self, EventBusPriority::Late);
    completion = DailyChallenges::get_CompletedFlags();
}

void ChallengeNotice::SetEnabled(bool enabled) { state = WithBit(state, kEnabled, enabled); }

void ChallengeNotice::Step() {
    if ((state & kEnabled) == 0) return;
    timer += Time::get_deltaTime();
    if (timer > duration) Hide();
}

void ChallengeNotice::OnDailyChallengeCollected(int32_t) {
    completion = DailyChallenges::get_CompletedFlags();
    Show();
}

void ChallengeNotice::Show() {
    const int32_t count = ticks.get() == nullptr ? 0 : std::min(ticks->Length(), completion->Length());
    for (int32_t i = 0; i < count; ++i)
        if ((*ticks)[i] != nullptr) (*ticks)[i]->get_gameObject()->SetActive((*completion)[i]);
    Toggle(toggleTarget);
    GameAudioManager::PlaySfx(clip, false);
    state |= kShown;
    timer = 0.f;
}

void ChallengeNotice::Hide() {
    if ((state & kShown) == 0) return;
    Toggle(toggleTarget);
    state &= ~kShown;
    timer = 0.f;
    EventBus::Send<Events::ChallengeNoticeFinished>();
}

void ChallengeNotice::Reset() {
    Hide();
    timer = 0.f;
    state = 0;
}

}  // namespace Game
