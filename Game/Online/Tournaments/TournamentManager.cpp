#include "Game/Online/Tournaments/TournamentManager.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/RunSummary.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Online/Tournaments/TournamentSchedule.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Daily/GameClock.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Store/StoreNames.h"
#include "Game/Online/Tournaments/TournamentNames.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Framework/Json/JsonReader.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;
using GoodList = System::Collections::Generic::List<StringRef>;
namespace TN = TournamentNames;

constexpr int32_t kTournamentFeature = int32_t(FeatureId::Tournaments);

StringRef Str(std::string_view text) { return sr::Str(text); }

StringRef TournamentTextOf(const sr::Ref<TournamentTexts>& match, std::string_view key) {
    StringRef value;
    if (match.get() != nullptr && match->TryGetValue(Str(key).get(), value)) return value;
    return nullptr;
}

std::string TournamentLower(const StringRef& text) { return sr::ToLowerInvariant(text.get())->ToUtf8(); }

// A JSON value's text: a text as it is, a number or a boolean as it prints.
StringRef ValueText(const sr::Ref<System::Object>& value) {
    if (value.get() == nullptr) return nullptr;
    if (auto* text = dynamic_cast<System::String*>(value.get())) return StringRef(text);
    return value->ToString();
}

bool ParseFlag(const StringRef& text) {
    if (text.get() == nullptr) return false;
    const std::string word = TournamentLower(text);
    return word == "true";
}

}  // namespace

// --- The listener ------------------------------------------------------------

void TournamentListener::MatchReceived(const sr::Ref<TournamentTexts>& match) {
    if (const auto manager = TournamentManager::get_Instance(); manager != nullptr) manager->OnMatchReceived(match);
}

void TournamentListener::InterfaceClosed() {
    if (const auto manager = TournamentManager::get_Instance(); manager != nullptr) manager->OnServiceExited();
}

void TournamentListener::Failed(const sr::Ref<System::String>& message) {
    if (const auto manager = TournamentManager::get_Instance(); manager != nullptr) manager->OnServiceFailed(message);
}

void TournamentListener::SocialLoginRequested(bool allowCached) {
    if (const auto manager = TournamentManager::get_Instance(); manager != nullptr)
        manager->OnSocialLoginRequested(allowCached);
}

// --- Start-up -----------------------------------------------------------------

void TournamentManager::Awake() {
    Instance = sr::Ref<TournamentManager>(this);
    listener = sr::New<TournamentListener>();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    EventBus::Listen<Events::RunEnded>(self);
    if (!TournamentService::IsSupported() || TournamentService::IsInitialised()) return;
    StartCoroutine(StartUpRoutine());
}

void TournamentManager::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

bool TournamentManager::StartGateOpen() {
    return AnalyticsManager::HasAgeGateAnswer() && !FeatureRestrictions::IsFeatureBlocked(kTournamentFeature);
}

sr::Coro TournamentManager::StartUpRoutine() {
    while (!StartGateOpen()) co_yield nullptr;
    TournamentService::AllowStart();
    while (!TournamentService::IsInitialised()) co_yield nullptr;
    OrvanEngine::Debug::Log(Str(TN::TournamentReadyLog));
    Init();
}

void TournamentManager::Init() {
    Refresh();
    NativeAnalytics::LogEvent(Str(TN::TournamentServiceReadyEvent));
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SocialLoginFinished>(self);
    EventBus::Listen<Events::SocialAlreadyConnected>(self);
    EventBus::Listen<Events::ProgressCheckpoint>(self);
}

void TournamentManager::Refresh() {
    if (const sr::Ref<LanguageInfo> language = Localization::get_Language(); language.get() != nullptr)
        TournamentService::SetLanguage(language->GetLanguageCode());
    TournamentService::RequestChallengeCounts();
    if (!TournamentService::IsSupported()) return;
    TournamentService::RequestChallengeCounts();
    TournamentService::RequestTournamentInfo();
    lastSync = System::DateTime::get_Now();
}

void TournamentManager::ResyncIfDue() {
    if (!GameFlowManager::get_Exists() || GameFlowManager::get_CurrentState() != GameFlowState::Menu) return;
    if (!TournamentService::IsSupported()) return;
    if (!(System::DateTime::get_Now() > lastSync + syncInterval)) return;
    TournamentService::RequestChallengeCounts();
    Refresh();
}

void TournamentManager::RefreshAndSyncGoods() {
    Refresh();
    if (!syncGoodsPending) return;
    syncGoodsPending = false;
    TournamentService::RequestPrizes();
}

// --- Launch and the match -----------------------------------------------------

int32_t TournamentManager::GetSavedValue() const {
    return SaveData::get_Root()->GetInt(Str(SaveKeys::TournamentSaveKey), 0);
}

void TournamentManager::SetButtonShown(bool shown) {
    if (shown == buttonShown) return;
    buttonShown = shown;
    OrvanEngine::RunSummary::Append(sr::Str("tournament button"),
                                    sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) +
                                            (shown ? " shown" : " hidden")));
}

