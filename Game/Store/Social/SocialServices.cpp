#include "Game/Store/Social/SocialServices.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Store/Social/SocialNames.h"

namespace Game {

bool ProgressAwards::TryAward(int32_t type) {
    if (asked.get() == nullptr) asked = TypeList::New();
    asked->Add(type);
    return false;
}

sr::Ref<FriendRecordList> FriendRecordList::get_Instance() {
    if (instance.get() == nullptr) instance = sr::New<FriendRecordList>();
    return instance;
}

void FriendRecordList::Refresh() {
    ++refreshes;
    EventBus::Send(SocialNames::FriendRecordsUpdated);
}

}  // namespace Game
