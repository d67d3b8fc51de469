#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// A notice with one tick a daily challenge, lit for the completed ones,
// shown for `duration` when a challenge is completed; a pack token hides
// it. Its going goes out on the bus (ChallengeNoticeFinished).
class ChallengeNotice : public HudElement {
    SR_CLASS(ChallengeNotice, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using TickArray = sr::Array<sr::Ref<Panelkit::UITexture>>;
    static constexpr int32_t kEnabled = 1;
    static constexpr int32_t kShown = 2;

    ChallengeNotice() = default;
    ChallengeNotice(ObjectRef extra, ObjectRef toggleTarget, sr::Ref<TickArray> ticks,
                    sr::Ref<OrvanEngine::AudioClip> clip, float duration);

    void Build() override;
    void Step() override;
    void SetEnabled(bool enabled) override;
    void ResetForRun() override { Reset(); }
    void Reset();
    void Show();
    void Hide();
    int32_t get_State() const { return state; }

private:
    SR_METHOD(OnDailyChallengeCollected);
    SR_METHOD(OnPackTokenCollected);
    void OnDailyChallengeCollected(int32_t);
    void OnPackTokenCollected() { Hide(); }

    SR_NONSERIALIZED_FIELD(sr::Ref<TickArray>, ticks);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<bool>>, completion);
    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(ObjectRef, extra);
    SR_NONSERIALIZED_FIELD(ObjectRef, toggleTarget);
    SR_NONSERIALIZED_FIELD(float, duration) = 3.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioClip>, clip);
    SR_NONSERIALIZED_FIELD(float, timer) = 0.f;
};

}  // namespace Game
