#include "Game/Popups/RewardNoticePanel.h"

#include <string>

#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Framework/EventBus.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Popups/ItemGrantedScreen.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/NoticeService.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Popups/RewardNotices.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace R = RewardNames;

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
    if (!FillTop()) get_gameObject()->SetActive(false);
}

bool RewardNoticePanel::FillTop() {
    if (notices->get_Count() == 0) return false;
    const NoticeRef top = notices->Peek();
    const bool plainPanel = acceptMode == 0, offerPanel = acceptMode == 1 || acceptMode == 2;
    const bool shown = (plainPanel && top->multiplierMode == 0) || (offerPanel && top->multiplierMode != 0) ||
                       (!plainPanel && !offerPanel);
    if (!shown) return false;
    ShowAmount(*top);
    ShowExtra(*top);
    ShowTitle(*top);
    ShowButtons(*top);
    ShowPicture(*top);
    return true;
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

}  // namespace Game
