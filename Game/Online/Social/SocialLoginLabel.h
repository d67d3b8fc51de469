#pragma once
#include <cstdint>

#include "Game/Texts/LocalizedLabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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
