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

class LinkCard : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LinkCard, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_NONSERIALIZED_FIELD(bool, disabled) = true;
    SR_NONSERIALIZED_FIELD(int32_t, visits) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, url);
    SR_NONSERIALIZED_FIELD(bool, flagA) = false;
    SR_NONSERIALIZED_FIELD(bool, promptEnabled) = false;
    // Whether the configuration switches the link's promo card on (the
    // card of the promo chooser's link schedule record).
    SR_NONSERIALIZED_FIELD(bool, promoCardEnabled) = false;

    SR_STATIC_FIELD(sr::Ref<LinkCard>, instance);
    // The device's reachability (the tests stand in for it).
    static inline std::function<bool()> internetReachable = [] { return NetworkStatus::IsInternetReachable(); };

    void Construct() override;

    static sr::Ref<LinkCard> get_Instance() { return instance; }
    static void set_Instance(const sr::Ref<LinkCard>& value) { instance = value; }
    static int32_t GetVisits() { return instance->visits; }
    static void SetVisits(int32_t value) { instance->visits = value; }
    // The link may be offered: the configuration's prompt switch is on, the
    // internet is reachable and the link is on.
    static bool CanShow();
    // The link schedule record whose card it switched, or null.
    static sr::Ref<PromoSchedule> SetPromoCardEnabled(bool enabled);

    void OpenLink(int32_t context);
    void ReportDeclined(int32_t context);
    // An empty id, the marker or an address that is not allowed switches the
    // link off; the address is built either way.
    void SetLinkId(const StringRef& id);
    void ApplyConfig();
    void ApplyPromoCard();
    bool get_FlagA() const { return flagA; }

    void OnSaveRequested();
    void OnConfigLoaded() { ApplyConfig(); }
    void LoadState(const sr::Ref<SaveDataSection>& root);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void Start();
    void OnDestroy();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

class RemoteLinkPrompt : public Singleton<RemoteLinkPrompt> {
    SR_CLASS(RemoteLinkPrompt, Singleton<RemoteLinkPrompt>);

public:
    using StringRef = sr::Ref<System::String>;

    SR_NONSERIALIZED_FIELD(StringRef, resolvedUrl);
    SR_NONSERIALIZED_FIELD(StringRef, seenKey);
    SR_NONSERIALIZED_FIELD(bool, seen) = false;
    SR_NONSERIALIZED_FIELD(StringRef, defaultUrl);

    void Construct() override;

    bool ShouldShow();
    // The configured address, trimmed, when it is an allowed https address;
    // otherwise (none, another scheme or host, no address) the default.
    StringRef ResolveUrl() const;
    // Opens the address the last ShouldShow found; nothing before one.
    void OpenLink();
    void Dismiss();

private:
    SR_METHOD(OpenLink);
    SR_METHOD(Dismiss);
};

}  // namespace Game
