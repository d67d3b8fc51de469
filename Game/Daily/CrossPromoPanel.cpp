#include "Game/Daily/CrossPromoPanel.h"
#include "Game/Save/SaveKeys.h"

#include <cctype>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Map/MapDataLoader.h"
#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/WebRequest.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Daily/DailyDates.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/SystemInfo.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

namespace N = CrossPromoNames;
using StringRef = CrossPromoPanel::StringRef;

bool HasText(const StringRef& text) { return text.get() != nullptr && text->get_Length() > 0; }

sr::Ref<ConfigEntry> PromoEntry(std::string_view key) {
    return GameConfig::FindEntry(sr::Str(N::Section), sr::Str(key));
}

// The entry's text when the entry exists and has one; false for a missing
// entry (a present one without a text leaves the value alone).
bool ReadText(std::string_view key, StringRef& value) {
    const sr::Ref<ConfigEntry> entry = PromoEntry(key);
    if (entry.get() == nullptr) return false;
    StringRef text;
    if (ConfigParser::TryGetString(entry, text) && HasText(text)) value = text;
    return true;
}

}  // namespace

CrossPromoPanel::DateTime CrossPromoPanel::Now() { return localNow ? localNow() : DateTime::get_Now(); }

CrossPromoPanel::DateTime CrossPromoPanel::DefaultDate() { return DateTime(2000, 1, 1); }

void CrossPromoPanel::Awake() {
    lastPingTime = DefaultDate();
    lastOpened = DefaultDate();
    const auto child = [this](std::string_view name) {
        const sr::Ref<OrvanEngine::GameObject> found = FindChild(sr::Str(name), rootObject);
        if (found == nullptr)
            OrvanEngine::Debug::LogError(sr::Str("CrossPromoPanel: no child " + std::string(name) + " under the panel"));
        return found;
    };
    if (const sr::Ref<OrvanEngine::GameObject> title = child(N::TitleChildName); title != nullptr)
        textLabel = title->GetComponent<Panelkit::UILabel>();
    if (const sr::Ref<OrvanEngine::GameObject> image = child(N::ImageChildName); image != nullptr)
        imageWidget = image->GetComponent<Panelkit::UITexture>();
}

sr::Ref<OrvanEngine::GameObject> CrossPromoPanel::FindChild(const StringRef& name,
                                                            const sr::Ref<OrvanEngine::GameObject>& object) {
    if (object == nullptr) return nullptr;
    if (object->get_name() != nullptr && object->get_name()->ToUtf8() == name->ToUtf8()) return object;
    const sr::Ref<OrvanEngine::Transform> transform = object->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        if (const sr::Ref<OrvanEngine::GameObject> found = FindChild(name, transform->GetChild(i)->get_gameObject());
            found != nullptr)
            return found;
    return nullptr;
}

void CrossPromoPanel::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ProgressCheckpoint>(self);
    EventBus::Listen<Events::ConfigLoaded>(self);
    InteractionBlocker::Register(self, 0, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::SaveRequested>(self);
    networkReachable = internetReachable ? internetReachable() : NetworkStatus::IsInternetReachable();
    configValid = false;
    UpdateView();
}

void CrossPromoPanel::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    InteractionBlocker::Unregister(sr::Ref<System::Object>(this));
}

void CrossPromoPanel::Update() {
    if (!GameFlowManager::get_Exists() || GameFlowManager::get_CurrentState() == GameFlowState::Playing) return;
    const bool reachable = internetReachable ? internetReachable() : NetworkStatus::IsInternetReachable();
    if (reachable == networkReachable) return;
    networkReachable = reachable;
    Refresh();
}

void CrossPromoPanel::OnProgressCheckpoint() {
    networkReachable = internetReachable ? internetReachable() : NetworkStatus::IsInternetReachable();
    Refresh();
}

StringRef CrossPromoPanel::Clean(const StringRef& text, bool promo) {
    if (text.get() == nullptr) return text;
    if (promo) return text->Replace(sr::Str(N::RemovedToken), sr::Str(""))->Trim();
    return text->Replace(sr::Str(N::EscapedSeparator), sr::Str(N::TimeSeparator))->Trim();
}

