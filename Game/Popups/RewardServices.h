#pragma once
// What the reward screens ask of the post-run value, the character event,
// the item cards and the analytics, each in the least
// form they need. Each class keeps the name and the
// calls its owner will give it; the owner fills the body.
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Game/Store/StoreItemWidgets.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The post-run value the run's notice (kind 23) shows in its title.
class PostRunValue : public Singleton<PostRunValue> {
    SR_CLASS(PostRunValue, Singleton<PostRunValue>);

public:
    static constexpr std::string_view NoticeTextKey = "notice_post_run_value";
    SR_FIELD(float, value) = 0;
    // The localized format text filled with the value.
    sr::Ref<System::String> GetNoticeText() const;
};

// The character event's collecting counts: in this version both are 0.
class UnlockEventCounter : public System::Object {
    SR_CLASS(UnlockEventCounter, System::Object);

public:
    static int32_t GetCollected() { return 0; }
    static int32_t GetGoal() { return 0; }
};

// The display settings of an item card, and the drawing of an item on them.
class ItemCard : public StoreItemWidgetHolder {
    SR_CLASS(ItemCard, StoreItemWidgetHolder);
};

class ItemCardRenderer : public System::Object {
    SR_CLASS(ItemCardRenderer, System::Object);

public:
    // flag: the card shows the price even while offers are suspended.
    static void Draw(const sr::Ref<StoreItemWidgets>& widgets, const sr::Ref<StoreItem>& item, bool flag) {
        StoreItemPresenter::ShowAll(widgets, item, flag);
    }
};

}  // namespace Game
