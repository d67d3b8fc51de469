#include "Game/Online/PluginReplyReceiver.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameRestarter.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Cloud/CloudManager.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

constexpr std::string_view kAdPlacementKey = "AdPlacement";

void ReplyLog(const std::string& text) { OrvanEngine::Debug::Log(sr::Str("PluginReplyReceiver: " + text)); }

std::string ReplyTextOf(const sr::Ref<System::Object>& value) {
    return value.get() != nullptr ? value->ToString()->ToUtf8() : std::string();
}

bool OneOf(int32_t value, std::initializer_list<int32_t> set) {
    for (int32_t v : set)
        if (v == value) return true;
    return false;
}

}  // namespace

sr::Ref<System::String> PluginDeploymentSettings::KeyAt(int32_t index) {
    return keys.get() != nullptr && index < keys->Length() && (*keys)[index].get() != nullptr ? (*keys)[index] : sr::Str("");
}

sr::Ref<System::String> PluginDeploymentSettings::ValueAt(int32_t index) {
    return values.get() != nullptr && index < values->Length() && (*values)[index].get() != nullptr ? (*values)[index]
                                                                                                   : sr::Str("");
}

void NativePlugins::SetConfigValue(const sr::Ref<System::String>& key, const sr::Ref<System::String>& value) {
    ++configValues;
    NativeUtils::SetConfigValue(key, value);
}

void NativePlugins::ConfigureAds(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g) {
    ++adConfigurations;
    lastAdConfiguration = IntArray::New(7);
    const int32_t words[] = {a, b, c, d, e, f, g};
    for (int32_t i = 0; i < 7; ++i) (*lastAdConfiguration)[i] = words[i];
    NativeAds::Configure(a, b, c, d, e, f, g);
}

void NativePlugins::LoadAd(const sr::Ref<System::String>& placement) {
    ++adLoads;
    NativeAds::LoadAd(placement);
}

void PluginReplyReceiver::Start() {
    Instance = sr::Ref<PluginReplyReceiver>(this);
    // The values go to the plug-ins as the deployment gave them: the 18th
    // under the ad placement's key with the 15th's value, the 20th with the 8th's.
    using Settings = PluginDeploymentSettings;
    for (int32_t i = 0; i < Settings::kCount; ++i) {
        sr::Ref<System::String> key = Settings::KeyAt(i), value = Settings::ValueAt(i);
        if (i == 17) key = sr::Str(kAdPlacementKey), value = Settings::ValueAt(14);
        if (i == 19) value = Settings::ValueAt(7);
        NativePlugins::SetConfigValue(key, value);
    }
    // The analytics start once the settings are stored; the relay holds it
    // until its gate opens.
    NativeUtils::PrepareStart();
    NativeAnalytics::Start();
    // The cloud plug-in's reports have their receiver from the start.
    CloudManager::EnsureReceiver();
    // The ad plug-in is configured once, at the start, for the device's
    // language and model.
    ConfigureAds();
    if (!UseFlowOverlay) {
        if (!GameConfig::NativeServicesOn) NativePlugins::StartUp();
        EventBus::Send<Events::PluginStartupDone>();
        return;
    }
    EventBus::Listen<Events::TransitionReleased>(sr::Ref<System::Object>(this));
    EventBus::Send<Events::PluginStartupDeferred>();
}

void PluginReplyReceiver::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PluginReplyReceiver::OnTransitionReleased() {
    // Not while the adverts' feature (3) is blocked: ShowDeferredPushAlert
    // checks it.
    if (UseFlowOverlay) NativeAds::ShowDeferredPushAlert();
}

void PluginReplyReceiver::OnAnalyticsValue(const sr::Ref<System::Object>& value) {
    AnalyticsManager::set_ReplyValue(sr::Str(ReplyTextOf(value)));
}

