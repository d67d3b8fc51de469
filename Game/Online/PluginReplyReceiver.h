#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What the ad plug-in is configured to offer (the reply receiver's
// AdFeatureWord): the analytics reports the plug-in asks for go under the
// name of its value.
SR_ENUM_CLASS(AdFeatureWordKind, int32_t, "", StandardAds = 0, FullAds = 2048);

// The plug-in configuration a deployment gives the build, outside the
// game's data: twenty (key, value) texts, empty unless the deployment sets
// them. Never logged.
class PluginDeploymentSettings : public System::Object {
    SR_CLASS(PluginDeploymentSettings, System::Object);

public:
    using TextArray = sr::Array<sr::Ref<System::String>>;
    static constexpr int32_t kCount = 20;
    static sr::Ref<System::String> KeyAt(int32_t index);
    static sr::Ref<System::String> ValueAt(int32_t index);
    SR_STATIC_FIELD(sr::Ref<TextArray>, keys);    // kCount texts when set
    SR_STATIC_FIELD(sr::Ref<TextArray>, values);  // kCount texts when set
};

// What the game hands the native plug-in layer and the ad plug-in: each
// reaches its binding and is counted.
class NativePlugins : public System::Object {
    SR_CLASS(NativePlugins, System::Object);

public:
    using IntArray = sr::Array<int32_t>;
    static void SetConfigValue(const sr::Ref<System::String>& key, const sr::Ref<System::String>& value);
    static void ConfigureAds(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g);
    static void LoadAd(const sr::Ref<System::String>& placement);
    static void StartUp() { ++startUps; }
    SR_STATIC_FIELD(int32_t, configValues) = 0;
    SR_STATIC_FIELD(int32_t, adConfigurations) = 0;
    SR_STATIC_FIELD(sr::Ref<IntArray>, lastAdConfiguration);
    SR_STATIC_FIELD(int32_t, adLoads) = 0;
    SR_STATIC_FIELD(int32_t, startUps) = 0;
    SR_STATIC_FIELD(int32_t, deviceGeneration) = 0;  // the device family's generation; 0 unknown
};

// On the object "PlugIns": the native plug-ins' answers, by name. An
// advert taking the screen freezes time and its end thaws it; an advert
// shown and the return from the background are only logged; once the
// loading transition lets go, a push alert that came while the game was
// starting is shown (unless the adverts' feature is blocked); ConfigureAds
// configures the ad plug-in once for the device's language and model (with
// the configuration's native services on, it only says they are configured).
class PluginReplyReceiver : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PluginReplyReceiver, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, StartupFlags) = 0;  // bit 0: the ads are configured
    SR_FIELD(bool, UseFlowOverlay) = true;
    SR_FIELD(int32_t, AdFeatureWord) = 0;

    SR_STATIC_FIELD(sr::Ref<PluginReplyReceiver>, Instance);

    SR_METHOD(Event3rdPartyActive);
    SR_METHOD(Event3rdPartyInactive);
    SR_METHOD(EventAdShown);
    SR_METHOD(AppLeavesBackground);
    SR_METHOD(AppMemoryWarning);
    SR_METHOD(OnPluginSignal);
    SR_METHOD(OnPluginTextA);
    SR_METHOD(OnPluginTextC);
    SR_METHOD(OnPluginTextD);
    SR_METHOD(OnPlayResumed);
    SR_METHOD(ConfigureAds);
    SR_METHOD(OnAnalyticsValue);
    SR_METHOD(OnAnalyticsReport);
    void Event3rdPartyActive(const sr::Ref<System::Object>& text);
    void Event3rdPartyInactive(const sr::Ref<System::Object>& text);
    void EventAdShown(const sr::Ref<System::Object>& kind);
    void AppLeavesBackground(const sr::Ref<System::Object>& text);
    // The system is short of memory: a release and a restart at the home,
    // where the device releases memory.
    void AppMemoryWarning(const sr::Ref<System::Object>& text);
    void OnPluginSignal();
    void OnPluginTextA(const sr::Ref<System::Object>& text);
    void OnPluginTextC(const sr::Ref<System::Object>& text);
    void OnPluginTextD(const sr::Ref<System::Object>& text);
    void OnPlayResumed();
    void ConfigureAds();
    // A value the plug-ins answer an analytics question with, kept by the
    // analytics manager; a report they ask for, sent as an event named after
    // the ads' configuration (AdFeatureWordKind).
    void OnAnalyticsValue(const sr::Ref<System::Object>& value);
    void OnAnalyticsReport(const sr::Ref<System::Object>& data);
    // Gives the plug-in's rewarded video number `show` its time to appear
    // (real time: a video freezes the game's).
    static void WatchPluginVideo(int32_t show);
    static constexpr float kPluginVideoAppearSeconds = 3;

private:
    sr::Coro PluginVideoTimeout(int32_t show);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTransitionReleased);
    void Start();
    void OnDestroy();
    void OnTransitionReleased();
};

}  // namespace Game
