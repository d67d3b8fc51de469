#include "Game/Popups/NoticeService.h"

#include <string>

#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Framework/EventBus.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/PurchasedItemScreen.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Popups/RewardNoticePanel.h"
#include "Game/Popups/RewardNotices.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace R = RewardNames;

NoticeService::TemplateArray& NoticeService::get_Templates() {
    if (templates.get() != nullptr) return *templates;
    const auto make = [](std::string_view title, std::string_view detail, std::string_view extra = {}) {
        return sr::New<NoticeTemplate>(sr::Str(title), sr::Str(detail), extra.empty() ? nullptr : sr::Str(extra));
    };
    const std::string_view none = "";
    const sr::Ref<NoticeTemplate> rows[kTemplateCount] = {
        make(R::NoticeTitle0, none),
        make(R::NoticeTitle0, R::NoticeDetail1),
        make(R::NoticeTitle0, R::NoticeDetail2),
        make(R::NoticeTitle0, R::NoticeDetail3),
        make(R::NoticeTitle0, R::NoticeDetail4),
        make(R::NoticeTitle5, R::NoticeDetail5),
        make(R::NoticeTitle6, R::NoticeDetail6),
        make(R::NoticeTitle7, R::NoticeDetail7),
        make(R::NoticeTitle8, R::NoticeDetail8),
        make(R::NoticeTitle0, none),
        make(R::NoticeTitle10, R::NoticeDetail10),
        make(R::NoticeTitle0, none),
        make(R::NoticeTitle0, none),
        make(R::NoticeTitle13, R::NoticeDetail13),
        make(R::NoticeTitle14, R::NoticeDetail14),
        make(R::NoticeTitle0, none),
        make(R::NoticeTitle0, none),
        make(R::NoticeTitle17, R::NoticeDetail17),
        make(R::NoticeTitle18, R::NoticeDetail18),
        make(R::NoticeTitle0, R::NoticeDetail19),
        make(R::NoticeTitle0, R::NoticeDetail20),
        make(R::NoticeTitle0, none),
        make(R::NoticeTitle22, none),
        make(R::NoticeTitle23, none),
        make(R::NoticeTitle0, R::NoticeDetail24, R::NoticeExtra1),
        make(R::NoticeTitle0, R::NoticeDetail25, R::NoticeExtra2),
        make(R::NoticeTitle0, R::NoticeDetail26, R::NoticeExtra2),
    };
    templates = TemplateArray::New(kTemplateCount);
    for (int32_t kind = 0; kind < kTemplateCount; ++kind) (*templates)[kind] = rows[kind];
    return *templates;
}

sr::Ref<NoticeTemplate> NoticeService::GetTemplate(int32_t kind) {
    if (kind == RewardNoticePanel::kRawTitleKind) {
        const sr::Ref<PostRunValue> value = PostRunValue::get_Instance();
        if (value == nullptr) sr::detail::ThrowNullReference();
        return sr::New<NoticeTemplate>(value->GetNoticeText(), sr::Str(""));
    }
    return get_Templates()[kind];
}

sr::Ref<AnimatedPanel> NoticeService::Show(int32_t kind, const sr::Ref<StoreItem>& item, int32_t count,
                                           int32_t multiplierMode) {
    const sr::Ref<NoticeService> service = get_Instance();
    if (service == nullptr || service->panelA == nullptr || service->panelB == nullptr) {
        OrvanEngine::Debug::LogWarning(sr::Str("NoticeService: no notice service with both panels; notice " +
                                               std::to_string(kind) + " not shown"));
        return nullptr;
    }
    try {
        service->panelA->get_gameObject()->SetActive(true);
        service->panelB->get_gameObject()->SetActive(true);
        service->panelA->PushNotice(kind, item, count, multiplierMode);
        service->panelB->PushNotice(kind, item, count, multiplierMode);
    } catch (const sr::ScriptError& error) {
        OrvanEngine::Debug::LogWarning(sr::Str("NoticeService: notice " + std::to_string(kind) + " not shown: " +
                                               error.what()));
        return nullptr;
    }
    const std::string id = item.get() != nullptr ? sr::ToUtf8(item->id.get()) : std::string();
    OrvanEngine::RunSummary::Append(sr::Str("reward events"),
                                    sr::Str("Notice(" + std::to_string(kind) + ", " + id + ", " + std::to_string(count) +
                                            ", " + std::to_string(multiplierMode) + ")"));
    return MenuRows::OpenScreen(R::RewardNoticeScreenName);
}

