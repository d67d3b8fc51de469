#pragma once
// An on-screen joystick drawn with a GUI texture. In thumb mode the texture
// is the thumb: a finger on it drags it up to half its size from rest and
// the output is its offset from the centre. In touch-pad mode the texture
// marks an area: a finger landing there becomes the pad's finger and the
// output is its offset from where it came down. The output has a dead band
// and can be rescaled past it; quick successive touch-downs count as taps.
// A finger one joystick takes is let go by every other. It sees only the
// script API.
#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

// The engine's touch phases.
namespace ScreenTouchPhase {
inline constexpr int32_t Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4;
}

// The frame's touches, in the input's order.
std::vector<OrvanEngine::Touch> CurrentTouches();

class JoystickBoundary : public System::Object {
    SR_CLASS(JoystickBoundary, System::Object);

public:
    SR_FIELD(OrvanEngine::Vector2, min);
    SR_FIELD(OrvanEngine::Vector2, max);
};

class ScreenJoystick : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScreenJoystick, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<OrvanEngine::GUITexture>()));

public:
    static constexpr float kRestAlpha = 0.025f;
    static constexpr float kHeldAlpha = 0.15f;

    SR_STATIC_FIELD(sr::Ref<sr::Array<sr::Ref<ScreenJoystick>>>, allJoysticks);
    SR_STATIC_FIELD(bool, joysticksCollected) = false;
    SR_STATIC_FIELD(float, tapInterval) = 0.3f;

    SR_FIELD(bool, isTouchPad) = false;
    SR_FIELD(OrvanEngine::Rect, touchArea);
    SR_FIELD(OrvanEngine::Vector2, deadBand);
    SR_FIELD(bool, rescaleOutsideDeadBand) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, value);
    SR_NONSERIALIZED_FIELD(int32_t, taps) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, activeFingerId) = -1;
    SR_NONSERIALIZED_FIELD(float, tapWindowLeft) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, fingerDownPoint);
    SR_NONSERIALIZED_FIELD(float, fingerDownTimestamp) = 0;
    SR_FIELD(float, firstDeltaDelay) = 0.5f;  // kept, not read
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GUITexture>, thumb);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Rect, restRect);
    SR_NONSERIALIZED_FIELD(sr::Ref<JoystickBoundary>, thumbLimits) = sr::New<JoystickBoundary>();
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, thumbHalfSize);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, thumbCentre);

    void Disable();
    void Release();
    bool IsHeld() const { return activeFingerId != -1; }
    void OnFingerTaken(int32_t fingerId) {
        if (fingerId == activeFingerId) Release();
    }

    // One frame over the given touches, the frame time and the clock.
    void Track(const std::vector<OrvanEngine::Touch>& touches, float deltaTime, float now);
    // One axis through the dead band, rescaled past it when asked.
    static float ThroughDeadBand(float v, float band, bool rescale);

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();

private:
    bool IsCandidate(const OrvanEngine::Touch& touch);
    void Take(const OrvanEngine::Touch& touch, float now);
    void Follow(const OrvanEngine::Touch& touch);
    void SetAlpha(float alpha);
};

}  // namespace Game
