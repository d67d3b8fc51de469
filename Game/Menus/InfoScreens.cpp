#include "Game/Menus/InfoScreens.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Online/Cloud/CloudAccountReminder.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Utilities/GameUtil.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/Random.h"

namespace Game {

namespace {

using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

// Keys the first label under the object and shows its text again.
void KeyLabel(const GameObjectRef& target, const sr::Ref<System::String>& key) {
    LocalizedLabel::SetKeyOn(target, key);
    if (const auto refresher = target->GetComponent<LocalizedLabelRefresher>(); refresher != nullptr)
        refresher->Refresh();
}

void SetActive(const GameObjectRef& target, bool on) {
    if (target != nullptr) target->SetActive(on);
}

}  // namespace

void InfoPageScreen::PushPage(int32_t index) {
    const sr::Ref<ScreenPage> page = ScreenShortcuts::GetPage(index);
    if (pages.get() == nullptr) pages = PageStack::New();
    pages->Push(page);
}

void InfoPageScreen::OnDisable() {
    if (pages.get() != nullptr && pages->get_Count() > 0) pages->Pop();
}

sr::Coro InfoPageScreen::ShowDelayed() {
    co_yield nullptr;
    FindObjects();
    ShowTopPage();
}

void InfoPageScreen::FindObjects() {
    if (titleObject != nullptr && textObject != nullptr) return;
    titleObject = GameUtil::FindChildByTag(get_gameObject(), sr::Str(MenuNames::InfoTitleTag));
    textObject = GameUtil::FindChildByTag(get_gameObject(), sr::Str(MenuNames::InfoTextTag));
}

void InfoPageScreen::ShowTopPage() {
    if (!get_gameObject()->get_activeInHierarchy() || titleObject == nullptr || textObject == nullptr) return;
    if (pages.get() == nullptr || pages->get_Count() == 0) return;
    const sr::Ref<ScreenPage> page = pages->Peek();
    KeyLabel(titleObject, page->titleKey);
    KeyLabel(textObject, page->textKey);
}

sr::Ref<System::String> NoticeScreen::KeyOf(NoticeKind kind) {
    static constexpr std::string_view kKeys[] = {MenuNames::NoticeKey0, MenuNames::NoticeKey1, MenuNames::NoticeKey2,
                                                 MenuNames::GrantOneSecondCurrencyKey};
    return sr::Str(kKeys[static_cast<int32_t>(kind)]);
}

void NoticeScreen::ShowNotice(NoticeKind kind) {
    MenuScreenManager::FindScreen(sr::Str(MenuNames::NoticeScreenName));
    PushNotice(kind);
}

void NoticeScreen::PushNotice(NoticeKind kind) {
    if (pendingKinds.get() == nullptr) pendingKinds = KindStack::New();
    pendingKinds->Push(kind);
}

NoticeKind NoticeScreen::PopNotice() {
    if (pendingKinds.get() == nullptr) pendingKinds = KindStack::New();
    return pendingKinds->Pop();
}

void NoticeScreen::ClearNotices() {
    if (pendingKinds.get() != nullptr) pendingKinds->Clear();
}

sr::Coro NoticeScreen::ShowTopNotice() {
    co_yield nullptr;
    if (messageObject == nullptr)
        messageObject = GameUtil::FindChildByTag(get_gameObject(), sr::Str(MenuNames::NoticeMessageTag));
    if (!get_gameObject()->get_activeInHierarchy() || messageObject == nullptr) co_return;
    if (pendingKinds.get() == nullptr || pendingKinds->get_Count() == 0) co_return;
    messageObject->SetActive(true);
    LocalizedLabel::SetKeyOn(messageObject, KeyOf(pendingKinds->Peek()));
}

sr::Coro PrizeIconCycler::CollectDelayed() {
    co_yield nullptr;
    Collect();
}

void PrizeIconCycler::Collect() {
    icons = TextureList::New();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        int32_t amount = 0;
        const sr::Ref<StoreItem> item = RewardSlots::GetSlotItem(slot, amount, true);
        if (item == nullptr) continue;
        if (item->bundleStyle > 0 && item->contents.get() != nullptr) {
            for (const sr::Ref<System::String>& id : *item->contents)
                if (const sr::Ref<StoreItem> content = Store::GetItemEntry(id, true); content != nullptr)
                    icons->Add(Store::FindResourceForItem(content));
        } else {
            icons->Add(Store::FindResourceForItem(item));
        }
    }
    elapsed = 0;
    lastIndex = -1;
    cycling = true;
    if (icons->get_Count() > 0) Flip();
}

void PrizeIconCycler::Flip() {
    // Only the first five icons are drawn; with one icon it stays on show.
    const int32_t drawn = icons->get_Count() < kSlotCount ? icons->get_Count() : kSlotCount;
    int32_t index = 0;
    if (drawn > 1) {
        do index = OrvanEngine::Random::Range(0, drawn);
        while (index == lastIndex);
    }
    lastIndex = index;
    if (iconTexture != nullptr) iconTexture->set_mainTexture((*icons)[lastIndex]);
}

void PrizeIconCycler::Update() {
    if (icons.get() == nullptr || icons->get_Count() == 0 || !cycling) return;
    elapsed += UnscaledTime::get_DeltaTime();
    if (elapsed < kFlipSeconds) return;
    Flip();
    elapsed -= kFlipSeconds;
    GameAudioManager::PlaySfx(tickSound, false);
}

void PrizeIconCycler::Stop() {
    if (iconTexture != nullptr) iconTexture->set_mainTexture(finalIcon);
    cycling = false;
}

void PrizeIconCycler::BeginDraw() { RewardDraw::Begin(); }

bool CloudReminderScreen::Open() {
    MenuScreenManager::FindScreen(sr::Str(MenuNames::CloudReminderScreenName));
    return true;
}

void CloudReminderScreen::OnEnable() {
    ShowFirstPage();
    SetActive(answeredMarker, CloudAccountReminder::GetAnswerCount() != 0);
}

void CloudReminderScreen::ShowPage(bool first, bool shared, bool secondA, bool secondB, bool third) {
    SetActive(firstPageItem, first);
    SetActive(sharedItem, shared);
    SetActive(secondPageItemA, secondA);
    SetActive(secondPageItemB, secondB);
    SetActive(thirdPageItem, third);
}

void CloudReminderScreen::AnswerFirst() { CloudAccountReminder::get_Instance()->AnswerFirst(); }
void CloudReminderScreen::AnswerSecond() { CloudAccountReminder::get_Instance()->AnswerSecond(); }
void CloudReminderScreen::AnswerThird() { CloudAccountReminder::get_Instance()->AnswerThird(); }

}  // namespace Game