bool CrossPromoPanel::AllowedApplicationAddress(const StringRef& address) const {
    if (!HasText(address) || allowedSchemes.get() == nullptr) return false;
    const std::string text = address->ToUtf8();
    const size_t end = text.find(N::SchemeSuffix);
    if (end == std::string::npos || end == 0) return false;
    for (const StringRef& scheme : *allowedSchemes)
        if (scheme != nullptr && scheme->ToUtf8() == text.substr(0, end)) return true;
    return false;
}

void CrossPromoPanel::OnConfigLoaded() {
    if (!GameConfig::get_IsLoaded()) return;
    configValid = false;
    StringRef text;
    if (const sr::Ref<ConfigEntry> entry = PromoEntry(N::KeyName);
        entry.get() != nullptr && ConfigParser::TryGetString(entry, text) && HasText(text)) {
        promoName = text;
        configValid = true;
    }
    // Each further entry: a missing one leaves the configuration incomplete
    // (the alternative address excepted); a present one's text is taken.
    const auto read = [this](std::string_view key, bool required, const std::function<void(const StringRef&)>& take) {
        StringRef value;
        if (!ReadText(key, value)) {
            if (required) configValid = false;
        } else if (value.get() != nullptr) {
            take(value);
        }
    };
    read(N::KeyText, true, [this](const StringRef& value) {
        promoText = Clean(value, true);
        if (textLabel != nullptr) textLabel->set_text(promoText);
    });
    read(N::KeyStoreId, true, [this](const StringRef& value) { storeId = value; });
    read(N::KeyExtra, true, [this](const StringRef& value) { extraText = Clean(value, false); });
    read(N::KeyScheme, true, [this](const StringRef& value) { appAddress = Clean(value, false) + sr::Str(N::SchemeSuffix); });
    read(N::KeyAltScheme, false,
         [this](const StringRef& value) { altAppAddress = Clean(value, false) + sr::Str(N::SchemeSuffix); });
    read(N::KeyImageUrl, true, [this](const StringRef& value) {
        imageAddress = ImageAddressOf(Clean(value, false));
        if (MapDataLoader::IsAllowedServer(imageAddress)) StartCoroutine(ImageRoutine(imageAddress));
    });
    if (const sr::Ref<ConfigEntry> entry = PromoEntry(N::KeyCooldown); entry.get() == nullptr)
        configValid = false;
    else if (int32_t seconds = 0; ConfigParser::TryGetInt(entry, seconds))
        cooldownSeconds = seconds;
    // Addresses from the download are checked before anything uses them.
    if (!AllowedApplicationAddress(appAddress) || (HasText(altAppAddress) && !AllowedApplicationAddress(altAppAddress)) ||
        !MapDataLoader::IsAllowedServer(imageAddress)) {
        if (configValid) OrvanEngine::Debug::LogWarning(sr::Str("CrossPromoPanel: an address of the configuration was refused"));
        configValid = false;
    }
    Refresh();
}

void CrossPromoPanel::Refresh() {
    if (configValid && networkReachable) {
        const auto canOpen = [](const StringRef& address) {
            return canOpenAddress ? canOpenAddress(address) : NativeDevice::CanOpenUrl(address);
        };
        installed = canOpen(appAddress);
        if (!installed && HasText(altAppAddress) && canOpen(altAppAddress)) {
            appAddress = altAppAddress;
            installed = true;
        }
        const DateTime now = Now();
        if (installed && lastPingTime.AddDays(1) < now && MapDataLoader::IsAllowedServer(pingAddress) &&
            AgeGate::get_IsAnswered() && !FeatureRestrictions::IsFeatureBlocked(N::PingFeature)) {
            ++pings;
            StartCoroutine(PingRoutine(pingAddress));
            lastPingTime = now;
        }
    }
    UpdateView();
}

void CrossPromoPanel::UpdateView() {
    inCooldown = lastOpened.AddSeconds(double(cooldownSeconds)) > Now();
    networkReachable = internetReachable ? internetReachable() : NetworkStatus::IsInternetReachable();
    const StringRef system = operatingSystem ? operatingSystem() : OrvanEngine::SystemInfo::get_operatingSystem();
    const bool show = configValid && !inCooldown && networkReachable && IsModernOs(system);
    if (getButton != nullptr) getButton->SetActive(!installed);
    if (openButton != nullptr) openButton->SetActive(installed);
    if (rootObject != nullptr) rootObject->SetActive(show);
}

