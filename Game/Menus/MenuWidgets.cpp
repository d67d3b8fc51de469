#include "Game/Menus/MenuWidgets.h"

#include <cmath>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Online/NativeAds.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

sr::Ref<sr::Array<int32_t>> ReviveOfferClock::GetMissionIds() {
    const sr::Ref<sr::Array<int32_t>> ids = missionIds;
    const int32_t count = ids != nullptr ? ids->Length() : 0;
    auto copy = sr::NewArray<int32_t>(count);
    for (int32_t k = 0; k < count; ++k) (*copy)[k] = (*ids)[k];
    return copy;
}

using OrvanEngine::GameObject;
using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

sr::Ref<CameraFocusTarget> MenuCameraFocus::FindFocusTarget(const sr::Ref<GameObject>& stage, int32_t which) {
    if (stage == nullptr) return nullptr;
    const auto part = sr::Str(which == 0 ? FocusNameFrom : FocusNameTo);
    for (const sr::Ref<CameraFocusTarget>& target : *stage->GetComponentsInChildren<CameraFocusTarget>(true)) {
        if (target->get_gameObject()->get_name()->Contains(part)) return target;
    }
    return nullptr;
}

void MenuCameraFocus::StartFocus(const sr::Ref<GameObject>& stage, int32_t first, int32_t second, int32_t direction) {
    StartCoroutine(FocusTask(stage, first, second, direction));
}

sr::Coro MenuCameraFocus::FocusTask(sr::Ref<GameObject> stage, int32_t first, int32_t second, int32_t direction) {
    while (MenuCamera::get_Current() == nullptr) co_yield nullptr;
    const auto camera = MenuCamera::get_Current();
    camera->SetTargets(FindFocusTarget(stage, 0), FindFocusTarget(stage, 1));
    camera->StartBlend(BlendTime);
    camera->PlaceMarkers(direction);
    camera->MoveAlong(direction, first, second);
}

void MenuCameraFocus::Start() {
    EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this), EventBusPriority::Last);
}

void MenuCameraFocus::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MenuCameraFocus::OnGameFlowStateSettled(GameFlowState state) {
    const auto camera = MenuCamera::get_Current();
    if (state != GameFlowState::Menu || Stage == nullptr || camera == nullptr) return;
    camera->SetTargets(FindFocusTarget(Stage, 0), FindFocusTarget(Stage, 1));
    camera->PlaceMarkers(0);
    MenuCamera::Activate(camera);
}

void RotationWobble::Capture() {
    baseRotation = get_transform()->get_localRotation();
    Active = true;
}

void RotationWobble::Stop() {
    Active = false;
    get_transform()->set_localRotation(baseRotation);
}

void RotationWobble::Update() {
    if (!Active) return;
    const float dt = Spinner::FrameTime(UseUnscaledTime);
    Phase = Phase + Speed * dt;
    const sr::Ref<Transform> transform = get_transform();
    transform->set_localRotation(baseRotation);
    transform->Rotate(std::sin(Phase.x) * Amplitude.x, std::sin(Phase.y) * Amplitude.y, std::sin(Phase.z) * Amplitude.z);
}

void PositionOffset::Apply() {
    const sr::Ref<Transform> transform = get_transform();
    if (!KeepBase) basePosition = transform->get_localPosition();
    transform->set_localPosition(basePosition + Offset);
}

void PositionOffset::Restore() { get_transform()->set_localPosition(basePosition); }

float Spinner::FrameTime(bool unscaled) {
    return unscaled ? UnscaledTime::get_DeltaTime() : OrvanEngine::Time::get_deltaTime();
}

void Spinner::Update() { get_transform()->Rotate(0.f, 0.f, (Reverse ? -Speed : Speed) * FrameTime(UseUnscaledTime)); }

void FixedSpinner::Update() { get_transform()->Rotate(0.f, 0.f, -60.f * Spinner::FrameTime(UseUnscaledTime)); }

