#pragma once
// The game's video provider over the ads plug-in's offer-wall fake, for the
// tests that need rewarded videos served: a provider whose service counts as
// started (the fake answers the provider's object), with its video ready or
// not, and the fake's answers delivered as the player loop would.
#include "Game/Online/Ads/AdNames.h"
#include "Game/Online/Ads/VideoAdProvider.h"
#include "Plugins/Ads/AdServices.h"
#include "Runtime/Player/PluginMessageQueue.h"
#include "ScriptAPI/GameObject.h"

namespace gametest {

// The provider on the object (named as the game's), started: active unless
// started is false, its video advert held when ready; the fake's record
// empty, and no answer of an earlier test's fake left waiting (a video one
// showed and never delivered would otherwise finish in this one).
inline sr::Ref<Game::VideoAdProvider> StartVideoProvider(const sr::Ref<OrvanEngine::GameObject>& object, bool ready,
                                                         bool started = true) {
    object->set_name(sr::Str(Game::AdNames::VideoAdProviderObject));
    const sr::Ref<Game::VideoAdProvider> provider = object->AddComponent<Game::VideoAdProvider>();
    GetOfferWallService().reset();
    GetOfferWallService().setReceiver(std::string(Game::AdNames::VideoAdProviderObject));
    GetOfferWallService().clear();
    GetPluginMessageQueue().TakeAllForTesting();
    provider->initialised = started;
    provider->videoReady = ready;
    provider->videoAd = ready ? sr::Str("ad-test") : nullptr;
    return provider;
}

// The fake's answers waiting, delivered to their objects.
inline void DeliverOfferWallAnswers() { ::SendMessage(GetPluginMessageQueue()); }

}  // namespace gametest
