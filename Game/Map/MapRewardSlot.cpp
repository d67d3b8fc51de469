#include "Game/Map/MapRewardSlot.h"

#include "Game/Framework/EventBus.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapRewardTracks.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Map/NotificationBanner.h"
#include "Game/Panels/PanelText.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

void SetAlpha(const MapRewardSlot::WidgetRef& widget, float alpha) {
    if (widget != nullptr) widget->set_alpha(alpha);
}

}  // namespace

void MapRewardSlot::HideAll() {
    cachedTransform = get_transform();
    SetAlpha(icon, 0.f);
    SetAlpha(frame, 0.f);
    SetAlpha(badge, 0.f);
    if (extras.get() != nullptr)
        for (const WidgetRef& widget : *extras) SetAlpha(widget, 0.f);
}

void MapRewardSlot::Appear(const WidgetRef& widget, bool animated) {
    if (widget == nullptr) return;
    widget->get_gameObject()->SetActive(true);
    if (!get_gameObject()->get_activeInHierarchy()) return;
    if (animated) StartCoroutine(Fade(widget, fadeDuration));
    else widget->set_alpha(1.f);
}

sr::Coro MapRewardSlot::Fade(WidgetRef widget, float duration) {
    for (float elapsed = 0.f; elapsed < duration; elapsed += OrvanEngine::Time::get_unscaledDeltaTime()) {
        widget->set_alpha(OrvanEngine::Mathf::Clamp01(elapsed / duration));
        co_yield nullptr;
    }
}

void MapRewardSlot::Reset(bool animated) {
    state = kOpen;
    if (glow != nullptr) glow->set_enabled(false);
    if (icon != nullptr) {
        Appear(icon, animated);
        icon->get_transform()->set_localPosition(iconRestPosition);
        SetScale(1.f);
        if (glow != nullptr) glow->get_transform()->set_localPosition(Vector3::get_zero());
        if (wobble != nullptr) {
            const float r1 = float(OrvanEngine::Random::Range(0, 100)) / 100.f - 2.f;
            const float r2 = 2.f - float(OrvanEngine::Random::Range(0, 100)) / 100.f;
            wobble->from = Vector3(0.f, 0.f, r1);
            wobble->to = Vector3(0.f, 0.f, r2);
            wobble->duration = r2;
            wobble->style = Panelkit::TweenStyle::PingPong;
        }
        highlighted = false;
    }
    Appear(frame, animated);
    if (extras.get() != nullptr)
        for (const WidgetRef& widget : *extras) Appear(widget, animated);
    if (badge != nullptr) {
        Appear(badge, animated);
        if (glow != nullptr) glow->get_gameObject()->SetActive(true);
        badge->get_transform()->set_localScale(Vector3::get_one());
    }
}

void MapRewardSlot::Reappear(bool animated) {
    const auto show = [&](const WidgetRef& widget) {
        if (widget == nullptr) return;
        if (animated && get_gameObject()->get_activeInHierarchy()) StartCoroutine(Fade(widget, fadeDuration));
        else widget->set_alpha(1.f);
    };
    show(icon);
    show(frame);
    show(badge);
    if (extras.get() != nullptr)
        for (const WidgetRef& widget : *extras) show(widget);
}

void MapRewardSlot::MarkCollected() {
    if (state != kOpen) return;
    state = kCollected;
    if (glow != nullptr) glow->set_enabled(false);
    SetScale(1.f);
    if (glow != nullptr) glow->get_gameObject()->SetActive(false);
    if (badge != nullptr) badge->get_gameObject()->SetActive(false);
}

void MapRewardSlot::MarkGoal() {
    if (state == kGoal) return;
    state = kGoal;
    if (icon != nullptr) icon->get_transform()->set_localPosition(Vector3::get_zero());
    if (frame != nullptr) frame->get_gameObject()->SetActive(false);
    if (glow != nullptr) glow->set_enabled(false);
    SetScale(1.f);
}

void MapRewardSlot::Highlight() {
    if (highlighted) return;
    if (glow != nullptr) glow->set_enabled(true);
    SetScale(highlightScale);
    highlighted = true;
    if (wobble != nullptr) wobble->set_enabled(false);
    if (iconHolder != nullptr) iconHolder->get_transform()->set_localRotation(OrvanEngine::Quaternion::get_identity());
}

void MapRewardSlot::SetScale(float x) {
    const Vector3 scale(x, x, x);
    if (iconHolder != nullptr) iconHolder->get_transform()->set_localScale(scale);
    if (pulse != nullptr) {
        pulse->SetBaseScale(x);
        if (iconHolder != nullptr) iconHolder->set_restScale(scale);
    }
}

void MapRewardSlot::SetIcon(const sr::Ref<OrvanEngine::Texture>& texture) {
    if (cachedTransform == nullptr) cachedTransform = get_transform();
    if (icon != nullptr) icon->set_mainTexture(texture);
}

void MapRewardSlot::PlaceAt(float x, float y, float z) {
    if (cachedTransform == nullptr) cachedTransform = get_transform();
    cachedTransform->set_position(Vector3(x, y, z));
}

void MapRewardSlot::Trigger() {
    if (MapProgressTracker::get_IsAdvancing() || noticeBlocked) return;
    noticeRequested = true;
    StartBlock();
}

void MapRewardSlot::Update() {
    if (!noticeBlocked) return;
    noticeBlockTime -= OrvanEngine::Time::get_unscaledDeltaTime();
    if (noticeBlockTime < 0.f) noticeBlocked = false;
}

}  // namespace Game
