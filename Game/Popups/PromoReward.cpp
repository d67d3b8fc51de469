#include "Game/Popups/PromoReward.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Popups/GiftMessageParts.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/PromoRewards.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using GiftMessageParts::Lower;
using GiftMessageParts::Utf8Of;

using StringRef = sr::Ref<System::String>;

void PromoReward::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    url = sr::Str(PopupNames::PromoDefaultUrl);
    configSection = sr::Str(PopupNames::PromoConfigSection);
    promoIdKey = sr::Str(PopupNames::PromoIdConfigKey);
    urlKey = sr::Str(PopupNames::PromoUrlConfigKey);
    enabledKey = sr::Str(PopupNames::EnabledConfigKey);
    rewardKey = sr::Str(PopupNames::PromoRewardConfigKey);
    saveKeyPrefix = sr::Str(PopupNames::PromoSaveKeyPrefix);
}

void PromoReward::Start() {
    if (instance == nullptr) instance = sr::Ref<PromoReward>(this);
    EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this));
    PopupCallbacks::Register(get_gameObject(), PopupNames::PromoShowMethod, [] { return Show(); });
    PopupCallbacks::Register(get_gameObject(), PopupNames::PromoCheckMethod, [this] { return ShouldShow(); });
    if (GameConfig::get_IsLoaded()) OnConfigLoaded();
}

void PromoReward::OnDestroy() {
    PopupCallbacks::Unregister(get_gameObject());
    if (instance.get() == this) instance = nullptr;
}

void PromoReward::OnConfigLoaded() {
    if (!GameConfig::get_IsLoaded()) return;
    enabled = GameConfig::GetBool(false, configSection, enabledKey);
    if (!enabled) return;
    // The server's number picks one of the shipped reward links; without
    // it (or without links) the configured part of the link is used.
    const int32_t link = GameConfig::GetInt(-1, configSection, sr::Str(PopupNames::PromoLinkConfigKey));
    const sr::Ref<PromoRewards> links = PromoRewards::get_Instance();
    const StringRef configured = GameConfig::GetString(nullptr, configSection, urlKey);
    if (links != nullptr && !System::String::IsNullOrEmpty(links->ChooseUrl(link))) url = links->get_CurrentUrl();
    else if (configured.get() != nullptr) url = LinkOf(configured);
    promoId = GameConfig::GetString(System::String::Empty(), configSection, promoIdKey);
    rewardAmount = GameConfig::GetInt(0, configSection, rewardKey);
}

StringRef PromoReward::SaveKey() const {
    return sr::Str(Utf8Of(saveKeyPrefix) + std::string(PopupNames::KeySeparator) + Utf8Of(promoId));
}

bool PromoReward::ShouldShow() {
    state = SaveData::get_Root() != nullptr ? SaveData::get_Root()->GetString(SaveKey()) : nullptr;
    if (enabled && System::String::IsNullOrEmpty(state)) return true;
    GrantIfVisited();
    return false;
}

bool PromoReward::Show() {
    if (instance != nullptr) {
        instance->Report(PopupNames::PromoShownEvent);
        OrvanEngine::RunSummary::Append(sr::Str(PopupNames::PromoOffersReport), instance->url);
    }
    MenuScreenManager::FindScreen(sr::Str(PopupNames::PromoScreenName));
    return true;
}

void PromoReward::Visit() {
    if (!IsAllowed(url, allowedHosts)) {
        OrvanEngine::Debug::LogWarning(sr::Str("PromoReward: the link is not an allowed https address"));
        return;
    }
    state = sr::Str(PopupNames::PromoVisitedState);
    Report(PopupNames::AcceptedEvent);
    SaveState();
    OrvanEngine::RunSummary::Append(sr::Str(PopupNames::PromoLinksReport), url);
    OrvanEngine::Application::OpenURL(url);
}

void PromoReward::OnApplicationPause(bool paused) {
    if (!paused) GrantIfVisited();
}

void PromoReward::GrantIfVisited() {
    if (!(state == PopupNames::PromoVisitedState)) return;
    // The state moves on first, so a second return finds nothing to give.
    state = sr::Str(PopupNames::PromoRewardedState);
    Report(PopupNames::PromoRewardEvent);
    SaveState();
    if (rewardAmount > 0)
        PurchaseFlow::Buy(sr::Str(PopupNames::PromoRewardItem), rewardAmount, 0, 0,
                          sr::Str(Utf8Of(promoId) + std::string(PopupNames::PromoRewardSourceSuffix)), 0);
}

void PromoReward::Report(std::string_view action) const { AnalyticsManager::LogPromoEvent(action, Utf8Of(promoId)); }

void PromoReward::SaveState() {
    SaveData::SetString(SaveKey(), state);
    SaveData::Save(0);
}

StringRef PromoReward::LinkOf(const StringRef& configured) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string link(PopupNames::PromoUrlPrefix);
    for (const unsigned char c : Utf8Of(configured)) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            link += char(c);
        } else {
            link += '%';
            link += kHex[c >> 4];
            link += kHex[c & 15];
        }
    }
    return sr::Str(link);
}

bool PromoReward::IsAllowed(const StringRef& address, const sr::Ref<HostArray>& hosts) {
    static constexpr std::string_view kScheme = "https://";
    const std::string text = Utf8Of(address);
    if (text.compare(0, kScheme.size(), kScheme) != 0 || hosts.get() == nullptr) return false;
    const size_t end = text.find_first_of("/?#", kScheme.size());
    const std::string authority = Lower(text.substr(kScheme.size(), end == std::string::npos ? std::string::npos : end - kScheme.size()));
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    const std::string host = authority.substr(0, authority.find(':'));
    for (const StringRef& allowed : *hosts)
        if (allowed != nullptr && Lower(allowed->ToUtf8()) == host) return true;
    return false;
}

}  // namespace Game