sr::Ref<AnimatedPanel> NoticeService::ShowOutsideRun(int32_t kind, const sr::Ref<StoreItem>& item, int32_t count,
                                                     int32_t multiplierMode) {
    const sr::Ref<NoticeService> service = get_Instance();
    if (service == nullptr || !PurchasedItemScreen::RunUnderWay()) return Show(kind, item, count, multiplierMode);
    const sr::Ref<HeldNotice> notice = sr::New<HeldNotice>();
    notice->kind = kind;
    notice->item = item;
    notice->count = count;
    notice->multiplierMode = multiplierMode;
    if (service->held.get() == nullptr) service->held = System::Collections::Generic::List<sr::Ref<HeldNotice>>::New();
    service->held->Add(notice);
    const std::string id = item.get() != nullptr ? sr::ToUtf8(item->id.get()) : std::string();
    OrvanEngine::RunSummary::Append(sr::Str("reward events"),
                                    sr::Str("Held(" + std::to_string(kind) + ", " + id + ", " + std::to_string(count) +
                                            ", " + std::to_string(multiplierMode) + ")"));
    return nullptr;
}

void NoticeService::OnGameFlowStateSettled(GameFlowState state) {
    if (state == GameFlowState::Menu && held.get() != nullptr && held->get_Count() > 0) StartCoroutine(ShowHeldLater());
}

sr::Coro NoticeService::ShowHeldLater() {
    // A frame for the home to open first: the notice's screen goes over it.
    co_yield nullptr;
    if (held.get() == nullptr || PurchasedItemScreen::RunUnderWay()) co_return;
    const sr::Ref<System::Collections::Generic::List<sr::Ref<HeldNotice>>> notices = held;
    held = nullptr;
    for (const sr::Ref<HeldNotice>& notice : *notices) Show(notice->kind, notice->item, notice->count, notice->multiplierMode);
}

void NoticeService::Construct() {
    Singleton<NoticeService>::Construct();
    doubleOfferItemId = Store::NormaliseId(sr::Str(R::DoubleOfferItemId));
}

void NoticeService::Start() {
    // The doubling video's item is heard before anything else takes it.
    EventBus::Listen<Events::ActionItemAwarded>(sr::Ref<System::Object>(this), EventBusPriority::First);
    EventBus::Listen<Events::StoreReady>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this));
}

void NoticeService::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

sr::Ref<StoreItem> NoticeService::OnStoreReady() {
    if (doubleOfferItem.get() == nullptr) doubleOfferItem = Store::GetItem(doubleOfferItemId);
    return doubleOfferItem;
}

void NoticeService::OnActionItemAwarded(sr::Ref<System::Object> item) {
    if (doubleOfferItem.get() == nullptr) doubleOfferItem = Store::GetItemEntry(doubleOfferItemId, true);
    if (item.get() == nullptr || item.get() != doubleOfferItem.get()) return;
    MenuScreenManager::CloseScreen();
    StartCoroutine(GrantDoubledReward(kDoubledRewardDelay));
}

sr::Coro NoticeService::GrantDoubledReward(float delay) {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(delay);
    PurchaseFlow::Buy(DailyLoginRewards::TakePendingDoubleReward(), 1, kDoubledRewardKind, 0,
                      sr::Str(R::DoubleRewardSource), 2);
}

}  // namespace Game
