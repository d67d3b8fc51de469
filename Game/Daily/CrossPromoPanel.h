#pragma once
// The menu's advert for another application of ours. Everything it shows
// comes from the downloaded configuration's section: a text, an image, the
// application's addresses, its store page and a cooldown. The panel shows
// an open button when the system can open the application (else a get
// button); a tap is logged and opens the one or the other. While the
// application is installed, a daily ping to the promotion service may move
// the time it was last opened; once opened through the panel it stays
// hidden for the cooldown. It shows only with a complete configuration, the
// image arrived, internet access and an operating system above version 6.
//
// Addresses are checked before use: the ping and the image must be https
// (or on this machine; an image address that is a plain path is the game
// server's, the server's root trusted for it as for its other downloads), the application's addresses must use a scheme on
// allowedSchemes; anything else leaves the configuration invalid. The ping
// carries no device identifier and goes only once the age gate is answered
// and feature 3 is not blocked.
#include <cstdint>
#include <functional>
#include <string_view>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {
class UILabel;
class UITexture;
}  // namespace Panelkit

namespace Game {

class SaveDataSection;

namespace CrossPromoNames {
inline constexpr std::string_view Section = "CrossPromoSection";
inline constexpr std::string_view KeyName = "CrossPromoKeyName";
inline constexpr std::string_view KeyText = "CrossPromoKeyText";
inline constexpr std::string_view KeyStoreId = "CrossPromoKeyStoreId";
inline constexpr std::string_view KeyExtra = "CrossPromoKeyExtra";
inline constexpr std::string_view KeyScheme = "CrossPromoKeyScheme";
inline constexpr std::string_view KeyAltScheme = "CrossPromoKeyAltScheme";
inline constexpr std::string_view KeyImageUrl = "CrossPromoKeyImageUrl";
inline constexpr std::string_view KeyCooldown = "CrossPromoKeyCooldown";
inline constexpr std::string_view SchemeSuffix = "://";
inline constexpr std::string_view EscapedSeparator = "%3A";
inline constexpr std::string_view TimeSeparator = ":";
inline constexpr std::string_view RemovedToken = "\\n";
inline constexpr std::string_view VersionSeparator = ".";
inline constexpr std::string_view TitleChildName = "Title";
inline constexpr std::string_view ImageChildName = "Image";
inline constexpr std::string_view ClickEvent = "CrossPromoClickEvent";
inline constexpr std::string_view ParamName = "CrossPromoParamName";
inline constexpr std::string_view DefaultName = "CrossPromoDefaultName";
inline constexpr std::string_view ParamCounter73 = "StatsParamCounter73";
inline constexpr std::string_view ParamTenths77 = "StatsParamTenths77";
inline constexpr std::string_view ParamCounter0 = "StatsParamCounter0";
inline constexpr std::string_view ParamValue0 = "StatsParamValue0";
inline constexpr int32_t PingFeature = 3;
inline constexpr int32_t ModernOsMajor = 6;
}  // namespace CrossPromoNames

class CrossPromoPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CrossPromoPanel, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TextArray = sr::Array<StringRef>;
    using DateTime = System::DateTime;

    SR_NONSERIALIZED_FIELD(DateTime, lastPingTime);
    SR_NONSERIALIZED_FIELD(bool, networkReachable) = false;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, rootObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, getButton);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, openButton);
    // The promotion service's ping address (https); none: no ping.
    SR_FIELD(StringRef, pingAddress);
    // The schemes the application's addresses may use.
    SR_FIELD(sr::Ref<TextArray>, allowedSchemes);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, textLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UITexture>, imageWidget);
    SR_NONSERIALIZED_FIELD(StringRef, promoName);
    SR_NONSERIALIZED_FIELD(StringRef, promoText);
    SR_NONSERIALIZED_FIELD(StringRef, appAddress);
    SR_NONSERIALIZED_FIELD(StringRef, altAppAddress);
    SR_NONSERIALIZED_FIELD(StringRef, storeId);
    SR_NONSERIALIZED_FIELD(StringRef, extraText);
    SR_NONSERIALIZED_FIELD(StringRef, imageAddress);
    SR_NONSERIALIZED_FIELD(int32_t, cooldownSeconds) = 0;
    SR_NONSERIALIZED_FIELD(DateTime, lastOpened);
    SR_NONSERIALIZED_FIELD(bool, installed) = false;
    SR_NONSERIALIZED_FIELD(bool, configValid) = false;
    SR_NONSERIALIZED_FIELD(bool, inCooldown) = false;
    SR_NONSERIALIZED_FIELD(int32_t, pings) = 0;  // pings started

    // What the panel asks of the device; tests put their own answers here.
    static inline std::function<bool()> internetReachable;
    static inline std::function<bool(const StringRef&)> canOpenAddress;
    static inline std::function<StringRef()> operatingSystem;
    static inline std::function<DateTime()> localNow;

    StringRef get_ExtraText() const { return extraText; }

    static sr::Ref<OrvanEngine::GameObject> FindChild(const StringRef& name, const sr::Ref<OrvanEngine::GameObject>& object);
    static bool IsModernOs(const StringRef& system);
    static DateTime FromUnixSeconds(int64_t seconds);
    // The cleaned configuration text: the escaped separators restored and
    // the ends trimmed (the removed token dropped too, for the promo text).
    static StringRef Clean(const StringRef& text, bool promoText);
    // The image's address: one with a scheme as it is, a plain path below
    // the game server's address (as it is without a server: refused then).
    static StringRef ImageAddressOf(const StringRef& configured);

    void Refresh();
    void UpdateView();

    SR_METHOD(OnProgressCheckpoint);
    void OnProgressCheckpoint();
    SR_METHOD(OnConfigLoaded);
    void OnConfigLoaded();
    SR_METHOD(OnSaveRequested);
    void OnSaveRequested();
    SR_METHOD(OnSaveDataLoaded);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);
    SR_METHOD(OnClick);
    void OnClick();

    sr::Coro PingRoutine(StringRef address);
    sr::Coro ImageRoutine(StringRef address);

protected:
    SR_METHOD(Awake);
    void Awake();
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();
    SR_METHOD(OnDestroy);
    void OnDestroy();

private:
    bool AllowedApplicationAddress(const StringRef& address) const;
    static DateTime Now();
    static DateTime DefaultDate();
};

}  // namespace Game
