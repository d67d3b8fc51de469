#pragma once
// The tournament and challenge service's conversation: the state of the
// match in play, the service's start-up once the player may use it, the
// match the service hands over (its seed lays the run's track), the result
// submitted at the run's end, the pending challenges and the prizes it
// grants, the answer to its social-login request, and whether the menus
// may offer the tournament's entry.
//
// Bus and messages:
//   SocialLoginFinished   OnSocialLoginFinished (bool[]) -> AnswerSocialLogin
//   ProgressCheckpoint    RefreshAndSyncGoods
//   SocialAlreadyConnected  an empty handler
//   GameFlowStateSettled  ResyncIfDue
//   RunEnded              OnRunEnded
//   OnChallengeCount, OnTournamentInfo, OnPrizesReceived: the service's
//   notifications, sent to the manager's object by the package's relay.
#include <cstdint>

#include "Game/Online/Tournaments/TournamentService.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// 5 has no name: nothing enters it, yet it counts as a tournament run.
SR_ENUM_CLASS(TournamentState, int32_t, "", Idle = 0, Failed = 1, Launched = 2, MatchReady = 3, MatchRunning = 4,
              ResultSubmitted = 6);
// Compared by the lower-cased name with the service's score kind.
SR_ENUM_CLASS(TournamentScoreKind, int32_t, "", Score = 0, Distance = 1);

class TournamentManager;

// Hands the service's interface callbacks to the live manager; without one
// they go nowhere.
class TournamentListener : public TournamentServiceListener {
    SR_CLASS(TournamentListener, TournamentServiceListener);

public:
    void MatchReceived(const sr::Ref<TournamentTexts>& match) override;
    void InterfaceClosed() override;
    void Failed(const sr::Ref<System::String>& message) override;
    void SocialLoginRequested(bool allowCached) override;
};

class TournamentManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentManager, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using BoolArray = sr::Array<bool>;

    SR_NONSERIALIZED_FIELD(bool, syncGoodsPending) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<TournamentListener>, listener);
    SR_NONSERIALIZED_FIELD(TournamentState, state) = TournamentState::Idle;
    SR_NONSERIALIZED_FIELD(StringRef, errorText);
    SR_NONSERIALIZED_FIELD(int32_t, challengeCount) = 0;
    SR_NONSERIALIZED_FIELD(System::DateTime, lastSync);
    SR_NONSERIALIZED_FIELD(System::TimeSpan, syncInterval) = System::TimeSpan(0, 5, 0);
    SR_NONSERIALIZED_FIELD(StringRef, matchId);
    SR_NONSERIALIZED_FIELD(StringRef, tournamentId);
    SR_NONSERIALIZED_FIELD(bool, matchFlag) = true;
    SR_NONSERIALIZED_FIELD(StringRef, matchParams);
    SR_NONSERIALIZED_FIELD(int32_t, matchSeed) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, scoreKindText);

    // Set in Awake and never cleared: readers test it alive.
    SR_STATIC_FIELD(sr::Ref<TournamentManager>, Instance);
    SR_STATIC_FIELD(System::DateTime, lastOfferCheck);
    SR_STATIC_FIELD(System::TimeSpan, offerCheckInterval) = System::TimeSpan(0, 1, 0);
    SR_STATIC_FIELD(bool, cachedOffer) = false;

    static sr::Ref<TournamentManager> get_Instance() { return Instance; }
    static bool IsSdkSupported() { return TournamentService::IsSupported(); }
    // Whether the menus may show the tournament's entry; within a minute
    // of the last evaluation the answer stands unless forced.
    static bool CanOfferTournament(bool force);
    static void AnswerSocialLogin(const sr::Ref<BoolArray>& result);
    // The live manager's match state is a tournament run (2 to 5).
    static bool IsTournamentRunNow() {
        const sr::Ref<TournamentManager> manager = Instance;
        return manager != nullptr && manager->get_IsInTournamentRun();
    }

    TournamentState get_State() const { return state; }
    StringRef get_ErrorText() const { return errorText; }
    int32_t get_ChallengeCount() const { return challengeCount; }
    int32_t get_MatchSeed() const { return matchSeed; }
    bool get_IsInTournamentRun() const { return int32_t(state) >= 2 && int32_t(state) <= 5; }
    bool get_IsLaunched() const { return state == TournamentState::Launched; }
    bool get_IsMatchReady() const { return state == TournamentState::MatchReady; }
    bool get_IsResultSubmitted() const { return state == TournamentState::ResultSubmitted; }
    // The save data's launch counter (0 when absent).
    int32_t GetSavedValue() const;

    // The menus' tournament button shown or hidden. The service is told
    // nothing of it in this build; the run summary lists each change under
    // "tournament button" ("frame shown|hidden").
    void SetButtonShown(bool shown);
    SR_NONSERIALIZED_FIELD(bool, buttonShown) = false;

    void ResetState() { state = TournamentState::Idle; }
    void BeginMatchRun() {
        if (state == TournamentState::MatchReady) state = TournamentState::MatchRunning;
    }
    bool Launch();
    void OnRunEnded();
    void Refresh();
    void ResyncIfDue();
    void RefreshAndSyncGoods();

    // The interface's callbacks.
    void OnMatchReceived(const sr::Ref<TournamentTexts>& match);
    void OnServiceExited();
    void OnServiceFailed(const StringRef& message);
    void OnSocialLoginRequested(bool allowCached);
    // The service's notifications.
    void OnChallengeCount(const StringRef& text);
    void OnTournamentInfo(const sr::Ref<TournamentValues>& info);
    void OnPrizesReceived(const sr::Ref<TournamentValues>& prizes);

    // The run's score as the service wants it: the run's score, or the
    // hero's distance truncated when the kind says "distance".
    StringRef ScoreText() const;
    // The seed's value text as a signed 64-bit number (0 when it is none),
    // kept within six digits with its sign.
    static int32_t MatchSeedOf(const StringRef& text);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnChallengeCount);
    SR_METHOD(OnTournamentInfo);
    SR_METHOD(OnPrizesReceived);
    SR_METHOD(OnSocialLoginFinished);
    SR_METHOD(OnProgressCheckpoint);
    SR_METHOD(OnSocialAlreadyConnected);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnRunEnded);
    SR_METHOD(StartUpRoutine);
    SR_METHOD(PrizeRoutine);
    void OnSocialLoginFinished(const sr::Ref<BoolArray>& result) { AnswerSocialLogin(result); }
    void OnProgressCheckpoint() { RefreshAndSyncGoods(); }
    void OnSocialAlreadyConnected(const sr::Ref<sr::Array<bool>>&) {}
    void OnGameFlowStateSettled() { ResyncIfDue(); }
    sr::Coro StartUpRoutine();
    sr::Coro PrizeRoutine(StringRef transaction, sr::Ref<System::Collections::Generic::List<StringRef>> goods);
    void Init();
    static bool StartGateOpen();
    void LogFunnel(std::string_view step) const;
    void Fail(const StringRef& text);
};

}  // namespace Game
