#include "Game/Online/Social/SocialServices.h"

#include <string>


namespace Game {

bool ProgressAwards::TryAward(int32_t type) {
    if (asked.get() == nullptr) asked = TypeList::New();
    asked->Add(type);
    return false;
}

}  // namespace Game
