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

StringRef LinkStr(std::string_view text) { return sr::Str(text); }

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
        OrvanEngine::RunSummary::Append(LinkStr(LinkNames::LinksSummary), sr::Str("refused " + text));
        return;
    }
    OrvanEngine::RunSummary::Append(LinkStr(LinkNames::LinksSummary), sr::Str("opened " + text));
    OrvanEngine::Application::OpenURL(url);
}

bool PromptGate::IsReady() {
    return TrackTutorial::get_Exists() && !TrackTutorial::get_IsInPlay() && PlayerStats::GetStat(0) > 1;
}

// --- The link card -------------------------------------------------------------

// --- The remote link prompt ----------------------------------------------------

}  // namespace Game
