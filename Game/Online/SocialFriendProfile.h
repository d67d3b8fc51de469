#pragma once
// A friend's profile made from a friend-score list: the profile base (a
// placeholder name and id, not a friend, state 3, a fresh 32 x 32 image)
// and where it came from.
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

class SocialFriendProfile : public OrvanEngine::SocialPlatforms::UserProfile {
    SR_CLASS(SocialFriendProfile, OrvanEngine::SocialPlatforms::UserProfile);

public:
    // The score list's kind words as sources; kNone for a profile made
    // elsewhere.
    static constexpr int32_t kSocialNetwork = 0;
    static constexpr int32_t kGameCenter = 1;
    static constexpr int32_t kOther = 3;
    static constexpr int32_t kNone = 4;

    int32_t get_Source() const { return source; }
    void set_Source(int32_t value) { source = value; }

    SR_NONSERIALIZED_FIELD(int32_t, source) = kNone;
};

}  // namespace Game
