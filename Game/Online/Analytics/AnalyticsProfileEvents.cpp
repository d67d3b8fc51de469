// The analytics events of the application and the player: the profile sent
// when the save data has loaded, the first launch and the version profile,
// the social login and its reply, and the screen info and menu actions.
#include <string>

#include "Game/Hero/CharacterServices.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Enemies/Difficulty.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/AnalyticsSources.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Store/StoreNames.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Random.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/SystemInfo.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

using ProfileValues = sr::Ref<AnalyticsValues>;

int32_t ProfileStat(int32_t id) { return (*PlayerStats::get_Data().ints)[id]; }

std::string ProfileText(const sr::Ref<System::String>& text) { return AnalyticsText::Of(text); }

std::string StatPair() {
    return AnalyticsText::Of(ProfileStat(124)) + std::string(Names::ListSeparator) + AnalyticsText::Of(ProfileStat(123));
}

// The install's own identifier: made once at random and kept in the save
// data, so no identifier of the device leaves it.
std::string InstallId() {
    const auto key = sr::Str(SaveKeys::AnalyticsInstallIdKey);
    if (const sr::Ref<System::String> kept = SaveData::get_Root()->GetString(key);
        kept.get() != nullptr && kept->get_Length() > 0)
        return kept->ToUtf8();
    auto random = sr::New<System::Random>();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int32_t i = 0; i < 32; ++i) id += kDigits[random->Next(16)];
    SaveData::SetString(key, sr::Str(id));
    return id;
}

// Entries of steps 9 to 11 of the profile: the device, the balances, the
// tournament and the upgrades.
void AddDeviceEntries(AnalyticsValues& values) {
    values.SetText(Names::UtcTimeParameter, ProfileText(System::DateTime::get_UtcNow().ToString(nullptr, System::Globalization::CultureInfo::get_InvariantCulture().get())));
    values.SetText(Names::DeviceIdParameter, InstallId());
    values.SetText(Names::OperatingSystemParameter, ProfileText(OrvanEngine::SystemInfo::get_operatingSystem()));
    values.SetText(Names::GameVersionParameter, Names::GameVersionText);
    values.SetText(Names::SessionIdentifierParameter, ProfileText(SessionInfo::GetSessionId()));
    values.SetInt(Names::RestrictionParameter, FeatureRestrictions::GetSavedInt());
    values.SetInt(Names::FirstCurrencyBalanceParameter, RunStats::get_CounterB());
    values.SetInt(Names::SecondCurrencyBalanceParameter, RunStats::get_CounterA());
    values.SetInt(Names::Stat0ValueParameter, ProfileStat(0));
    const sr::Ref<TournamentManager> tournament = TournamentManager::get_Instance();
    values.SetInt(Names::TournamentSavedParameter, tournament->GetSavedValue());  // a missing manager is an error
    values.SetText(Names::TournamentMarkerParameter, Names::MarkerText);
    auto upgrades = sr::New<AnalyticsValues>();
    constexpr std::string_view kRows[] = {Names::Upgrade11Parameter, Names::Upgrade12Parameter,
                                          Names::Upgrade13Parameter, Names::Upgrade14Parameter,
                                          Names::Upgrade15Parameter};
    for (int32_t row = 11; row <= 15; ++row)
        upgrades->SetInt(kRows[row - 11],
                         PowerupGenerator::GetCount(row, CharacterSelection::get_CurrentCharacter()));
    values.SetNested(Names::UpgradesParameter, upgrades);
}

}  // namespace

void AnalyticsManager::LogProfile() {
    const sr::Ref<SocialLocalUser> user = SocialLocalUser::get_Current();
    const std::string userId = ProfileText(user->get_SocialUserId());  // a missing local user is an error
    RelayEvent event;
    event.Add(Names::UserIdParameter, userId).Add(Names::SessionIdParameter, SessionInfo::GetSessionId());
    // The user's texts go as event pairs only: no custom key carries them
    // on every later record.
    if (const int32_t restriction = FeatureRestrictions::GetSavedInt(); restriction != -1) {
        const std::string text = AnalyticsText::Of(restriction);
        EventAnalyticsService::SetUserProperty(Names::RestrictionPropertyParameter, text);
        NativeAnalytics::SetCustomKey(sr::Str(Names::RestrictionPropertyParameter), sr::Str(text));
    }
    auto values = sr::New<AnalyticsValues>();
    values->SetText(Names::Stat124And123Parameter, StatPair());
    values->SetInt(Names::Stat87Parameter, PlayerStats::GetStat(87));
    values->SetInt(Names::Stat90Parameter, ProfileStat(90));
    values->SetInt(Names::Stat73Parameter, ProfileStat(73));
    values->SetFloat(Names::Stat77Div10Parameter, Stat77Tenths());
    values->SetInt(Names::Stat0Parameter, ProfileStat(0));
    values->SetInt(Names::FloatStat0Parameter, OrvanEngine::Mathf::ToInt32((*PlayerStats::get_Data().floats)[0]));
    event.Add(Names::Stat124And123Parameter, StatPair())
        .Add(Names::Stat87Parameter, PlayerStats::GetStat(87))
        .Add(Names::Stat90Parameter, ProfileStat(90));
    AddProgressBlock(event);
    event.Add(Names::RelayTextParameter, NativeAnalytics::GetEmptyString());
    AddDeviceEntries(*values);
    event.Add(Names::DeviceGenerationParameter, OrvanEngine::iPhone::get_generation());
    EventAnalyticsService::LogEvent(Names::PlayerProfileEvent, values);
    event.Log(Names::ProfileLoadedEvent);
}

