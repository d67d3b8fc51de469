#include "Game/Store/Offers/LinkPrompts.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/Offers/PromoCards.h"

#include <cctype>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

StringRef Str(std::string_view text) { return sr::Str(text); }

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string PercentEncoded(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

bool IsAllowedLink(const StringRef& url) { return url.get() != nullptr && PanelNavigator::IsAllowedLink(url); }

void OpenAllowedLink(const StringRef& url) {
    const std::string text = url.get() != nullptr ? url->ToUtf8() : "";
    if (!IsAllowedLink(url)) {
        OrvanEngine::RunSummary::Append(Str(LinkNames::LinksSummary), sr::Str("refused " + text));
        return;
    }
    OrvanEngine::RunSummary::Append(Str(LinkNames::LinksSummary), sr::Str("opened " + text));
    OrvanEngine::Application::OpenURL(url);
}

bool PromptGate::IsReady() {
    return TrackTutorial::get_Exists() && !TrackTutorial::get_IsInPlay() && PlayerStats::GetStat(0) > 1;
}

// --- The link card -------------------------------------------------------------

void LinkCard::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    url = Str(LinkNames::LinkCardDefaultUrl);
}

void LinkCard::Awake() {
    if (instance != nullptr && instance.get() != this) {
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(this));
        return;
    }
    instance = sr::Ref<LinkCard>(this);
}

void LinkCard::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::ConfigLoaded>(self);
    ApplyConfig();
}

void LinkCard::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
    if (instance.get() == this) instance = nullptr;
}

bool LinkCard::CanShow() {
    if (!instance->promptEnabled || !internetReachable()) return false;
    return !instance->disabled;
}

sr::Ref<PromoSchedule> LinkCard::SetPromoCardEnabled(bool enabled) {
    instance->promoCardEnabled = enabled;
    if (PromoCardChooser::instance == nullptr) return nullptr;
    for (const auto& schedule : *PromoCardChooser::GetSchedules())
        if (schedule != nullptr && schedule->name == Str(LinkNames::LinkCardScheduleName) && schedule->card != nullptr) {
            schedule->card->enabled = enabled;
            return schedule;
        }
    return nullptr;
}

void LinkCard::SetLinkId(const StringRef& id) {
    const std::string text = id.get() != nullptr ? id->ToUtf8() : "";
    if (text.empty() || text == LinkNames::LinkCardNoIdMarker) disabled = true;
    url = sr::Str(std::string(LinkNames::PromoUrlPrefix) + PercentEncoded(text) + std::string(LinkNames::LinkUrlSuffix));
    if (!IsAllowedLink(url)) disabled = true;
}

void LinkCard::ApplyConfig() {
    if (!GameConfig::get_IsLoaded()) return;
    const StringRef section = Str(LinkNames::LinkCardConfigSection);
    disabled = GameConfig::GetBool(true, section, Str(LinkNames::RemoteStopConfigSection));
    if (!disabled) {
        SetLinkId(GameConfig::GetString(nullptr, section, Str(LinkNames::LinkCardIdKey)));
        flagA = GameConfig::GetInt(0, section, Str(LinkNames::LinkCardFlagKey)) == 1;
        promptEnabled = GameConfig::GetInt(0, section, Str(LinkNames::LinkCardPromptKey)) == 1;
    }
    ApplyPromoCard();
}

void LinkCard::ApplyPromoCard() {
    SetPromoCardEnabled(!disabled && GameConfig::GetInt(0, Str(LinkNames::LinkCardConfigSection),
                                                        Str(LinkNames::LinkCardPromoKey)) == 1);
}

void LinkCard::OpenLink(int32_t context) {
    visits += 1;
    AnalyticsManager::LogMenuAction(context, 1);  // the report carries this visit
    OpenAllowedLink(url);
}

void LinkCard::ReportDeclined(int32_t context) { AnalyticsManager::LogMenuAction(context, 0); }

void LinkCard::OnSaveRequested() { SaveData::SetInt(Str(SaveKeys::LinkCardVisitsKey), visits); }

void LinkCard::LoadState(const sr::Ref<SaveDataSection>& root) {
    if (root != nullptr) visits = root->GetInt(Str(SaveKeys::LinkCardVisitsKey));
}

// --- The remote link prompt ----------------------------------------------------

void RemoteLinkPrompt::Construct() {
    Singleton<RemoteLinkPrompt>::Construct();
    resolvedUrl = sr::Str("");
    seenKey = Str(SaveKeys::RemoteLinkSeenKey);
    defaultUrl = Str(LinkNames::RemoteLinkDefaultUrl);
}

bool RemoteLinkPrompt::ShouldShow() {
    if (!GameConfig::GetBool(false, Str(LinkNames::RemoteLinkSwitchSection), Str(LinkNames::RemoteLinkSwitchKey)))
        return false;
    const auto root = SaveData::get_Root();
    seen = root != nullptr && root->GetBool(seenKey);
    if (seen || !PromptGate::IsReady()) return false;
    resolvedUrl = ResolveUrl();
    return !(resolvedUrl == defaultUrl);
}

RemoteLinkPrompt::StringRef RemoteLinkPrompt::ResolveUrl() const {
    const StringRef text =
        GameConfig::GetString(defaultUrl, Str(LinkNames::RemoteLinkUrlSection), Str(LinkNames::RemoteLinkUrlKey));
    if (text.get() == nullptr) return defaultUrl;
    const StringRef trimmed = sr::Str(Trimmed(text->ToUtf8()));
    return IsAllowedLink(trimmed) ? trimmed : defaultUrl;
}

void RemoteLinkPrompt::OpenLink() {
    const auto prompt = get_Instance();
    if (prompt == nullptr || System::String::IsNullOrEmpty(prompt->resolvedUrl)) return;
    AnalyticsManager::LogLinkOpened();
    OpenAllowedLink(prompt->resolvedUrl);
}

void RemoteLinkPrompt::Dismiss() { AnalyticsManager::LogLinkDeclined(); }

}  // namespace Game
