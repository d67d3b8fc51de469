#pragma once
// The fixed texts of the tournaments: the keys the tournament service uses
// in its dictionaries, the prize table's goods, the events, the save key,
// the analytics names and the widgets' texts.
#include <cstdint>
#include <string_view>

namespace Game::TournamentNames {

// The service's dictionaries: a match, its parameters (a JSON object
// text), a submitted result, the prizes and the tournament's information.
inline constexpr std::string_view TournamentIdKey = "tournamentID";
inline constexpr std::string_view MatchIdKey = "matchID";
inline constexpr std::string_view MatchParamsKey = "matchParams";
inline constexpr std::string_view ScoreKindKey = "scoreType";
inline constexpr std::string_view MatchSeedKey = "seed";
inline constexpr std::string_view MatchFlagKey = "flag";
inline constexpr std::string_view ScoreKey = "score";
inline constexpr std::string_view PrizeTransactionKey = "transactionID";
inline constexpr std::string_view PrizeGoodsKey = "virtualGoods";
// The tournament information's fields, in the order the shell routes them.
inline constexpr std::string_view InfoFields[] = {"name", "campaignName", "sponsorName", "startDate", "endDate", "logo"};
// The social identity the service is answered with.
inline constexpr std::string_view LoginProviderKey = "provider";
inline constexpr std::string_view LoginProviderName = "socialnetwork";
inline constexpr std::string_view LoginUserIdKey = "userID";
inline constexpr std::string_view LoginFirstNameKey = "firstName";

// The object the service's package answers through (the shell's routing
// and the plugin send to it) and the messages it receives.
inline constexpr std::string_view ServiceObjectName = "TournamentService";
inline constexpr std::string_view ChallengeCountMessage = "OnChallengeCount";
inline constexpr std::string_view TournamentInfoMessage = "OnTournamentInfo";
inline constexpr std::string_view PrizesMessage = "OnPrizesReceived";

// The prize table: the service's good, the item granted and how many.
struct Prize {
    std::string_view good;
    std::string_view item;
    int32_t quantity;
};
inline constexpr std::string_view FallbackCurrencyItemId = "gem";
inline constexpr std::string_view PrizeItemB = "coins_small";
inline constexpr Prize PrizeTable[] = {
    {"prize_gems_50", FallbackCurrencyItemId, 50},  {"prize_gems_25", FallbackCurrencyItemId, 25},
    {"prize_coins_1000", PrizeItemB, 1000},         {"prize_coins_400", PrizeItemB, 400},
    {"prize_coins_200", PrizeItemB, 200},           {"prize_coins_50", PrizeItemB, 50},
    {"prize_coins_100", PrizeItemB, 100},           {"prize_gems_10", FallbackCurrencyItemId, 10},
    {"prize_gems_30", FallbackCurrencyItemId, 30},  {"prize_gems_75", FallbackCurrencyItemId, 75},
    {"prize_gems_100", FallbackCurrencyItemId, 100},
};
inline constexpr int32_t PrizeRewardReason = 19;
inline constexpr std::string_view TournamentPrizeContext = "TournamentPrize";
inline constexpr int32_t UnknownPrizePage = 16;

// The message of the service's social-login request to its scene object
// (ObjectNames::SocialLoginObject), with the manager's game object.
inline constexpr std::string_view SocialLoginMessage = "LoginForTournament";

// Texts and log lines.
inline constexpr std::string_view MatchDataInvalidText = "TOURNAMENT_MATCH_INVALID";
inline constexpr std::string_view TournamentReadyLog = "TournamentManager: the tournament service is ready";
inline constexpr std::string_view UnknownPrizeLog = "TournamentManager: a prize of no known good, and no page to say so";

// Analytics: the service's start, the interface's close, the funnel and the
// submission.
inline constexpr std::string_view TournamentServiceReadyEvent = "tournament_service_ready";
inline constexpr std::string_view TournamentExitEvent = "tournament_exit";
inline constexpr std::string_view TournamentFunnelEvent = "tournament_funnel";
inline constexpr std::string_view FunnelStepKey = "step";
inline constexpr std::string_view FunnelCountKey = "launches";
inline constexpr std::string_view FunnelStepLaunch = "launch";
inline constexpr std::string_view FunnelStepRunEnded = "run_ended";
inline constexpr std::string_view FunnelStepSubmitted = "submitted";
inline constexpr std::string_view MatchSubmittedEvent = "tournament_match_submitted";
inline constexpr std::string_view SubmitMatchIdKey = "match_id";
inline constexpr std::string_view SubmitTournamentIdKey = "tournament_id";

// The widgets: the rotating label's fallback, the countdown's joiner and
// two-digit format.
inline constexpr std::string_view RotatingTextFallback = "TOURNAMENT";
inline constexpr std::string_view TimeSeparator = ":";
inline constexpr std::string_view CountdownTwoDigitFormat = "D2";

}  // namespace Game::TournamentNames