void AnalyticsManager::LogVersionProfile(bool firstLaunch) {
    auto values = sr::New<AnalyticsValues>();
    AddDeviceEntries(*values);
    EventAnalyticsService::LogEvent(Names::PlayerProfileEvent, values);
    RelayEvent event;
    event.Add(Names::VersionParameter, Names::GameVersionText).Add(Names::FirstLaunchParameter, firstLaunch);
    event.Log(Names::VersionProfileEvent);
}

void AnalyticsManager::LogFirstLaunch() {
    if (PlayerStats::GetStat(96) > 1) return;
    NativeAnalytics::LogEvent(sr::Str(Names::FirstLaunchEvent));
    LogVersionProfile(true);
}

void AnalyticsManager::LogSocialLogin() {
    const sr::Ref<SocialLocalUser> user = SocialLocalUser::get_Current();
    const sr::Ref<System::String> userId = user->get_SocialUserId();
    if (userId.get() == nullptr) return;
    if (s_SocialReplyHandler.get() == nullptr)
        s_SocialReplyHandler = PluginServiceManager::ReplyHandler::FromFunction(&AnalyticsManager::OnSocialReply);
    PluginServiceManager::get_Instance()->Request(s_SocialReplyHandler);
    RelayEvent event;
    event.Add(Names::UserIdParameter, userId).Add(Names::FirstTimeText, user->get_Flag() ? "1" : "0");
    event.Log(Names::SocialLoginEvent);
}

void AnalyticsManager::OnSocialReply(sr::Ref<PluginServiceReply> reply) {
    const sr::Ref<SocialLocalUser> user = SocialLocalUser::get_Current();
    auto values = sr::New<AnalyticsValues>();
    values->SetText(Names::SocialUserIdParameter, ProfileText(user->get_SocialUserId()));
    values->SetInt(Names::ReplyCountParameter,
                   reply == nullptr || reply->entries == nullptr ? 0 : reply->entries->get_Count());
    values->SetText(Names::GameCenterTextParameter, ProfileText(user->get_GameCenterText()));
    values->SetInt(Names::FriendCountParameter, user->get_FriendCount());
    EventAnalyticsService::LogEvent(Names::SocialFriendsEvent, values);
}

void AnalyticsManager::LogScreenInfo(std::string_view screen, std::string_view, std::string_view) {
    if (!SaveDataLoader::get_StateFlag()) return;
    const int32_t count = SaveData::get_Root()->GetInt(sr::Str(SaveKeys::ScreenCounterKey));
    RelayEvent event;
    event.Add(Names::ScreenNameParameter, screen);
    NativeAnalytics::SetCustomKey(sr::Str(Names::RestrictionPropertyParameter),
                                  sr::Str(AnalyticsText::Of(FeatureRestrictions::GetSavedInt())));
    NativeAnalytics::SetCustomKey(sr::Str(Names::RestrictionTextParameter), FeatureRestrictions::GetSavedString());
    // The extra text (the age gate's entered date) is never sent.
    event.Add(Names::Stat77Div10Parameter, Stat77Tenths()).Add(Names::ScreenCountParameter, count);
    event.Log(Names::ScreenInfoEvent);
}

void AnalyticsManager::LogAgeGateEvent(std::string_view kind, const sr::Ref<System::String>& detail) {
    if (!SaveDataLoader::get_StateFlag()) return;
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const int32_t counter = root->GetInt(sr::Str(SaveKeys::AgeGateCounterKey));
    RelayEvent event;
    event.Add(Names::AgeGateKindParameter, kind);
    NativeAnalytics::SetCustomKey(sr::Str(Names::AgeGateAgeParameter),
                                  sr::Str(AnalyticsText::Of(root->GetInt(sr::Str(SaveKeys::AgeGateAgeKey), -1))));
    NativeAnalytics::SetCustomKey(sr::Str(Names::AgeGateSourceParameter),
                                  root->GetString(sr::Str(SaveKeys::AgeGateTextKey), sr::Str(Names::AgeGateSourceDefault)));
    event.Add(Names::AgeGateStatParameter, Stat77Tenths());
    if (detail.get() != nullptr) event.Add(Names::AgeGateDetailParameter, detail);
    event.Add(Names::AgeGateCounterParameter, counter);
    event.Log(Names::AgeGateEvent);
}

void AnalyticsManager::LogMenuAction(int32_t item, int32_t value) {
    if (!SaveDataLoader::get_StateFlag()) return;
    // The menu's counter is the link card's visits (0 without a card).
    const int32_t counter = LinkCard::get_Instance() != nullptr ? LinkCard::GetVisits() : 0;
    RelayEvent event;
    event.Add(Names::MenuItemParameter, AnalyticsContext(item))
        .Add(Names::MenuValueParameter, value)
        .Add(Names::MenuCounterParameter, counter);
    AddProgressBlock(event);
    event.Add(Names::Stat87Parameter, ProfileStat(87)).Add(Names::Stat90Parameter, ProfileStat(90));
    event.Log(Names::MenuActionEvent);
}

}  // namespace Game