void PluginReplyReceiver::OnAnalyticsReport(const sr::Ref<System::Object>& data) {
    AnalyticsManager::Report(sr::EnumToString(AdFeatureWordKind(AdFeatureWord)), sr::Str(ReplyTextOf(data)));
}

void PluginReplyReceiver::Event3rdPartyActive(const sr::Ref<System::Object>&) {
    EventBus::Send<Events::TimeFreezeOn>();
    NativeAds::OnPluginAdOpened();
}

void PluginReplyReceiver::WatchPluginVideo(int32_t show) {
    if (Instance != nullptr) Instance->StartCoroutine(Instance->PluginVideoTimeout(show));
}

sr::Coro PluginReplyReceiver::PluginVideoTimeout(int32_t show) {
    const float start = OrvanEngine::Time::get_realtimeSinceStartup();
    while (OrvanEngine::Time::get_realtimeSinceStartup() - start < kPluginVideoAppearSeconds) co_yield nullptr;
    NativeAds::OnPluginVideoTimeout(show);
}

void PluginReplyReceiver::Event3rdPartyInactive(const sr::Ref<System::Object>&) {
    EventBus::Send<Events::TimeFreezeOff>();
    NativeAds::OnPluginAdClosed();
}

void PluginReplyReceiver::EventAdShown(const sr::Ref<System::Object>& kind) { ReplyLog("ad shown " + ReplyTextOf(kind)); }

void PluginReplyReceiver::AppLeavesBackground(const sr::Ref<System::Object>&) { ReplyLog("back from the background"); }

void PluginReplyReceiver::AppMemoryWarning(const sr::Ref<System::Object>&) {
    ReplyLog("memory warning");
    GameRestarter::RequestRelease();
}

void PluginReplyReceiver::OnPluginSignal() { EventBus::Send<Events::PluginSignalA>(); }

void PluginReplyReceiver::OnPluginTextA(const sr::Ref<System::Object>& text) {
    EventBus::Send<Events::PluginTextA>(text);
    EventBus::Send<Events::PluginTextB>(text);
}

void PluginReplyReceiver::OnPluginTextC(const sr::Ref<System::Object>& text) { EventBus::Send<Events::PluginTextC>(text); }

void PluginReplyReceiver::OnPluginTextD(const sr::Ref<System::Object>& text) { EventBus::Send<Events::PluginTextD>(text); }

void PluginReplyReceiver::OnPlayResumed() {
    EventBus::Send<Events::PlayTimeRestart>();
    EventBus::Send<Events::PluginSignalB>();
}

void PluginReplyReceiver::ConfigureAds() {
    if ((StartupFlags & 1) != 0) return;
    StartupFlags |= 1;
    // With the native services on, they set the ads up themselves: only the
    // word that the ads are configured goes out.
    if (GameConfig::NativeServicesOn) {
        EventBus::Send<Events::AdsConfigured>();
        return;
    }
    LocalNotificationQueue::RegisterWithPlatform();
    AdFeatureWord = 0;
    int32_t first = 0, third = 0, flag = 0;
    const sr::Ref<LanguageInfo> language = FindObjectOfType<LanguageInfo>();
    const int32_t languageCode = language != nullptr ? static_cast<int32_t>(language->get_LanguageBit()) : 0;
    const int32_t localeCode = language != nullptr ? static_cast<int32_t>(language->get_Locale()) : 0;
    const bool grouped = OneOf(languageCode, {512, 1024, 4096}) || OneOf(localeCode, {32, 16});
    if (languageCode != 2048 && localeCode != 8 && !grouped) {
        AdFeatureWord = 2048;
        flag = 64;
        first = 576;
        if (!OneOf(NativePlugins::deviceGeneration, {3, 7, 8, 9})) first = 865, third = 1024;
    }
    NativePlugins::ConfigureAds(first, 64, flag, third, 0, AdFeatureWord, 0);
    NativePlugins::LoadAd(sr::Str(kAdPlacementKey));
    EventBus::Send<Events::AdsConfigured>();
}

}  // namespace Game