bool TournamentManager::Launch() {
    const StringRef key = Str(SaveKeys::TournamentSaveKey);
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    SaveData::SetInt(key, root->HasKey(key) ? root->GetInt(key) + 1 : 1);
    if (TournamentService::IsSupported() && state != TournamentState::ResultSubmitted) {
        state = TournamentState::Launched;
        LogFunnel(TN::FunnelStepLaunch);
    }
    return TournamentService::Launch(listener);
}

void TournamentManager::LogFunnel(std::string_view step) const {
    NativeAnalytics::AddParameter(Str(TN::FunnelStepKey), Str(step));
    NativeAnalytics::AddParameter(Str(TN::FunnelCountKey), System::Int32::ToString(GetSavedValue()));
    NativeAnalytics::LogEventWithParameters(Str(TN::TournamentFunnelEvent));
}

int32_t TournamentManager::MatchSeedOf(const StringRef& text) {
    int64_t seed = 0;
    if (text.get() == nullptr || !System::Int64::TryParse(text.get(), seed)) seed = 0;
    return int32_t(seed % 1000000);  // the remainder keeps the seed's sign
}

void TournamentManager::OnMatchReceived(const sr::Ref<TournamentTexts>& match) {
    matchId = TournamentTextOf(match, TN::MatchIdKey);
    tournamentId = TournamentTextOf(match, TN::TournamentIdKey);
    matchParams = TournamentTextOf(match, TN::MatchParamsKey);
    scoreKindText = TournamentTextOf(match, TN::ScoreKindKey);
    if (matchId.get() != nullptr && tournamentId.get() != nullptr && matchParams.get() != nullptr) {
        sr::Ref<JsonReader::Map> parameters;
        try {
            parameters = JsonReader::New(matchParams)->Parse();
        } catch (const sr::ScriptError&) {
            parameters = nullptr;
        }
        sr::Ref<System::Object> seed, flag;
        if (parameters.get() != nullptr && parameters->TryGetValue(Str(TN::MatchSeedKey), seed) &&
            parameters->TryGetValue(Str(TN::MatchFlagKey), flag) && seed.get() != nullptr && flag.get() != nullptr) {
            matchSeed = MatchSeedOf(ValueText(seed));
            matchFlag = ParseFlag(ValueText(flag));
            Refresh();
            state = TournamentState::MatchReady;
            errorText = nullptr;
            EventBus::Send<Events::TournamentMatchReady>();
            return;
        }
    }
    Fail(Str(TN::MatchDataInvalidText));
}

void TournamentManager::Fail(const StringRef& text) {
    state = TournamentState::Failed;
    errorText = text;
    EventBus::Send<Events::TournamentStatusChanged>();
}

void TournamentManager::OnServiceExited() {
    NativeAnalytics::LogEvent(Str(TN::TournamentExitEvent));
    Refresh();
    if (TournamentService::IsSupported()) TournamentService::RequestPrizes();
    state = TournamentState::Idle;
    errorText = nullptr;
    EventBus::Send<Events::TournamentStatusChanged>();
}

void TournamentManager::OnServiceFailed(const StringRef& message) {
    Refresh();
    Fail(message);
}

void TournamentManager::OnChallengeCount(const StringRef& text) {
    int32_t count = 0;
    if (text.get() == nullptr || !System::Int32::TryParse(text.get(), count)) count = 0;
    challengeCount = count;
}

void TournamentManager::OnTournamentInfo(const sr::Ref<TournamentValues>& info) {
    if (TournamentSchedule::Instance != nullptr && TournamentService::IsSupported())
        TournamentSchedule::Instance->ApplyServerSchedule(info);
}

void TournamentManager::OnPrizesReceived(const sr::Ref<TournamentValues>& prizes) {
    if (prizes.get() == nullptr) return;
    sr::Ref<System::Object> transaction, goods;
    if (!prizes->TryGetValue(Str(TN::PrizeTransactionKey), transaction) ||
        !prizes->TryGetValue(Str(TN::PrizeGoodsKey), goods))
        return;
    StartCoroutine(PrizeRoutine(ValueText(transaction), sr::Ref<GoodList>(dynamic_cast<GoodList*>(goods.get()))));
}

sr::Coro TournamentManager::PrizeRoutine(StringRef transaction, sr::Ref<GoodList> goods) {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(0.1f);
    if (goods.get() != nullptr)
        for (const StringRef& good : *goods) {
            const TN::Prize* prize = nullptr;
            for (const TN::Prize& entry : TN::PrizeTable)
                if (good.get() != nullptr && good->ToUtf8() == entry.good) {
                    prize = &entry;
                    break;
                }
            if (prize == nullptr) {
                // The page is only shown: without the menus' page screen the
                // other goods are still granted and the list acknowledged.
                try {
                    ScreenShortcuts::ShowScreenPage(TN::UnknownPrizePage);
                } catch (const sr::ScriptError&) {
                    OrvanEngine::Debug::LogWarning(Str(TN::UnknownPrizeLog));
                }
                continue;
            }
            PurchaseFlow::Buy(Str(prize->item), prize->quantity, TN::PrizeRewardReason, 0,
                              Str(TN::TournamentPrizeContext), 0);
        }
    TournamentService::AcknowledgePrizes(transaction, true);
}

