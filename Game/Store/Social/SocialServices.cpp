#include "Game/Store/Social/SocialServices.h"

#include <string>


namespace Game {

void RewardsGrantedScreen::ShowRewardsTitled(const StringRef& titleKey, const sr::Ref<TextList>& ids,
                                             const StringRef&) {
    if (ids.get() == nullptr || ids->get_Count() == 0) return;
    std::string line = (titleKey.get() != nullptr ? titleKey->ToUtf8() : std::string()) + ":";
    for (const StringRef& id : *ids) line += " " + (id.get() != nullptr ? id->ToUtf8() : std::string());
    if (shown.get() == nullptr) shown = TextList::New();
    shown->Add(sr::Str(line));
}

bool ProgressAwards::TryAward(int32_t type) {
    if (asked.get() == nullptr) asked = TypeList::New();
    asked->Add(type);
    return false;
}

}  // namespace Game
