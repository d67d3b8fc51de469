#include "Game/Store/Offers/RemoteLinkPrompt.h"

#include <cctype>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/Offers/LinkPrompts.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace {

using StringRef = sr::Ref<System::String>;
StringRef RemoteLinkStr(std::string_view text) { return sr::Str(text); }
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void RemoteLinkPrompt::Construct() {
    Singleton<RemoteLinkPrompt>::Construct();
    resolvedUrl = sr::Str("");
    seenKey = RemoteLinkStr(SaveKeys::RemoteLinkSeenKey);
    defaultUrl = RemoteLinkStr(LinkNames::RemoteLinkDefaultUrl);
}

bool RemoteLinkPrompt::ShouldShow() {
    if (!GameConfig::GetBool(false, RemoteLinkStr(LinkNames::RemoteLinkSwitchSection), RemoteLinkStr(LinkNames::RemoteLinkSwitchKey)))
        return false;
    const auto root = SaveData::get_Root();
    seen = root != nullptr && root->GetBool(seenKey);
    if (seen || !PromptGate::IsReady()) return false;
    resolvedUrl = ResolveUrl();
    return !(resolvedUrl == defaultUrl);
}

RemoteLinkPrompt::StringRef RemoteLinkPrompt::ResolveUrl() const {
    const StringRef text =
        GameConfig::GetString(defaultUrl, RemoteLinkStr(LinkNames::RemoteLinkUrlSection), RemoteLinkStr(LinkNames::RemoteLinkUrlKey));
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
