#include "Game/Panels/AnimatedPanel.h"

#include <algorithm>

#include "Game/Framework/Names.h"
#include "Game/Panels/PanelAdPlacement.h"
#include "Game/Menus/PanelNavigator.h"
#include "Kits/Panelkit/Tools/PanelkitTime.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

using OrvanEngine::Component;
using OrvanEngine::GameObject;

AnimatedPanel::PanelList& AnimatedPanel::BusyPanels() {
    if (busyPanels.get() == nullptr) busyPanels = PanelList::New();
    return *busyPanels;
}

bool AnimatedPanel::IsAnyBlockingPanelAnimating() {
    if (busyPanels.get() == nullptr) return false;
    const float now = Panelkit::PanelkitTime::get_RealTime();
    PanelList& panels = BusyPanels();
    for (int32_t i = panels.Count() - 1; i >= 0; --i) {
        const sr::Ref<AnimatedPanel>& panel = panels[i];
        const bool busy = panel != nullptr && panel->get_IsBusy() && now < panel->busyUntil;
        if (busy) return true;
        panels.RemoveAt(i);
    }
    return false;
}

bool AnimatedPanel::IsAnyBlockingPanelLeaving() {
    if (!IsAnyBlockingPanelAnimating()) return false;  // drops the panels whose busy period has ended
    for (const sr::Ref<AnimatedPanel>& panel : BusyPanels())
        if (panel != nullptr && panel->get_IsBusy() && !panel->get_IsShown()) return true;
    return false;
}

void AnimatedPanel::CoverScreen(bool covering) {
    const bool before = get_ScreenCovered();
    covers = covering ? covers + 1 : std::max(covers - 1, 0);
    if (get_ScreenCovered() == before) return;
    for (const sr::Ref<AnimatedPanel>& panel : *FindObjectsOfType<AnimatedPanel>())
        if (panel != nullptr && (panel->Has(AnimatedPanelState::Shown) || panel->Has(AnimatedPanelState::Busy)))
            panel->ApplyColliders();
}

void AnimatedPanel::Awake() { PanelNavigator::RegisterPanel(sr::Ref<AnimatedPanel>(this)); }

void AnimatedPanel::Start() {
    if (!collectCollidersLater) CollectColliders();
    state = AnimatedPanelState::Created;
    SetComponentsEnabled(false);
    // Not ready: no touch reaches a panel that has not been shown.
    ApplyColliders();
}

void AnimatedPanel::OnDestroy() { LeaveBusyPanels(); }

// By identity: references to destroyed panels compare equal to each other.
void AnimatedPanel::LeaveBusyPanels() {
    if (busyPanels.get() == nullptr) return;
    for (int32_t i = busyPanels->Count() - 1; i >= 0; --i)
        if ((*busyPanels)[i].get() == this) busyPanels->RemoveAt(i);
}

void AnimatedPanel::Show(bool immediate) {
    if (!enableNextFrame || immediate)
        SetComponentsEnabled(true);
    else
        StartCoroutine(EnableNextFrameRoutine());
    if (Has(AnimatedPanelState::Busy) || Has(AnimatedPanelState::Shown)) {
        SetExtraObjectsActive(true);
        return;
    }
    ShowAdPlacements(true);
    Play(true);
    Set(AnimatedPanelState::Shown, true);
    if (collectCollidersLater) StartCoroutine(CollectCollidersLaterRoutine());
    Raise(onShow);
}

void AnimatedPanel::Hide(bool disable) { StartHide(disable, true); }

void AnimatedPanel::HideLeavingExtraObjects(bool disable) { StartHide(disable, false); }

void AnimatedPanel::StartHide(bool disable, bool extraObjectsFollow) {
    if (Has(AnimatedPanelState::Shown) && !Has(AnimatedPanelState::Busy)) {
        ShowAdPlacements(false);
        disableAfterHide = disable;
        Play(false, extraObjectsFollow);
        Set(AnimatedPanelState::Shown, false);
        Raise(onHide);
        return;
    }
    if (disable) SetComponentsEnabled(false);
    SetExtraObjectsActive(false);
}

void AnimatedPanel::HideNow(bool disable) {
    Hide(disable);
    if (Has(AnimatedPanelState::Shown)) return;
    if (const sr::Ref<Panelkit::UIPanel> panel = UiPanel(); panel != nullptr) panel->set_enabled(false);
    // An extra UI panel (a clipped list drawn by a panel of its own) is part
    // of what the panel draws, so it stops with it; the next show turns it
    // on again with the extra behaviours.
    if (extraBehaviours.get() != nullptr)
        for (const sr::Ref<OrvanEngine::Behaviour>& behaviour : *extraBehaviours)
            if (dynamic_cast<Panelkit::UIPanel*>(behaviour.get()) != nullptr) behaviour->set_enabled(false);
}

sr::Ref<Panelkit::UIPanel> AnimatedPanel::UiPanel() {
    if (uiPanel == nullptr && panelObject != nullptr) uiPanel = panelObject->GetComponentInChildren<Panelkit::UIPanel>();
    return uiPanel;
}

void AnimatedPanel::Toggle() {
    if (Has(AnimatedPanelState::Shown))
        Hide(true);
    else
        Show(false);
}

void AnimatedPanel::SetComponentsEnabled(bool value) {
    if (const sr::Ref<Panelkit::UIPanel> panel = UiPanel(); panel != nullptr) panel->set_enabled(value);
    if (extraBehaviours.get() != nullptr)
        for (const sr::Ref<OrvanEngine::Behaviour>& behaviour : *extraBehaviours)
            if (behaviour != nullptr) behaviour->set_enabled(value);
    set_enabled(value);
}

