#pragma once
#include <cstdint>

#include "Game/Texts/LocalizedLabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Bus binding: DeferredFlagParsed (a true flag counts statistic 94 and asks
// for its one-time award).
class ShareScoreButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ShareScoreButton, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    // Offline: the shortcut screen's page 21 instead.
    void ShareScore();
    // No score yet: the invitation text instead.
    void ShareScoreOrInvite();
    // The control's FriendRowLink names the row whose label names the friend.
    void InviteFriendFromRow(const sr::Ref<OrvanEngine::GameObject>& control);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();

private:
    SR_METHOD(ShareScore);
    SR_METHOD(ShareScoreOrInvite);
    SR_METHOD(InviteFriendFromRow);
    SR_METHOD(OnDeferredFlagParsed);
    void OnDeferredFlagParsed(bool flag);
    static StringRef ScoreText(int64_t score);
};

}  // namespace Game
