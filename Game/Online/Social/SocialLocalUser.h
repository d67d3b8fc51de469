#pragma once
// The social layer's records: the local player the engine's social API
// hands out in this game (logged into the social network and into Game
// Center, each on its own), the entries of a friends list with the first
// picture of each id, the profiles made from a friend-score list, and the
// reader of a friend's picture. Main thread.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class SocialLocalUser : public OrvanEngine::SocialPlatforms::LocalUser {
    SR_CLASS(SocialLocalUser, OrvanEngine::SocialPlatforms::LocalUser);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;

    void Construct() override;

    // The bridge's local user (the bridge made at first use); what the
    // analytics read of it.
    static sr::Ref<SocialLocalUser> get_Current();
    StringRef get_SocialUserId() const { return socialUserId; }
    StringRef get_GameCenterText() const { return gameCenterPlayerId; }
    bool get_Flag() const { return socialLoggedIn; }
    int32_t get_FriendCount();

    bool get_IsSocialLoggedIn() const { return socialLoggedIn; }
    bool get_IsGameCenterAuthenticated() const { return gameCenterAuthenticated; }
    sr::Ref<TextList> get_FriendIds() const { return friendIds; }
    StringRef get_FirstName() const { return firstName; }
    StringRef get_GameCenterAlias() const { return gameCenterAlias; }
    StringRef get_GameCenterPlayerId() const { return gameCenterPlayerId; }
    StringRef get_AccessToken() const { return accessToken; }
    StringRef get_Email() const { return email; }
    void set_AccessToken(const StringRef& value) { accessToken = value; }
    void set_Email(const StringRef& value) { email = value; }

    // A change of the flag is stored and reaches the engine's authenticated
    // flag (true when logging in, else Game Center's) and, logging in, the
    // bus (SocialNetworkLoggedIn); the list replaces friendIds in every case.
    void SetSocialLoggedIn(bool value, const sr::Ref<TextList>& friends);
    // The same for Game Center (GameCenterLoggedIn; off: the social flag).
    void SetGameCenterAuthenticated(bool value);
    void SetSocialUser(const StringRef& userId, const StringRef& name);
    void SetGameCenterUser(const StringRef& playerId, const StringRef& alias);
    bool IsFriend(const StringRef& id) const;
    // The id of the player on either network he is logged into (ordinal).
    bool IsLocalPlayerId(const StringRef& id) const;

    SR_NONSERIALIZED_FIELD(sr::Ref<TextList>, friendIds);
    SR_NONSERIALIZED_FIELD(bool, socialLoggedIn) = false;
    SR_NONSERIALIZED_FIELD(StringRef, firstName);
    SR_NONSERIALIZED_FIELD(StringRef, socialUserId);

private:
    // Kept in memory only: never logged, saved or reported.
    SR_PRIVATE_FIELD(StringRef, accessToken);
    SR_PRIVATE_FIELD(StringRef, email);

public:
    SR_NONSERIALIZED_FIELD(bool, gameCenterAuthenticated) = false;
    SR_NONSERIALIZED_FIELD(StringRef, gameCenterAlias);
    SR_NONSERIALIZED_FIELD(StringRef, gameCenterPlayerId);
};

// The scene's default picture of a friend without one.
class DefaultFriendPicture : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DefaultFriendPicture, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Texture2D>, picture);
};

// A friend's picture from the native friends list: a record whose picture
// field is set (not "0" or empty) is copied by its place in the list into a
// 128 x 128 RGBA buffer of the game's own; a record without one, outside the
// list or whose copy fails gives the fallback.
class NativePicture : public System::Object {
    SR_CLASS(NativePicture, System::Object);

public:
    static constexpr int32_t kSide = 128;
    static constexpr int32_t kBytes = kSide * kSide * 4;
    static sr::Ref<OrvanEngine::Texture2D> Load(const sr::Ref<System::String>& field, const sr::Ref<System::String>& list,
                                                int32_t index, const sr::Ref<OrvanEngine::Texture2D>& fallback);
};

}  // namespace Game