// --- The run's result -----------------------------------------------------------

StringRef TournamentManager::ScoreText() const {
    if (!System::String::IsNullOrEmpty(scoreKindText)) {
        const std::string kind = TournamentLower(scoreKindText);
        if (kind == TournamentLower(sr::EnumToString(TournamentScoreKind::Distance))) {
            const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
            const float distance = tracker != nullptr ? tracker->get_DistanceRun() : 0.f;
            return System::Int32::ToString(int32_t(distance));
        }
    }
    return System::Int64::ToString(SessionState::GetScore());
}

void TournamentManager::OnRunEnded() {
    if (!TournamentService::IsSupported() || !get_IsInTournamentRun()) return;
    LogFunnel(TN::FunnelStepRunEnded);
    auto result = TournamentTexts::New();
    result->set_Item(Str(TN::MatchIdKey), matchId);
    result->set_Item(Str(TN::TournamentIdKey), tournamentId);
    result->set_Item(Str(TN::ScoreKey), ScoreText());
    state = TournamentState::ResultSubmitted;
    NativeAnalytics::AddParameter(Str(TN::SubmitMatchIdKey), matchId);
    NativeAnalytics::AddParameter(Str(TN::SubmitTournamentIdKey), tournamentId);
    NativeAnalytics::LogEventWithParameters(Str(TN::MatchSubmittedEvent));
    TournamentService::SubmitResult(result);
    LogFunnel(TN::FunnelStepSubmitted);
}

// --- The social login ------------------------------------------------------------

void TournamentManager::OnSocialLoginRequested(bool allowCached) {
    const sr::Ref<OrvanEngine::SocialPlatforms::LocalUser> user = OrvanEngine::Social::get_localUser();
    if (allowCached && user.get() != nullptr && user->get_authenticated()) {
        auto result = BoolArray::New(1);
        (*result)[0] = true;
        AnswerSocialLogin(result);
        return;
    }
    const sr::Ref<OrvanEngine::GameObject> login = OrvanEngine::GameObject::Find(Str(ObjectNames::SocialLoginObject));
    if (login == nullptr) return;
    login->SendMessage(Str(TN::SocialLoginMessage), get_gameObject(), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

// The service hears the provider, the user's id and first name, never the
// access token or the e-mail; without an e-mail, or while the social
// network or the tournaments are restricted, the login is declined.
void TournamentManager::AnswerSocialLogin(const sr::Ref<BoolArray>& result) {
    const bool restricted = FeatureRestrictions::IsFeatureBlocked(int32_t(FeatureId::SocialNetwork)) ||
                            FeatureRestrictions::IsFeatureBlocked(kTournamentFeature);
    if (!restricted && result.get() != nullptr && result->Length() > 0 && (*result)[0]) {
        const sr::Ref<OrvanEngine::SocialPlatforms::LocalUser> engineUser = OrvanEngine::Social::get_localUser();
        const auto* user = dynamic_cast<SocialLocalUser*>(engineUser.get());
        if (user != nullptr && !System::String::IsNullOrEmpty(user->get_Email())) {
            auto identity = TournamentTexts::New();
            identity->set_Item(Str(TN::LoginProviderKey), Str(TN::LoginProviderName));
            identity->set_Item(Str(TN::LoginUserIdKey), user->get_SocialUserId());
            identity->set_Item(Str(TN::LoginFirstNameKey), user->get_FirstName());
            TournamentService::AnswerSocialLogin(identity);
            return;
        }
    }
    TournamentService::AnswerSocialLogin(nullptr);
}

// --- The offer ----------------------------------------------------------------------

bool TournamentManager::CanOfferTournament(bool force) {
    const System::DateTime now = GameClock::GetNow();
    if (!force && now - lastOfferCheck <= offerCheckInterval) return cachedOffer;
    lastOfferCheck = now;
    if (!TournamentService::IsSupported() || Instance == nullptr ||
        FeatureRestrictions::IsFeatureBlocked(kTournamentFeature))
        return false;
    if (!NetworkStatus::IsInternetReachable() || GameSettings::GetInt(Setting::TournamentsOn) == 0 ||
        TournamentSchedule::Instance == nullptr || !TournamentSchedule::get_IsOpen()) {
        cachedOffer = false;
        return false;
    }
    const bool inPlay = !TrackTutorial::get_Exists() || TrackTutorial::get_IsInPlay();
    const int32_t runs = PlayerStats::GetStat(Stats::RunsPlayed);
    const bool unlocked = PlayerStats::GetStat(Stats::LoadCount) >= 2 || runs >= GameSettings::GetInt(Setting::NewPlayerRuns);
    cachedOffer = unlocked && !inPlay && runs >= TournamentSchedule::Instance->get_MinimumStatValue();
    return cachedOffer;
}

}  // namespace Game