void AnimatedPanel::Play(bool visible, bool extraObjectsFollow) {
    // The play message is the same for both ways: the animated object knows
    // which way it goes.
    panelObject->SendMessage(sr::Str(Names::PanelPlayMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    if (extraObjectsFollow) SetExtraObjectsActive(visible);
    if (!blockWhileAnimating) return;
    Set(AnimatedPanelState::Busy, true);
    busyUntil = Panelkit::PanelkitTime::get_RealTime() + animationTime;
    Set(AnimatedPanelState::Ready, false);
    LeaveBusyPanels();
    BusyPanels().Add(sr::Ref<AnimatedPanel>(this));
}

void AnimatedPanel::SetExtraObjectsActive(bool active) {
    if (extraObjects.get() == nullptr) return;
    for (const sr::Ref<GameObject>& object : *extraObjects)
        if (object != nullptr) object->SetActive(active);
}

void AnimatedPanel::ShowAdPlacements(bool show) {
    auto placements = System::Collections::Generic::List<sr::Ref<Component>>::New();
    GetComponents(sr::GetSystemType<IPanelAdPlacement>(), placements);
    for (const sr::Ref<Component>& component : *placements) {
        auto* placement = dynamic_cast<IPanelAdPlacement*>(component.get());
        if (!placement) continue;
        if (show)
            placement->ShowPlacement();
        else
            placement->HidePlacement();
    }
}

void AnimatedPanel::Update() {
    const bool active = Has(AnimatedPanelState::Shown) || Has(AnimatedPanelState::Busy);
    if (Has(AnimatedPanelState::Busy) && Panelkit::PanelkitTime::get_RealTime() >= busyUntil) EndBusyPeriod();
    if (active) ApplyColliders();
}

void AnimatedPanel::EndBusyPeriod() {
    Set(AnimatedPanelState::Busy, false);
    LeaveBusyPanels();
    if (Has(AnimatedPanelState::Shown)) {
        Set(AnimatedPanelState::Ready, true);
        Raise(onShown);
        return;
    }
    if (disableAfterHide) {
        SetComponentsEnabled(false);
        disableAfterHide = false;
    }
    Raise(onHidden);
}

void AnimatedPanel::ApplyColliders() {
    if (colliders.get() == nullptr) return;
    const bool open =
        Has(AnimatedPanelState::Ready) && !Has(AnimatedPanelState::Blocked) && (overCover || !get_ScreenCovered());
    for (int32_t i = 0; i < colliders->Length(); ++i) {
        const sr::Ref<OrvanEngine::Collider>& collider = (*colliders)[i];
        if (collider == nullptr) continue;
        bool buttonBlocked = false;
        if (colliderButtons.get() != nullptr && i < colliderButtons->Length() && (*colliderButtons)[i].get())
            for (const sr::Ref<BlockableButton>& button : *(*colliderButtons)[i])
                if (button.get() && button.get()->get_Blocked()) buttonBlocked = true;
        collider->set_enabled(open && !buttonBlocked);
    }
}

void AnimatedPanel::CollectColliders() {
    if (Has(AnimatedPanelState::CollidersCollected)) return;
    // Without a UI panel there is nothing to touch.
    const sr::Ref<Panelkit::UIPanel> panel = FindUiPanelInParents(panelObject);
    colliders = panel != nullptr ? panel->GetComponentsInChildren<OrvanEngine::Collider>(true) : ColliderArray::New(0);
    if (extraObjectColliders && extraObjects.get() != nullptr) {
        auto all = System::Collections::Generic::List<sr::Ref<OrvanEngine::Collider>>::New();
        for (const sr::Ref<OrvanEngine::Collider>& collider : *colliders) all->Add(collider);
        for (const sr::Ref<GameObject>& object : *extraObjects) {
            if (object == nullptr) continue;
            for (const sr::Ref<OrvanEngine::Collider>& collider : *object->GetComponentsInChildren<OrvanEngine::Collider>(true))
                if (!all->Contains(collider)) all->Add(collider);
        }
        colliders = all->ToArray();
    }
    colliderButtons = ButtonArrays::New(colliders->Length());
    for (int32_t i = 0; i < colliders->Length(); ++i)
        if ((*colliders)[i] != nullptr) (*colliderButtons)[i] = (*colliders)[i]->GetComponents<BlockableButton>();
    Set(AnimatedPanelState::CollidersCollected, true);
}

sr::Ref<OrvanEngine::Object> AnimatedPanel::GetNamedObject(const sr::Ref<System::String>& name) const {
    if (namedObjectKeys.get() == nullptr) return nullptr;
    for (int32_t i = 0; i < namedObjectKeys->Length(); ++i) {
        const sr::Ref<System::String>& candidate = (*namedObjectKeys)[i];
        if (candidate == name) return (*namedObjects)[i];
    }
    return nullptr;
}

sr::Ref<Panelkit::UIPanel> AnimatedPanel::FindUiPanelInParents(const sr::Ref<GameObject>& start) {
    return Panelkit::PanelkitTools::FindInParents<Panelkit::UIPanel>(start);
}

void AnimatedPanel::Raise(const sr::Ref<OrvanEngine::Events::ScriptEvent>& event) {
    if (event.get() != nullptr) event->Invoke();
}

sr::Coro AnimatedPanel::EnableNextFrameRoutine() {
    co_yield nullptr;
    SetComponentsEnabled(true);
}

sr::Coro AnimatedPanel::CollectCollidersLaterRoutine() {
    co_yield nullptr;
    co_yield nullptr;
    CollectColliders();
}

}  // namespace Game
