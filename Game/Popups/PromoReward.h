#pragma once
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A link the configuration may switch on, rewarded with an amount of an
// item once the player comes back from it; its state per promotion (none,
// visited, rewarded) is saved. Only https links to the listed hosts open.
class PromoReward : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PromoReward, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using HostArray = sr::Array<StringRef>;
    SR_FIELD(bool, enabled) = false;
    SR_FIELD(StringRef, promoId);
    SR_FIELD(StringRef, url);
    SR_FIELD(int32_t, rewardAmount) = 10;
    SR_FIELD(StringRef, configSection);
    SR_FIELD(StringRef, promoIdKey);
    SR_FIELD(StringRef, urlKey);
    SR_FIELD(StringRef, enabledKey);
    SR_FIELD(StringRef, rewardKey);
    SR_FIELD(StringRef, saveKeyPrefix);
    SR_FIELD(sr::Ref<HostArray>, allowedHosts);
    SR_NONSERIALIZED_FIELD(StringRef, state);
    SR_STATIC_FIELD(sr::Ref<PromoReward>, instance);

    void Construct() override;
    // The trigger's check: on and neither visited nor rewarded; a visit
    // not yet rewarded is rewarded now.
    bool ShouldShow();
    // The trigger's show: the promotion's screen.
    static bool Show();
    // The link button: the visit is saved, then the link opens.
    void Visit();
    void GrantIfVisited();
    void OnConfigLoaded();
    StringRef SaveKey() const;
    // The prefix and the configured part, percent-encoded.
    static StringRef LinkOf(const StringRef& configured);
    // An https address whose host is one of the hosts.
    static bool IsAllowed(const StringRef& address, const sr::Ref<HostArray>& hosts);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(Visit);
    void Start();
    void OnDestroy();
    void OnApplicationPause(bool paused);
    void SaveState();
    // A step of the promotion reported to analytics, keyed by its id.
    void Report(std::string_view action) const;
};

}  // namespace Game
