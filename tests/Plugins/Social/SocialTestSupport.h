#pragma once

#include <memory>
#include <string>

#include "Platform/Services/SocialNetworkService.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Social/SocialNetworkPlugin.h"

namespace sntest {

// A social network's SDK of its own, answering inline, with the plugin
// unblocked on it; a test scripts it through the returned pointer.
inline services::SocialNetworkService* InstallSocialNetwork() {
    ResetSocialNetworkPluginForTesting();
    auto service = std::make_unique<services::SocialNetworkService>();
    service->delivery = services::SnDelivery::Inline;
    services::SocialNetworkService* raw = service.get();
    services::SocialNetworkService::install(std::move(service));
    socialNetworkSetAgeBlocked(false);
    return raw;
}

// The player logged in with a cached token of these permissions.
inline void LogIn(services::SocialNetworkService& sdk, const std::string& userJson,
                  std::vector<std::string> permissions = {"public_profile", "user_friends", "email"}) {
    sdk.cachedToken = services::SnToken{"tok-1", std::move(permissions)};
    sdk.me = userJson;
    socialNetworkLoginRead();
}

inline void UninstallSocialNetwork() {
    services::SocialNetworkService::install(nullptr);
    ResetSocialNetworkPluginForTesting();
}

}  // namespace sntest
