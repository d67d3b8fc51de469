#pragma once
// The tournament and challenge service's client package: the operations
// the game asks of the service (through the tournament plugin's entry
// points), the listener base its interface answers, and the relay on the
// scene object the plugin and the shell send the service's answers to,
// which turns them into the listener's callbacks and the notifications
// the manager's object receives by name.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

using TournamentTexts = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<System::String>>;
using TournamentValues = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<System::Object>>;

// What the service's own interface tells the game; a listener is handed to
// the launch and hears the interface it opened.
class TournamentServiceListener : public System::Object {
    SR_CLASS(TournamentServiceListener, System::Object);

public:
    virtual void MatchReceived(const sr::Ref<TournamentTexts>& /*match*/) {}
    virtual void InterfaceClosed() {}
    virtual void Failed(const sr::Ref<System::String>& /*message*/) {}
    virtual void SocialLoginRequested(bool /*allowCached*/) {}
};

class TournamentService : public System::Object {
    SR_CLASS(TournamentService, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    static bool IsSupported();
    // Lets the package initialise itself; it reports itself initialised later.
    static void AllowStart();
    static bool IsInitialised();
    static void SetLanguage(const StringRef& code);
    static void RequestChallengeCounts();
    static void RequestTournamentInfo();
    static void RequestPrizes();
    static void AcknowledgePrizes(const StringRef& transaction, bool consumed);
    static bool Launch(const sr::Ref<TournamentServiceListener>& listener);
    static bool SubmitResult(const sr::Ref<TournamentTexts>& result);
    // Null declines the login.
    static void AnswerSocialLogin(const sr::Ref<TournamentTexts>& identity);

    // The listener of the interface opened last.
    SR_STATIC_FIELD(sr::Ref<TournamentServiceListener>, listener);

    // A dictionary as it crosses the plugin: key and value on lines of
    // their own.
    static std::string TextOf(const sr::Ref<TournamentTexts>& fields);
    static sr::Ref<TournamentTexts> FieldsOf(const StringRef& text);
};

}  // namespace Game
