#pragma once
// The reward notices' records: every grant the player is told of goes
// through NoticeService::Show, which hands the notice to the notice
// screen's two panels (RewardNoticePanel) and opens the screen. Here: a
// notice's template and the notice itself.
#include <cstdint>

#include "Game/Texts/LocalizedLabel.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// One notice's texts: the title key (for kind 23 a ready text), a second
// key, and the key of an extra label, which only some templates have.
class NoticeTemplate : public System::Object {
    SR_CLASS(NoticeTemplate, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    NoticeTemplate() = default;
    NoticeTemplate(StringRef title, StringRef detail, StringRef extra = nullptr)
        : titleKey(std::move(title)), detailKey(std::move(detail)), extraKey(std::move(extra)) {}

    SR_NONSERIALIZED_FIELD(StringRef, titleKey);
    SR_NONSERIALIZED_FIELD(StringRef, detailKey);
    SR_NONSERIALIZED_FIELD(StringRef, extraKey);
};

// A pushed notice; each panel reuses its ten.
class RewardNotice : public System::Object {
    SR_CLASS(RewardNotice, System::Object);

public:
    SR_NONSERIALIZED_FIELD(bool, inUse) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, titleKey);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, extraKey);
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, item);
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
    SR_NONSERIALIZED_FIELD(bool, rawTitle) = false;
    SR_NONSERIALIZED_FIELD(int32_t, multiplierMode) = 0;  // 0 plain, 1 doubling offered, 2 doubled
};

}  // namespace Game