bool CrossPromoPanel::IsModernOs(const StringRef& system) {
    if (system.get() == nullptr) return false;
    const std::string text = system->ToUtf8();
    size_t at = 0;
    while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == text.size()) return false;
    const size_t end = text.find(N::VersionSeparator, at);
    int32_t major = 0;
    if (!System::Int32::TryParse(sr::Str(text.substr(at, end == std::string::npos ? std::string::npos : end - at)).get(),
                                 major))
        major = 0;
    return major > N::ModernOsMajor;
}

CrossPromoPanel::DateTime CrossPromoPanel::FromUnixSeconds(int64_t seconds) {
    return DateTime(DateTime::kUnixEpochTicks, System::DateTimeKind::Utc).AddSeconds(double(seconds));
}

void CrossPromoPanel::OnClick() {
    const StringRef shown = textLabel != nullptr ? textLabel->get_text() : nullptr;
    NativeAnalytics::AddParameter(sr::Str(N::ParamName), HasText(shown) ? shown : sr::Str(N::DefaultName));
    NativeAnalytics::AddParameter(sr::Str(N::ParamCounter73), System::Int32::ToString(PlayerStats::GetStat(73)));
    NativeAnalytics::AddParameter(sr::Str(N::ParamTenths77), System::Single::ToString(float(PlayerStats::GetStat(77)) / 10.0f));
    NativeAnalytics::AddParameter(sr::Str(N::ParamCounter0), System::Int32::ToString(PlayerStats::GetStat(0)));
    NativeAnalytics::AddParameter(sr::Str(N::ParamValue0), System::Single::ToString(PlayerStats::GetStatFloat(0)));
    NativeAnalytics::LogEventWithParameters(sr::Str(N::ClickEvent));
    if (installed) {
        OrvanEngine::Application::OpenURL(appAddress);
        lastOpened = Now();
        Refresh();
    } else {
        NativeUtils::OpenStorePage(storeId);
    }
}

sr::Coro CrossPromoPanel::PingRoutine(StringRef address) {
    const sr::Ref<OrvanEngine::WWW> download = OrvanEngine::WWW::New(address);
    co_yield download;
    const StringRef error = download->get_error();
    int64_t ms = 0;
    if (HasText(error) || !System::Int64::TryParse(download->get_text().get(), ms)) {
        lastOpened = DefaultDate();  // the view is not updated
    } else {
        const DateTime answered = FromUnixSeconds(ms / 1000);
        if (answered > lastOpened) lastOpened = answered;
        UpdateView();
    }
    download->Dispose();
}

StringRef CrossPromoPanel::ImageAddressOf(const StringRef& configured) {
    if (!HasText(configured)) return configured;
    const std::string text = configured->ToUtf8();
    if (text.find("://") != std::string::npos) return configured;
    // A path of the game server's own, nothing that leads out of it.
    const std::string server = WebRequest::GameServerBase();
    if (server.empty() || text.front() == '/' || text.find("..") != std::string::npos ||
        text.find_first_of("\\?#@:") != std::string::npos)
        return configured;
    return sr::Str(server + text);
}

sr::Coro CrossPromoPanel::ImageRoutine(StringRef address) {
    const sr::Ref<OrvanEngine::WWW> download = WebRequest::NewDownload(address);
    co_yield download;
    if (HasText(download->get_error())) {
        configValid = false;  // the view is not updated
    } else if (download->get_size() < 1) {
        configValid = false;
        UpdateView();
    } else if (imageWidget != nullptr) {
        imageWidget->set_mainTexture(download->get_texture());
    }
    download->Dispose();
}

void CrossPromoPanel::OnSaveRequested() {
    if (lastPingTime.get_Ticks() > 0) SaveData::SetString(sr::Str(SaveKeys::CrossPromoLastPingKey), DailyDates::Write(lastPingTime, false));
    SaveData::SetString(sr::Str(SaveKeys::CrossPromoLastOpenedKey), DailyDates::Write(lastOpened, false));
}

void CrossPromoPanel::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    if (!DailyDates::TryRead(root, SaveKeys::CrossPromoLastPingKey, lastPingTime)) lastPingTime = DefaultDate();
    if (!DailyDates::TryRead(root, SaveKeys::CrossPromoLastOpenedKey, lastOpened)) lastOpened = DefaultDate();
}

}  // namespace Game
