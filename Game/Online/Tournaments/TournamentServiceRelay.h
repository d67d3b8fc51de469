#pragma once
#include <cstdint>

#include "Game/Online/Tournaments/TournamentService.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// On the object the plugin and the shell's routing send to: the
// interface's callbacks reach the listener, and the challenge count, the
// tournament information and the prize list reach the tournament
// manager's object as OnChallengeCount (text), OnTournamentInfo and
// OnPrizesReceived (dictionaries).
class TournamentServiceRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentServiceRelay, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    void OnMatchReceived(const StringRef& fields);
    void OnInterfaceClosed(const StringRef& text);
    void OnServiceFailed(const StringRef& message);
    void OnSocialLoginRequested(const StringRef& allowCached);
    // "N".
    void OnChallengeCountChanged(const StringRef& text);
    // The six fields joined by '&', each percent-encoded.
    void OnTournamentInfo(const StringRef& text);
    // The transaction, then the goods, joined by '&'.
    void OnVirtualGoodsList(const StringRef& text);

    static sr::Ref<TournamentValues> InfoOf(const StringRef& text);
    static sr::Ref<TournamentValues> PrizesOf(const StringRef& text);

private:
    SR_METHOD(OnMatchReceived);
    SR_METHOD(OnInterfaceClosed);
    SR_METHOD(OnServiceFailed);
    SR_METHOD(OnSocialLoginRequested);
    SR_METHOD(OnChallengeCountChanged);
    SR_METHOD(OnTournamentInfo);
    SR_METHOD(OnVirtualGoodsList);
    static void ToManager(std::string_view message, const sr::Ref<System::Object>& argument);
};

}  // namespace Game
