#pragma once
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/Singleton.h"
#include "Game/Online/NativeAds.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The reward for visiting a web page: whether the feature is on, whether an
// offer is open, the page's address and the save key that marks the visit,
// each set by the scene. Off and without an offer in this build.
class WebRewardOffer : public Singleton<WebRewardOffer> {
    SR_CLASS(WebRewardOffer, Singleton<WebRewardOffer>);

public:
    SR_FIELD(sr::Ref<System::String>, url);
    SR_FIELD(sr::Ref<System::String>, saveKey) = sr::Str(SaveKeys::WebRewardVisitedKey);
    SR_FIELD(bool, enabled) = false;
    SR_FIELD(bool, offerOpen) = false;
    sr::Ref<System::String> get_Url() const { return url; }
    sr::Ref<System::String> get_SaveKey() const { return saveKey; }
    bool IsEnabled() const { return enabled; }
    bool HasOffer() const { return offerOpen; }
    bool CheckOffer(bool& flag) const {
        flag = true;
        return offerOpen;
    }
};

// What the menus' buttons call by name about the web reward: whether it is
// available, its screen, and the visit: marked in the save data (written at
// once), the page opened in the web view, WebRewardVisited sent; offline the
// no-connection screen opens instead. Only an https page opens; any other
// address is refused with a log and nothing is marked.
class WebRewardButtons : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WebRewardButtons, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view Screen = "WebRewardScreen";

    static bool IsAvailable();
    SR_METHOD(OpenScreen);
    SR_METHOD(Visit);
    bool OpenScreen();
    void Visit();
};

}  // namespace Game
