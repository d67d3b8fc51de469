#include "Game/Online/Social/OnlineRequestRelay.h"

#include <string>

#include "Game/Online/Social/SocialHub.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void OnlineRequestRelay::OnOnlineRequest(const sr::Ref<OrvanEngine::GameObject>&) {
    const auto hub = SocialHub::get_Instance();
    OrvanEngine::RunSummary::Append(
        sr::Str("online requests"),
        sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) +
                (hub == nullptr                        ? " no hub"
                 : SocialHub::platform.get() == nullptr ? " no platform"
                 : SocialHub::platform->get_LocalUser()->get_IsSocialLoggedIn() ? " logged in"
                                                                                : " logging in")));
    if (hub != nullptr) hub->InviteOrLogin();
}

}  // namespace Game
