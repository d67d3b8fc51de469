#pragma once
#include <cstdint>

#include "Game/AfterRun/PostRunSequences.h"
#include "Game/Framework/StepSequence.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// The leaderboard badge: one object when the leaderboard can be reached,
// another when it cannot.
class LeaderboardBadgeSequence : public StepSequence {
    SR_CLASS(LeaderboardBadgeSequence, StepSequence);

public:
    static constexpr int32_t kLeaderboardFeature = 1;
    static constexpr int32_t kSocialFeature = 7;

    SR_STATIC_FIELD(ClipRef, clip);
    SR_NONSERIALIZED_FIELD(GameObjectRef, availableObject);
    SR_NONSERIALIZED_FIELD(GameObjectRef, unavailableObject);
    SR_NONSERIALIZED_FIELD(bool, availableShown) = false;
    SR_NONSERIALIZED_FIELD(bool, unavailableShown) = false;

    void Begin() override;
    void Present() override;
    void Reset() override;
    // Feature 1 free; else not with feature 7 blocked; else the local
    // player signed in.
    static bool IsLeaderboardAvailable();

private:
    bool FindObjects(float dt);
    bool Show(float dt);
};

}  // namespace Game