void ReviveTimeout::Start() { EventBus::Listen<Events::TimeFreezeOn>(sr::Ref<System::Object>(this)); }

void ReviveTimeout::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void ReviveTimeout::OnTimeFreezeOn() {
    Accepted = true;
    ReviveOfferClock::MarkAccepted();
}

void ReviveTimeout::Restart() {
    Elapsed = 0.f;
    Accepted = false;
    StartCoroutine(TimerTask());
}

sr::Coro ReviveTimeout::TimerTask() {
    while (Elapsed < Duration) {
        Elapsed += OrvanEngine::Time::get_deltaTime();
        co_yield nullptr;
    }
    if (!Accepted) EventBus::Send<Events::ReviveTimedOut>();
}

void RevivePrompt::Awake() { ItemId = Store::NormaliseId(sr::Str(ItemIdText)); }

void RevivePrompt::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RevivePromptToggle>(self, EventBusPriority::First);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::StorePurchaseCompleted>(self);
}

void RevivePrompt::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RevivePrompt::Update() {
    if (!ReviveOfferClock::HasOffer() || CountdownBar == nullptr) return;
    const auto bar = CountdownBar->get_gameObject();
    if (!bar->get_activeSelf()) bar->SetActive(true);
    CountdownBar->set_value(ReviveOfferClock::RemainingFraction());
}

void RevivePrompt::ShowPrompt(bool show, bool reset) {
    if (show) {
        Flags = (Flags & ~(RevivePromptBits::Shown | RevivePromptBits::AwaitingPurchase)) | RevivePromptBits::Shown;
        if (Toggle != nullptr) Toggle->Show();
        return;
    }
    Flags &= ~RevivePromptBits::Shown;
    if (reset) Flags &= ~(RevivePromptBits::Shown | RevivePromptBits::AwaitingPurchase);
}

void RevivePrompt::DeclineVideo() {
    if ((Flags & RevivePromptBits::Shown) == 0) return;
    Flags |= RevivePromptBits::AwaitingPurchase | RevivePromptBits::ChoiceOutstanding;
    EventBus::Send<Events::ReviveVideoChoice>(false);
    if (Timeout != nullptr) Timeout->Restart();
    if (Toggle != nullptr) Toggle->Hide();
}

void RevivePrompt::ChooseVideo() {
    if ((Flags & RevivePromptBits::ChoiceOutstanding) == 0) return;
    Flags &= ~RevivePromptBits::ChoiceOutstanding;
    const auto placement = sr::Str(RewardedPlacement);
    if (!NativeAds::IsRewardedVideoEnabled()) {
        EventBus::Send<Events::ReviveVideoChoice>(true);
    } else if (!NativeAds::IsAdReady(placement)) {
        NativeAds::LoadAd(placement);
        EventBus::Send<Events::ReviveVideoChoice>(true);
    }
    StoreHelper::GetOfferItem(ItemId, 0);
    if (Toggle != nullptr) Toggle->Hide();
}

void RevivePrompt::Dismiss() {
    if ((Flags & RevivePromptBits::Shown) == 0) return;
    EventBus::Send<Events::ReviveDismissed>();
    Flags &= ~RevivePromptBits::ChoiceOutstanding;
}

void RevivePrompt::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object>) {
    const auto* storeItem = dynamic_cast<StoreItem*>(item.get());
    if ((Flags & RevivePromptBits::AwaitingPurchase) == 0 || storeItem == nullptr || ItemId == nullptr ||
        !ItemId->Equals(Store::NormaliseId(storeItem->id).get()))
        return;
    Flags &= ~RevivePromptBits::AwaitingPurchase;
    Invoke(sr::Str(DelayedMethod), 0.5f);
}

void RevivePrompt::ShowForVideo() {
    EventBus::Send<Events::HudFlagEvent>(true);
    VideoChosen = true;
    if (Toggle != nullptr) Toggle->Show();
}

void RevivePrompt::ShowForCoins() {
    VideoChosen = false;
    if (Toggle != nullptr) Toggle->Show();
}

}  // namespace Game
