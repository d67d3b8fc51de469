#include "Game/Framework/FlowServices.h"

#include <string>
#include <vector>

#include "Game/Character/CharacterServices.h"
#include "Game/Framework/AnimatedPanel.h"
#include "Game/Framework/Hud/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/SaveData.h"
#include "Game/Services/NativeAds.h"
#include "Game/Store/Settings/DeviceSettings.h"
#include "Game/Store/Settings/FeatureRestrictions.h"
#include "Game/Store/StoreServices.h"
#include "Game/Utilities/GameSettings.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

// The loading transition.

PageSequence::SequenceList& PageSequence::get_Instances() {
    if (instances.get() == nullptr) instances = SequenceList::New();
    return *instances;
}

void PageSequence::Awake() {
    get_Instances().Add(sr::Ref<PageSequence>(this));
    for (int32_t index = 0; pages.get() != nullptr && index < pages->Length(); ++index) SetPageAlpha(index, 0.f);
}

void PageSequence::SetPageAlpha(int32_t index, float alpha) {
    if (pages.get() == nullptr || index >= pages->Length()) return;
    const sr::Ref<OrvanEngine::GameObject>& page = (*pages)[index];
    if (page == nullptr) return;
    if (const auto panel = page->GetComponent<Panelkit::UIPanel>(); panel != nullptr) panel->set_alpha(alpha);
}

void PageSequence::OnDestroy() { get_Instances().Remove(sr::Ref<PageSequence>(this)); }

void PageSequence::Play(bool initialDelay) {
    if (running.get() != nullptr) StopCoroutine(running);
    running = nullptr;
    playing = true;
    running = StartCoroutine(PlayRoutine(initialDelay));
}

void PageSequence::Call(const sr::Ref<PageCallback>& callback, int32_t index, int32_t last) {
    if (callback.get() != nullptr) callback->Invoke(index, last);
}

sr::Coro PageSequence::Wait(float seconds) {
    const float end = OrvanEngine::Time::get_realtimeSinceStartup() + seconds;
    while (OrvanEngine::Time::get_realtimeSinceStartup() < end) co_yield nullptr;
}

sr::Coro PageSequence::Fade(int32_t index, float from, float to) {
    const float start = OrvanEngine::Time::get_realtimeSinceStartup();
    const float end = start + fadeTime;
    for (float now = start; now < end; now = OrvanEngine::Time::get_realtimeSinceStartup()) {
        SetPageAlpha(index, from + (to - from) * ((now - start) / fadeTime));
        co_yield nullptr;
    }
    SetPageAlpha(index, to);
}

sr::Coro PageSequence::PlayRoutine(bool initialDelay) {
    if (initialDelay) co_yield StartCoroutine(Wait(kInitialDelay));
    const int32_t last = pageCount > 0 ? pageCount - 1 : 0;
    for (int32_t index = 0; index <= last; ++index) {
        Call(onPageBegin, index, last);
        co_yield StartCoroutine(Fade(index, 0.f, 1.f));
        Call(onPageShown, index, last);
        co_yield StartCoroutine(Wait(holdTime));
        if (index == last)
            while (!finishAfterLastPage) co_yield nullptr;
        Call(onPageHiding, index, last);
        co_yield StartCoroutine(Fade(index, 1.f, 0.f));
        Call(onPageHidden, index, last);
    }
    playing = false;
    running = nullptr;
}

// The revive's questions and statistics; the analytics.

int32_t ReviveOffer::FreeRevives() {
    return PowerupGenerator::GetUpgradeLevelRaw(kFreeReviveRow, CharacterSelection::get_CurrentCharacter());
}

bool ReviveOffer::CanReviveFree() { return FreeRevives() > 0 && !freeSpent; }

bool ReviveOffer::CanReviveBought(bool free) {
    return !free && GameSettings::Instance != nullptr && GameSettings::GetInt(kPaidReviveSetting) != 0;
}

bool ReviveOffer::CanReviveByVideo(bool free) {
    if (free || GameSettings::Instance == nullptr) return false;
    const int32_t cap = GameSettings::GetInt(kVideoCapSetting);
    if (offerLive && cap >= 0 && GetStat(kAfterStoreVideoStat) >= cap) return false;
    if (FeatureRestrictions::IsFeatureBlocked(kVideoFeature) || DeviceQuality::IsLowEndDevice() ||
        GameSettings::GetInt(kVideoReviveSetting) == 0 || !NativeAds::IsRewardedVideoEnabled())
        return false;
    if (videoReady) return !offersSuppressed;
    ++videoLoads;
    return false;
}

int32_t ReviveOffer::GetStat(int32_t id) {
    if (stats.get() == nullptr) return 0;
    return (*stats)[id];
}

void ReviveOffer::AddToStat(int32_t id, int32_t amount) {
    if (stats.get() == nullptr) stats = sr::Array<int32_t>::New(256);
    (*stats)[id] += amount;
}

void GameAnalytics::LogEvent(std::string_view name, std::string_view parameter) {
    if (logged.get() == nullptr) logged = TextList::New();
    std::string text(name);
    if (!parameter.empty()) text.append(":").append(parameter);
    logged->Add(sr::Str(text));
}

}  // namespace Game
