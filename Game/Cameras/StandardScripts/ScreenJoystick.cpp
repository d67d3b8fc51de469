#include "Game/Cameras/StandardScripts/ScreenJoystick.h"

#include <cmath>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Rect;
using OrvanEngine::Touch;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

void ScreenJoystick::Start() {
    thumb = GetComponent<OrvanEngine::GUITexture>();
    const sr::Ref<OrvanEngine::Transform> own = get_transform();
    Vector3 position = own->get_position();
    restRect = thumb->get_pixelInset();
    // The legacy GUI places an element by a 0-1 position plus its pixel
    // inset: fold the position into the rectangle.
    restRect.x += position.x * static_cast<float>(OrvanEngine::Screen::get_width());
    restRect.y += position.y * static_cast<float>(OrvanEngine::Screen::get_height());
    position.x = 0;
    position.y = 0;
    own->set_position(position);
    thumb->set_pixelInset(restRect);
    if (isTouchPad) {
        if (thumb->get_texture() != nullptr) touchArea = restRect;
        return;
    }
    thumbHalfSize = Vector2(restRect.width * 0.5f, restRect.height * 0.5f);
    thumbCentre = Vector2(restRect.x + thumbHalfSize.x, restRect.y + thumbHalfSize.y);
    thumbLimits->min = Vector2(restRect.x - thumbHalfSize.x, restRect.y - thumbHalfSize.y);
    thumbLimits->max = Vector2(restRect.x + thumbHalfSize.x, restRect.y + thumbHalfSize.y);
}

std::vector<Touch> CurrentTouches() {
    std::vector<Touch> touches;
    const int32_t count = OrvanEngine::Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i) touches.push_back(OrvanEngine::Input::GetTouch(i));
    return touches;
}

void ScreenJoystick::Update() {
    Track(CurrentTouches(), OrvanEngine::Time::get_deltaTime(), OrvanEngine::Time::get_time());
}

void ScreenJoystick::Disable() {
    get_gameObject()->SetActive(false);
    joysticksCollected = false;
}

void ScreenJoystick::Release() {
    if (thumb != nullptr) thumb->set_pixelInset(restRect);
    activeFingerId = -1;
    value = Vector2(0, 0);
    fingerDownPoint = Vector2(0, 0);
    if (isTouchPad) SetAlpha(kRestAlpha);
}

void ScreenJoystick::SetAlpha(float alpha) {
    if (thumb == nullptr) return;
    OrvanEngine::Color color = thumb->get_color();
    color.a = alpha;
    thumb->set_color(color);
}

float ScreenJoystick::ThroughDeadBand(float v, float band, bool rescale) {
    const float magnitude = std::fabs(v);
    if (magnitude < band) return 0;
    if (!rescale) return v;
    if (band >= 1) return 0;  // no range is left past the band
    return Mathf::Sign(v) * (magnitude - band) / (1 - band);
}

bool ScreenJoystick::IsCandidate(const Touch& touch) {
    const Vector2 at = touch.get_position();
    if (isTouchPad) return touchArea.Contains(at);
    return thumb != nullptr && thumb->HitTest(Vector3(at.x, at.y, 0));
}

void ScreenJoystick::Take(const Touch& touch, float now) {
    if (isTouchPad) {
        SetAlpha(kHeldAlpha);
        fingerDownPoint = touch.get_position();
        fingerDownTimestamp = now;
    }
    activeFingerId = touch.get_fingerId();
    if (tapWindowLeft > 0) {
        ++taps;
    } else {
        taps = 1;
        tapWindowLeft = tapInterval;
    }
    if (allJoysticks == nullptr) return;
    for (const sr::Ref<ScreenJoystick>& other : *allJoysticks)
        if (other != nullptr && other.get() != this) other->OnFingerTaken(activeFingerId);
}

void ScreenJoystick::Follow(const Touch& touch) {
    if (touch.get_tapCount() > taps) taps = touch.get_tapCount();
    const Vector2 at = touch.get_position();
    if (isTouchPad) {
        value.x = Mathf::Clamp((at.x - fingerDownPoint.x) / (touchArea.width * 0.5f), -1.f, 1.f);
        value.y = Mathf::Clamp((at.y - fingerDownPoint.y) / (touchArea.height * 0.5f), -1.f, 1.f);
    } else if (thumb != nullptr) {
        Rect placed = thumb->get_pixelInset();
        placed.x = Mathf::Clamp(at.x - thumbHalfSize.x, thumbLimits->min.x, thumbLimits->max.x);
        placed.y = Mathf::Clamp(at.y - thumbHalfSize.y, thumbLimits->min.y, thumbLimits->max.y);
        thumb->set_pixelInset(placed);
    }
    if (touch.get_phase() == ScreenTouchPhase::Ended || touch.get_phase() == ScreenTouchPhase::Canceled) Release();
}

void ScreenJoystick::Track(const std::vector<Touch>& touches, float deltaTime, float now) {
    if (!joysticksCollected) {
        allJoysticks = FindObjectsOfType<ScreenJoystick>();
        joysticksCollected = true;
    }
    if (tapWindowLeft > 0)
        tapWindowLeft -= deltaTime;
    else
        taps = 0;
    if (touches.empty()) {
        Release();
    } else {
        for (const Touch& touch : touches) {
            if (IsCandidate(touch) && (activeFingerId == -1 || touch.get_fingerId() != activeFingerId))
                Take(touch, now);
            if (activeFingerId != -1 && touch.get_fingerId() == activeFingerId) Follow(touch);
        }
        if (!isTouchPad && thumb != nullptr && thumbHalfSize.x != 0 && thumbHalfSize.y != 0) {
            const Rect placed = thumb->get_pixelInset();
            value = Vector2((placed.x + thumbHalfSize.x - thumbCentre.x) / thumbHalfSize.x,
                            (placed.y + thumbHalfSize.y - thumbCentre.y) / thumbHalfSize.y);
        }
    }
    value.x = ThroughDeadBand(value.x, deadBand.x, rescaleOutsideDeadBand);
    value.y = ThroughDeadBand(value.y, deadBand.y, rescaleOutsideDeadBand);
}

}  // namespace Game
