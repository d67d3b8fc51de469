#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

namespace services {

// The tournament and challenge service. It announces its events as
// notifications of these names on the default notification centre.
inline constexpr const char* kTournamentChallengeCountChanged = "TournamentChallengeCountChanged";
inline constexpr const char* kTournamentInfo = "TournamentInfo";
inline constexpr const char* kTournamentVirtualGoodsList = "TournamentVirtualGoodsList";
inline constexpr const char* kTournamentVirtualGoodsRollback = "TournamentVirtualGoodsRollback";
inline constexpr const char* kTournamentUserValues = "TournamentUserValues";
inline constexpr const char* kTournamentNotification = "TournamentNotification";

// The keys of the dictionaries the service exchanges with the game: a
// match (its parameters a JSON object text holding the seed and the flag),
// a submitted result, a social-login answer.
inline constexpr const char* kTournamentIdKey = "tournamentID";
inline constexpr const char* kMatchIdKey = "matchID";
inline constexpr const char* kMatchParamsKey = "matchParams";
inline constexpr const char* kScoreKindKey = "scoreType";
inline constexpr const char* kMatchSeedKey = "seed";
inline constexpr const char* kMatchFlagKey = "flag";
inline constexpr const char* kScoreKey = "score";

// A text dictionary in the order its pairs were given.
using TournamentFields = std::vector<std::pair<std::string, std::string>>;
// The value of the key, or none.
std::optional<std::string> FieldOf(const TournamentFields& fields, const std::string& key);

// What the service's own interface does once a launch opened it: hand the
// game a match, close without one, fail with a text, or ask for a social
// login (allowing a cached one or not).
struct TournamentLaunchReply {
    enum class Kind { Match, Exit, Failure, LoginRequest };
    Kind kind = Kind::Exit;
    TournamentFields match;  // Match
    std::string text;        // Failure
    bool allowCached = false;  // LoginRequest
};

// The interface's callbacks, as the service's listener receives them.
struct TournamentListenerEvents {
    std::function<void(const TournamentFields& match)> matchReceived;
    std::function<void()> interfaceClosed;
    std::function<void(const std::string& message)> failed;
    std::function<void(bool allowCached)> socialLoginRequested;
};

// A recording fake of the service. Whether it runs on the device is a
// switch; a launch opens the interface and plays the next scripted reply
// through the listener; requests for the challenge count, the tournament
// information and the prizes post their notifications by name on the
// default notification centre, on the caller's thread. Every operation the
// game asks for is kept in calls() in order, submissions besides.
class TournamentService {
public:
    static TournamentService& Shared();

    // Lines, '#' starting a comment:
    //   supported | unsupported
    //   challenges N
    //   info END_SECONDS [NAME]          (the tournament's end, seconds since 1970)
    //   prizes TRANSACTION GOOD...
    //   launch match TOURNAMENT MATCH [kind=KIND] PARAMS   (PARAMS: the rest of the line, JSON)
    //   launch exit | launch fail TEXT | launch login [cached]
    // A file given makes the service supported unless it says otherwise.
    // False, with "path:line: why", when a line does not read.
    bool LoadScript(const std::string& path, std::string* error);

    struct Handled {
        host::Value notification;
        bool newLaunch = false;
    };
    // A received local notification or remote payload.
    void HandleNotification(const host::Value& notification, bool newLaunch);
    // The device token's text form; none after a failed registration.
    void SetNotificationToken(std::optional<std::string> token);
    // Schedules the service's own local notifications again.
    void RestoreNotifications();
    // Posts the event on the default notification centre, on this thread.
    void Post(const char* name, host::Value userInfo = host::Value());

    // The game's operations.
    bool IsSupported() const { return m_Supported; }
    void AllowStart();
    bool IsInitialised() const { return m_Supported && m_StartAllowed; }
    void SetLanguage(const std::string& code);
    void RequestChallengeCounts();
    void RequestTournamentInfo();
    void RequestPrizes();
    void AcknowledgePrizes(const std::string& transaction, bool consumed);
    // Opens the interface (false when unsupported); the next scripted reply
    // then reaches the listener.
    bool Launch(const TournamentListenerEvents& listener);
    bool SubmitResult(const TournamentFields& result);
    // None: the login was declined.
    void AnswerSocialLogin(const std::optional<TournamentFields>& identity);

    // The script's parts, for tests.
    void SetSupported(bool value) { m_Supported = value; }
    void SetChallengeCount(int count) { m_ChallengeCount = count; }
    void SetTournamentEnd(double seconds, std::string name = {}) {
        m_InfoEnd = seconds;
        m_InfoName = std::move(name);
    }
    void SetPrizes(std::string transaction, std::vector<std::string> goods);
    void AddLaunchReply(TournamentLaunchReply reply) { m_Replies.push_back(std::move(reply)); }

    const std::vector<std::string>& calls() const { return m_Calls; }
    const std::vector<TournamentFields>& submissions() const { return m_Submissions; }
    const std::vector<std::optional<TournamentFields>>& loginAnswers() const { return m_LoginAnswers; }
    const std::vector<Handled>& handled() const { return m_Handled; }
    const std::optional<std::string>& Token() const { return m_Token; }
    int TokenCount() const { return m_TokenCount; }
    int RestoreCount() const { return m_RestoreCount; }
    void Reset();

private:
    std::vector<Handled> m_Handled;
    std::optional<std::string> m_Token;
    int m_TokenCount = 0;
    int m_RestoreCount = 0;

    bool m_Supported = false;
    bool m_StartAllowed = false;
    std::optional<int> m_ChallengeCount;
    std::optional<double> m_InfoEnd;
    std::string m_InfoName;
    std::optional<std::pair<std::string, std::vector<std::string>>> m_Prizes;
    std::deque<TournamentLaunchReply> m_Replies;
    std::vector<std::string> m_Calls;
    std::vector<TournamentFields> m_Submissions;
    std::vector<std::optional<TournamentFields>> m_LoginAnswers;
};

}  // namespace services
