#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "UI/EventSystem/EventSystemTexts.h"
#include "UI/EventSystem/ObsoleteAttribute.h"

namespace OrvanEngine {
class Camera;
}

namespace OrvanEngine::UI {

class EventSystem;
class InputModuleBase;
class RaycasterBase;

enum class NavigationDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };
SR_ENUM(NavigationDirection, "OrvanEngine.UI", "NavigationDirection");

enum class PointerButton : int32_t { Left = 0, Right = 1, Middle = 2 };
SR_ENUM(PointerButton, "OrvanEngine.UI", "PointerButton");

// What one raycaster found under a screen point. A value: copied into the
// hit lists and into the pointer records that keep it.
struct UIRaycastHit {
    SR_STRUCT_IN("OrvanEngine.UI", UIRaycastHit);

public:
    SR_FIELD(sr::Ref<GameObject>, m_HitObject);
    SR_FIELD(sr::Ref<RaycasterBase>, raycaster);
    SR_FIELD(float, distance) = 0.0f;
    // How many hits the results list held when this one was appended.
    SR_FIELD(float, index) = 0.0f;
    SR_FIELD(int32_t, depth) = 0;
    SR_FIELD(int32_t, sortingLayer) = 0;
    SR_FIELD(int32_t, sortingOrder) = 0;
    SR_FIELD(Vector3, worldPosition);
    SR_FIELD(Vector3, worldNormal);
    SR_FIELD(Vector2, screenPosition);

public:
    sr::Ref<GameObject> get_hitObject() const { return m_HitObject; }
    void set_hitObject(const sr::Ref<GameObject>& value) { m_HitObject = value; }

    // Both the raycaster and the object hit are still there.
    bool IsValid() const;
    // The normal is left pointing up, as a fresh hit of a plane would.
    void Clear();
    sr::Ref<System::String> ToString() const;
};

// The record every UI event travels with.
class UIEventData : public System::Object {
    SR_CLASS_IN("OrvanEngine.UI", UIEventData, System::Object);

public:
    static sr::Ref<UIEventData> New(const sr::Ref<EventSystem>& owner);

    void ResetConsumed() { m_Consumed = false; }
    void Consume() { m_Consumed = true; }
    bool isConsumed() const { return m_Consumed; }

    sr::Ref<InputModuleBase> activeInputModule() const;
    sr::Ref<GameObject> get_selectedObject() const;
    void set_selectedObject(const sr::Ref<GameObject>& value);

    sr::Ref<EventSystem> ownerSystem() const { return m_OwnerSystem; }

protected:
    void SetOwner(const sr::Ref<EventSystem>& owner) { m_OwnerSystem = owner; }

private:
    SR_PRIVATE_FIELD(sr::Ref<EventSystem>, m_OwnerSystem);
    SR_PRIVATE_FIELD(bool, m_Consumed) = false;
};

// Navigation input of one frame; one per input module, reused.
class UIAxisEventData final : public UIEventData {
    SR_CLASS_IN("OrvanEngine.UI", UIAxisEventData, UIEventData);

public:
    static sr::Ref<UIAxisEventData> New(const sr::Ref<EventSystem>& owner);

    SR_NONSERIALIZED_FIELD(Vector2, axisVector);
    SR_NONSERIALIZED_FIELD(NavigationDirection, direction) = NavigationDirection::None;
};

// One pointer's press, drag and click state, kept by its input module from
// frame to frame.
class UIPointerEventData final : public UIEventData {
    SR_CLASS_IN("OrvanEngine.UI", UIPointerEventData, UIEventData);

    SR_PRIVATE_FIELD(sr::Ref<GameObject>, m_PressTarget);

public:
    static sr::Ref<UIPointerEventData> New(const sr::Ref<EventSystem>& owner);

    SR_NONSERIALIZED_FIELD(sr::Ref<GameObject>, enterTarget);

private:
    SR_PRIVATE_FIELD(sr::Ref<GameObject>, m_PreviousPressTarget);

public:
    // The object hit at the press, whether or not it took the press.
    SR_NONSERIALIZED_FIELD(sr::Ref<GameObject>, rawPressTarget);
    SR_NONSERIALIZED_FIELD(sr::Ref<GameObject>, dragTarget);
    SR_NONSERIALIZED_FIELD(UIRaycastHit, pointerCurrentRaycast);
    SR_NONSERIALIZED_FIELD(UIRaycastHit, pointerPressRaycast);
    SR_NONSERIALIZED_FIELD(bool, clickEligible) = false;
    SR_NONSERIALIZED_FIELD(int32_t, pointerId) = -1;
    SR_NONSERIALIZED_FIELD(Vector2, position);
    SR_NONSERIALIZED_FIELD(Vector2, delta);
    SR_NONSERIALIZED_FIELD(Vector2, pressPosition);
    // Never written by the modules.
    SR_NONSERIALIZED_FIELD(Vector3, worldPosition, sr::Attr<ObsoleteAttribute>(sr::Str(Texts::kObsoleteWorldPosition)));
    SR_NONSERIALIZED_FIELD(Vector3, worldNormal, sr::Attr<ObsoleteAttribute>(sr::Str(Texts::kObsoleteWorldNormal)));
    // Unscaled time of the last press.
    SR_NONSERIALIZED_FIELD(float, clickTime) = 0.0f;
    SR_NONSERIALIZED_FIELD(int32_t, clickCount) = 0;
    SR_NONSERIALIZED_FIELD(Vector2, scrollDelta);
    SR_NONSERIALIZED_FIELD(bool, applyDragThreshold) = true;
    SR_NONSERIALIZED_FIELD(bool, dragging) = false;
    SR_NONSERIALIZED_FIELD(PointerButton, button) = PointerButton::Left;

public:
    sr::Ref<GameObject> get_pressTarget() const { return m_PressTarget; }
    // A new target moves the current one into previousPressTarget.
    void set_pressTarget(const sr::Ref<GameObject>& value);
    sr::Ref<GameObject> get_previousPressTarget() const { return m_PreviousPressTarget; }

    bool IsMoving() const { return delta.get_sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.get_sqrMagnitude() > 0.0f; }
    // The cameras of the current and the press hit's raycasters.
    sr::Ref<Camera> enterCamera() const;
    sr::Ref<Camera> pressCamera() const;

    sr::Ref<System::String> ToString() const override;
};

}  // namespace OrvanEngine::UI
