#pragma once
// Small stand-alone components of the menu scenes: the configuration
// download probe (nine texts fetched and parsed, nothing kept; no shipped
// scene may place it), the self-destroyer, the label of the active record's
// counter and the tournament's availability.
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Seven coroutines start together: five single downloads and two pairs,
// the second address of a pair asked only once the first has ended.
class RemoteConfigProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RemoteConfigProbe, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr int32_t kAddressCount = 9;
    // The nine addresses, in starting order (ProbeUrl1 to ProbeUrl9).
    static sr::Array<StringRef>& get_Addresses();
    SR_STATIC_FIELD(sr::Ref<sr::Array<StringRef>>, addresses);  // made at first use
    SR_NONSERIALIZED_FIELD(int32_t, parsed) = 0;  // texts that arrived and were parsed

private:
    SR_METHOD(Start);
    void Start();
    sr::Coro FetchPair(StringRef first, StringRef second);
    sr::Coro Fetch(StringRef address);
};

class SelfDestroyer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SelfDestroyer, OrvanEngine::ScriptBehaviour);

public:
    void DestroySelf();

private:
    SR_METHOD(DestroySelf);
};

// The label's localized text, as a format, filled with the active record's
// counter when the component becomes active.
class ActiveCounterLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ActiveCounterLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);
    void Refresh();

private:
    SR_METHOD(OnEnable);
    void OnEnable() { Refresh(); }
};

class TournamentOfferCheck : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentOfferCheck, OrvanEngine::ScriptBehaviour);

public:
    // A tournament manager exists and may offer its tournament.
    static bool IsAvailable();

private:
    SR_STATIC_METHOD(IsAvailable);
};

}  // namespace Game
