#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// A friend of a friends list: equal to another of the same id. Its picture
// is shared by every record of the id; the first one given stays.
class FriendRecord : public System::Object {
    SR_CLASS(FriendRecord, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using ImageTable = System::Collections::Generic::Dictionary<StringRef, sr::Ref<OrvanEngine::Texture2D>>;

    FriendRecord();
    FriendRecord(StringRef id, int32_t value);
    FriendRecord(StringRef id, StringRef userName);

    StringRef get_id() const { return id; }
    void set_id(const StringRef& value) { id = value; }
    StringRef get_userName() const { return userName; }
    void set_userName(const StringRef& value) { userName = value; }
    bool get_isFriend() const { return true; }
    OrvanEngine::SocialPlatforms::UserState get_state() const { return OrvanEngine::SocialPlatforms::UserState::Online; }
    sr::Ref<OrvanEngine::Texture2D> get_image() const;
    void set_image(const sr::Ref<OrvanEngine::Texture2D>& texture);

    bool Equals(const System::Object* other) const override;
    int32_t GetHashCode() const override;

    SR_NONSERIALIZED_FIELD(StringRef, id);
    SR_NONSERIALIZED_FIELD(StringRef, userName);
    SR_NONSERIALIZED_FIELD(int32_t, value) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, extra) = 0;
    SR_STATIC_FIELD(sr::Ref<ImageTable>, images);  // made at first use
};

}  // namespace Game
