#include "Game/Popups/RewardNotices.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Popups/ItemGrantedScreens.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace R = RewardNames;

// --- The panels --------------------------------------------------------------

void RewardNoticePanel::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    offerItemId = Store::NormaliseId(sr::Str(R::DoubleOfferItemId));
    doubledKey = sr::Str(R::DoubledTextKey);
    offeredKey = sr::Str(R::OfferedTextKey);
    notices = NoticeStack::New();
}

bool RewardNoticePanel::Accepts(int32_t multiplierMode) const {
    if (multiplierMode == 0) return acceptMode != 1 && acceptMode != 2;
    return acceptMode != 0;
}

void RewardNoticePanel::PushNotice(int32_t templateKind, const sr::Ref<StoreItem>& item, int32_t count,
                                   int32_t multiplierMode) {
    if (!Accepts(multiplierMode)) {
        get_gameObject()->SetActive(false);
        return;
    }
    if (pool.get() == nullptr) {
        pool = sr::Array<NoticeRef>::New(kPoolSize);
        for (int32_t i = 0; i < kPoolSize; ++i) (*pool)[i] = sr::New<RewardNotice>();
    }
    NoticeRef record;
    for (const NoticeRef& candidate : *pool)
        if (!candidate->inUse) {
            record = candidate;
            break;
        }
    if (record.get() == nullptr) return;  // ten wait already: dropped
    const sr::Ref<NoticeTemplate> notice = NoticeService::GetTemplate(templateKind);
    record->rawTitle = templateKind == kRawTitleKind;
    if (notice.get() == nullptr) return;
    record->titleKey = notice->titleKey;
    record->item = item;
    record->count = count;
    record->multiplierMode = multiplierMode;
    // A template without an extra key leaves none, so a reused record never
    // shows its previous notice's.
    record->extraKey = notice->extraKey;
    record->inUse = true;
    notices->Push(record);
}

void RewardNoticePanel::DismissNotice() {
    if (notices->get_Count() == 0) return;
    notices->Pop()->inUse = false;
}

sr::Coro RewardNoticePanel::ShowTopLater() {
    co_yield nullptr;
    ShowTop();
}

void RewardNoticePanel::ShowTop() {
    if (!get_gameObject()->get_activeInHierarchy()) return;
    if (notices->get_Count() > 0) {
        const NoticeRef top = notices->Peek();
        const bool plainPanel = acceptMode == 0, offerPanel = acceptMode == 1 || acceptMode == 2;
        const bool shown = (plainPanel && top->multiplierMode == 0) || (offerPanel && top->multiplierMode != 0) ||
                           (!plainPanel && !offerPanel);
        if (shown) {
            ShowAmount(*top);
            ShowExtra(*top);
            ShowTitle(*top);
            ShowButtons(*top);
            ShowPicture(*top);
            return;
        }
    }
    get_gameObject()->SetActive(false);
}

RewardNoticePanel::StringRef RewardNoticePanel::AmountText(const RewardNotice& notice) {
    // The notices share the granted-item screens' sentences; a doubled
    // notice tells twice the count.
    const int64_t factor = notice.multiplierMode == 2 ? 2 : 1;
    return ItemGrantedScreen::Describe(notice.item, int64_t(notice.count) * factor, false);
}

void RewardNoticePanel::ShowAmount(const RewardNotice& notice) {
    MenuRows::SetText(amountLabel, AmountText(notice));
    if (notice.multiplierMode == 0) return;
    StringRef text = sr::Str("");
    if (notice.multiplierMode == 2) text = MenuRows::Text(doubledKey);
    if (notice.multiplierMode == 1) text = MenuRows::Text(offeredKey);
    MenuRows::SetText(multiplierLabel, text);
}

void RewardNoticePanel::ShowExtra(const RewardNotice& notice) {
    // Without an extra key the label is left as it is.
    if (extraLabel != nullptr && notice.extraKey.get() != nullptr) extraLabel->SetKeyAndShow(notice.extraKey);
}

void RewardNoticePanel::ShowTitle(const RewardNotice& notice) {
    if (titleObject == nullptr) return;
    const auto labels = titleObject->GetComponentsInChildren<LocalizedLabel>(true);
    if (labels->Length() == 0) return;
    const sr::Ref<LocalizedLabel> title = (*labels)[0];
    const sr::Ref<LocalizedLabelRefresher> refresher = titleObject->GetComponent<LocalizedLabelRefresher>();
    if (notice.rawTitle) {
        title->SetKey(sr::Str(""));
        title->ShowText(notice.titleKey);
        return;
    }
    title->SetKey(notice.titleKey);
    if (refresher != nullptr)
        refresher->Refresh();
    else
        title->ShowText(title->GetText());
}

void RewardNoticePanel::ShowButtons(const RewardNotice& notice) {
    const bool offer = notice.multiplierMode == 1;
    MenuRows::SetActive(offerDecoration, offer);
    MenuRows::SetActive(offerButtons, offer);
    MenuRows::SetActive(acceptedObject, false);
    MenuRows::SetActive(continueButtons, !offer);
}

void RewardNoticePanel::ShowPicture(const RewardNotice& notice) {
    MenuRows::ShowPicture(MenuRows::FirstTexture(pictureHolder), notice.item);
}

RewardNoticePanel::StringRef RewardNoticePanel::DayParameter() {
    return sr::Str(std::string(R::DayParameterPrefix) +
                   System::Int32::ToString(DailyLoginRewards::GetDay() - 1)->ToUtf8());
}

sr::Coro RewardNoticePanel::AcceptOffer() {
    AnalyticsManager::LogValueEvent(DayParameter()->ToUtf8(), R::AcceptedEvent);
    MenuScreenManager::CloseScreen();
    co_yield nullptr;
    StoreHelper::GetOfferItem(offerItemId, 1);
    MenuRows::SetActive(offerButtons, false);
    MenuRows::SetActive(acceptedObject, true);
    MenuRows::SetActive(continueButtons, false);
}

void RewardNoticePanel::DeclineOffer() {
    AnalyticsManager::LogValueEvent(DayParameter()->ToUtf8(), R::DoubleOfferDeclined);
    MenuScreenManager::CloseScreen();
}

// --- The service -------------------------------------------------------------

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

void NoticeService::Construct() {
    Singleton<NoticeService>::Construct();
    doubleOfferItemId = Store::NormaliseId(sr::Str(R::DoubleOfferItemId));
}

void NoticeService::Start() {
    // The doubling video's item is heard before anything else takes it.
    EventBus::Listen<Events::ActionItemAwarded>(sr::Ref<System::Object>(this), EventBusPriority::First);
    EventBus::Listen<Events::StoreReady>(sr::Ref<System::Object>(this));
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
