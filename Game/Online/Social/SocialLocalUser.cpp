#include "Game/Online/Social/SocialLocalUser.h"

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Online/NativeText.h"
#include "Game/Online/SocialBridge.h"
#include "Game/Online/Social/SocialNames.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Debug.h"

namespace Game {

// --- SocialLocalUser -----------------------------------------------------------

void SocialLocalUser::Construct() {
    OrvanEngine::SocialPlatforms::LocalUser::Construct();
    friendIds = TextList::New();
}

sr::Ref<SocialLocalUser> SocialLocalUser::get_Current() { return SocialBridge::Create()->get_LocalUser(); }

int32_t SocialLocalUser::get_FriendCount() {
    const sr::Ref<OrvanEngine::SocialPlatforms::ProfileArray> friends = get_friends();
    return friends.get() != nullptr ? friends->Length() : 0;
}

void SocialLocalUser::SetSocialLoggedIn(bool value, const sr::Ref<TextList>& friends) {
    if (value != socialLoggedIn) {
        socialLoggedIn = value;
        SetAuthenticated(value || gameCenterAuthenticated);
        if (value) EventBus::Send<Events::SocialNetworkLoggedIn>();
    }
    friendIds = friends;
}

void SocialLocalUser::SetGameCenterAuthenticated(bool value) {
    if (value == gameCenterAuthenticated) return;
    gameCenterAuthenticated = value;
    SetAuthenticated(value || socialLoggedIn);
    if (value) EventBus::Send<Events::GameCenterLoggedIn>();
}

void SocialLocalUser::SetSocialUser(const StringRef& userId, const StringRef& name) {
    socialUserId = userId;
    firstName = name;
}

void SocialLocalUser::SetGameCenterUser(const StringRef& playerId, const StringRef& alias) {
    gameCenterPlayerId = playerId;
    gameCenterAlias = alias;
}

bool SocialLocalUser::IsFriend(const StringRef& id) const { return friendIds.get() != nullptr && friendIds->Contains(id); }

bool SocialLocalUser::IsLocalPlayerId(const StringRef& id) const {
    if (id.get() == nullptr) return false;
    return (socialLoggedIn && socialUserId.get() != nullptr && id == socialUserId) ||
           (gameCenterAuthenticated && gameCenterPlayerId.get() != nullptr && id == gameCenterPlayerId);
}

// --- FriendRecord -----------------------------------------------------------------

// --- NativePicture ------------------------------------------------------------------

sr::Ref<OrvanEngine::Texture2D> NativePicture::Load(const sr::Ref<System::String>& field,
                                                    const sr::Ref<System::String>& list, int32_t index,
                                                    const sr::Ref<OrvanEngine::Texture2D>& fallback) {
    const std::string text = field.get() != nullptr ? field->Trim()->ToUtf8() : std::string();
    if (text != "0" && text != "1") {
        OrvanEngine::Debug::LogWarning(sr::Str("Friend score list: picture field \"" + text +
                                               "\" is neither 0 nor 1; the default picture is used"));
        return fallback;
    }
    if (text == "0" || index < 0) return fallback;
    std::vector<uint8_t> bytes(kBytes);
    if (socialCopyPicture(NativeText(list).get(), index, bytes.data(), kBytes) != kBytes) return fallback;
    auto colours = sr::Array<OrvanEngine::Color32>::New(kSide * kSide);
    for (int32_t i = 0; i < kSide * kSide; ++i)
        (*colours)[i] = OrvanEngine::Color32(bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]);
    // A format the device takes as it is.
    const sr::Ref<OrvanEngine::Texture2D> texture =
        OrvanEngine::Texture2D::Create(kSide, kSide, OrvanEngine::TextureFormat::RGBA32, true);
    texture->SetPixels32(colours);
    texture->Apply();
    return texture;
}

}  // namespace Game
