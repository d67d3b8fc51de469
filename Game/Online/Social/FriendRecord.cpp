#include "Game/Online/Social/FriendRecord.h"

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Online/NativeText.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Online/SocialBridge.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Debug.h"

namespace Game {

FriendRecord::FriendRecord() : id(sr::Str("")), userName(sr::Str("")) {}

FriendRecord::FriendRecord(StringRef id, int32_t value) : id(std::move(id)), userName(sr::Str("")), value(value) {}

FriendRecord::FriendRecord(StringRef id, StringRef userName) : id(std::move(id)), userName(std::move(userName)) {}

sr::Ref<OrvanEngine::Texture2D> FriendRecord::get_image() const {
    sr::Ref<OrvanEngine::Texture2D> texture;
    if (images.get() != nullptr && id.get() != nullptr) images->TryGetValue(id, texture);
    return texture;
}

void FriendRecord::set_image(const sr::Ref<OrvanEngine::Texture2D>& texture) {
    if (id.get() == nullptr) return;
    if (images.get() == nullptr) images = ImageTable::New();
    if (!images->ContainsKey(id)) images->Set(id, texture);
}

bool FriendRecord::Equals(const System::Object* other) const {
    const auto* record = dynamic_cast<const FriendRecord*>(other);
    if (record == nullptr) return false;
    if (id.get() == nullptr || record->id.get() == nullptr) return id.get() == record->id.get();
    return id->Equals(record->id.get());
}

int32_t FriendRecord::GetHashCode() const { return id.get() != nullptr ? id->GetHashCode() : 0; }

}  // namespace Game
