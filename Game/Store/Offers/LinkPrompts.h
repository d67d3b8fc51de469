#pragma once
// Links the remote configuration can offer the player. The link card: an
// address built from a configured id (percent-encoded), switched on or off
// by the configuration, with the number of times the player followed it
// kept in the save data; the configuration also switches the card that
// advertises it among the promo cards. The remote link prompt: a web page
// offered once, when the configuration switches it on and names an
// address other than the game's own. Only https addresses on the menus'
// allowed link hosts are ever opened: any other address switches the card
// off, and makes the prompt fall back to the game's own address (no
// prompt). A followed link is listed in the run summary's "menu links".
// Both report their answers to analytics: the card's as menu actions of
// the context where it was offered, the prompt's as the link opened or
// declined.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PromoSchedule;

namespace LinkNames {
inline constexpr std::string_view LinkCardConfigSection = "LinkCard";
inline constexpr std::string_view RemoteStopConfigSection = "Disabled";
inline constexpr std::string_view LinkCardIdKey = "Id";
inline constexpr std::string_view LinkCardFlagKey = "Flag";
inline constexpr std::string_view LinkCardPromptKey = "Prompt";
inline constexpr std::string_view LinkCardPromoKey = "Promo";
inline constexpr std::string_view LinkCardDefaultUrl = "https://links.example.invalid/";
inline constexpr std::string_view LinkCardNoIdMarker = "none";
inline constexpr std::string_view PromoUrlPrefix = "https://links.example.invalid/promo/";
inline constexpr std::string_view LinkUrlSuffix = "?from=game";
inline constexpr std::string_view LinkCardScheduleName = "LinkCard";

inline constexpr std::string_view RemoteLinkSwitchSection = "RemoteLink";
inline constexpr std::string_view RemoteLinkSwitchKey = "Enabled";
inline constexpr std::string_view RemoteLinkUrlSection = "RemoteLink";
inline constexpr std::string_view RemoteLinkUrlKey = "Url";
inline constexpr std::string_view RemoteLinkDefaultUrl = "https://links.example.invalid/";

inline constexpr std::string_view LinksSummary = "menu links";
}  // namespace LinkNames

// The text with every byte but the unreserved characters (letters, digits,
// "-", ".", "_", "~") written as %XX.
std::string PercentEncoded(std::string_view text);
// An https address whose host is on the menus' allowed link hosts.
bool IsAllowedLink(const sr::Ref<System::String>& url);
// Opens an allowed address, listing it in the summary as opened; any other
// is listed as refused and not opened.
void OpenAllowedLink(const sr::Ref<System::String>& url);

// Whether the menus may offer a prompt now: the tutorial's component is
// there, no tutorial is in play and the player has played more than one run.
class PromptGate {
public:
    static bool IsReady();
};

}  // namespace Game
