#pragma once
// The menus' small social components: the share button (the player's score
// or an invitation through the system share sheet, an invitation from a
// friends-list row, the deferred reward flag), an object shown or hidden by
// the further social features' restriction, and the label that says
// whether the player is logged into the social network.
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

// The friends-list row a row's control stands for.
class FriendRowLink : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FriendRowLink, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, row);
};

// Shows its target unless the further social features (7) are blocked;
// mode 1 only once allowed (at start when condition is 0, or by
// AllowInMode1); any other mode leaves the target alone. An AnchorLayout
// on its own object lays out again. Applied at start and at every
// FeatureRestrictionsChanged.
class FeatureGatedObject : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FeatureGatedObject, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, condition) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_FIELD(int32_t, mode) = 0;
    SR_NONSERIALIZED_FIELD(bool, allowedInMode1) = false;

    void AllowInMode1();
    void Apply();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();

private:
    SR_METHOD(AllowInMode1);
    SR_METHOD(OnFeatureRestrictionsChanged);
    void OnFeatureRestrictionsChanged() { Apply(); }
};

// Bus binding: SocialNetworkLoggedIn (Last) shows the logged-in text. It
// shows its first text once the string table is there.
class SocialLoginLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SocialLoginLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<LocalizedLabel>, label);
    SR_NONSERIALIZED_FIELD(bool, refreshed) = false;
    SR_STATIC_FIELD(sr::Ref<SocialLoginLabel>, Instance);

    // Nothing without a live label.
    static void UpdateLabel(bool loggedIn);
    // The local user's social-network login.
    static void Refresh();
    void RefreshOnce();
    void ResetRefresh() { refreshed = false; }

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Start();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(RefreshOnce);
    SR_METHOD(ResetRefresh);
    SR_METHOD(OnSocialNetworkLoggedIn);
    void OnSocialNetworkLoggedIn() { Refresh(); }
};

}  // namespace Game
