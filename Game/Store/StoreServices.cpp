#include "Game/Store/StoreServices.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Services/AnalyticsEvents.h"
#include "Game/Services/NativeAds.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreNames.h"

namespace Game {

void VideoAdProvider::PlayRewardedVideo(const sr::Ref<OrvanEngine::ScriptBehaviour>& runner) {
    ++videosPlayed;
    if (outcome == VideoOutcome::NoAnswer || runner == nullptr) return;
    runner->StartCoroutine(PlayFor(runner, outcomeFrames, outcome));
}

sr::Coro VideoAdProvider::PlayFor(sr::Ref<OrvanEngine::ScriptBehaviour>, int32_t frames, VideoOutcome ending) {
    for (int32_t i = 0; i < frames; ++i) co_yield nullptr;
    if (ending == VideoOutcome::Failed) {
        auto args = EventBus::ArgumentArray::element_type::New(2);
        (*args)[0] = sr::Str("video failed");
        (*args)[1] = sr::Box(failureCode);
        EventBus::SendWithArgs(sr::Str(StoreNames::PurchaseFailed), args);
        co_return;
    }
    // id, two texts, count, mode (2: an award), reason, silent, source.
    const sr::Ref<System::String> reward = NativeAds::pendingReward.get() != nullptr ? NativeAds::pendingReward : sr::Str("");
    auto args = EventBus::ArgumentArray::element_type::New(8);
    (*args)[0] = reward;
    (*args)[1] = sr::Str("");
    (*args)[2] = sr::Str("");
    (*args)[3] = sr::Box(int32_t(1));
    (*args)[4] = sr::Box(int32_t(2));
    (*args)[5] = sr::Box(int32_t(0));
    (*args)[6] = sr::Box(int32_t(0));
    (*args)[7] = sr::Str("rewarded video");
    EventBus::SendWithArgs(sr::Str(StoreNames::GrantRequested), args);
}

void StoreAnalytics::LogCurrencyPurchase(const StringRef& id, int32_t price) {
    RelayEvent().Add("item", id).Add("price", price).Log("StoreCurrencyPurchase");
}

void StoreAnalytics::LogItemGranted(const StringRef& id, int32_t amount, const StringRef& source) {
    RelayEvent().Add("item", id).Add("amount", amount).Add("source", source).Log("StoreItemGranted");
}

void StoreAnalytics::LogTrackedFollowUp(const StringRef& trackedId, const StringRef& id, int32_t amount) {
    RelayEvent().Add("link", trackedId).Add("item", id).Add("amount", amount).Log("StoreLinkFollowUp");
}

void StoreAnalytics::LogRewardedVideoStart(const StringRef& provider, const StringRef& currency,
                                           const StringRef& rewardId) {
    RelayEvent().Add("provider", provider).Add("currency", currency).Add("reward", rewardId).Log("StoreRewardedVideo");
}

void StoreAnalytics::LogPurchaseFailure(const StringRef& id, const StringRef& detail, bool restored, int32_t code) {
    RelayEvent().Add("item", id).Add("detail", detail).Add("restored", restored).Add("code", code).Log(
        "StorePurchaseFailure");
}

}  // namespace Game
