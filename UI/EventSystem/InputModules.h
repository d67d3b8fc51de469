#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/EventSystem/EventData.h"
#include "UI/EventSystem/EventSystem.h"
#include "UI/EventSystem/Raycasters.h"

namespace OrvanEngine::UI {

// Turns raw input into UI events for the event system of its game object
// (adding a module adds one).
class InputModuleBase : public UIComponentBase {
    SR_CLASS_IN("OrvanEngine.UI", InputModuleBase, UIComponentBase);
    SR_ATTRIBUTE(sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<EventSystem>()));

public:
    void Construct() override;

    virtual void ProcessInput() = 0;
    virtual sr::Ref<UIAxisEventData> PrepareAxisEventData(float x, float y, float deadZone);
    virtual sr::Ref<UIEventData> PrepareEventData();
    virtual bool IsPointerOverObject(int32_t pointerId);
    virtual bool WantsActivation();
    virtual void OnModuleDeactivated() {}
    virtual void OnModuleActivated() {}
    // Every frame, active or not.
    virtual void TickModule() {}
    virtual bool IsModuleAvailable() { return true; }

    sr::Ref<EventSystem> ownerSystem() const { return m_OwnerSystem; }

    // The first hit whose object is still there; an empty hit otherwise.
    static UIRaycastHit FindFirstHit(const sr::Ref<RaycastHitList>& hits);
    static NavigationDirection ComputeDirection(float x, float y) { return ComputeDirection(x, y, 0.6f); }
    static NavigationDirection ComputeDirection(float x, float y, float deadZone);
    // The nearest object that is a or one of its ancestors and also b or
    // one of its ancestors.
    static sr::Ref<GameObject> FindCommonAncestor(const sr::Ref<GameObject>& a, const sr::Ref<GameObject>& b);
    // Exits from the old target and enters into the new one, each up to
    // (not including) their common ancestor.
    void UpdateHoverTargets(const sr::Ref<UIPointerEventData>& record, const sr::Ref<GameObject>& newTarget);

protected:
    void OnEnable() override;
    void OnDisable() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);

    // Reused by every raycast and cleared after it.
    const sr::Ref<RaycastHitList>& hitCache() const { return m_HitCache; }

private:
    SR_PRIVATE_FIELD(sr::Ref<RaycastHitList>, m_HitCache);
    SR_PRIVATE_FIELD(sr::Ref<UIAxisEventData>, m_AxisEventData);
    SR_PRIVATE_FIELD(sr::Ref<EventSystem>, m_OwnerSystem);
    SR_PRIVATE_FIELD(sr::Ref<UIEventData>, m_EventData);
};

enum class ButtonFrameState : int32_t { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };
SR_ENUM(ButtonFrameState, "OrvanEngine.UI", "ButtonFrameState");

class ButtonFrameData final : public System::Object {
    SR_CLASS_IN("OrvanEngine.UI", ButtonFrameData, System::Object);

public:
    SR_NONSERIALIZED_FIELD(ButtonFrameState, frameState) = ButtonFrameState::Pressed;
    SR_NONSERIALIZED_FIELD(sr::Ref<UIPointerEventData>, pointerData);

    bool PressedThisFrame() const {
        return frameState == ButtonFrameState::Pressed || frameState == ButtonFrameState::PressedAndReleased;
    }
    bool ReleasedThisFrame() const {
        return frameState == ButtonFrameState::Released || frameState == ButtonFrameState::PressedAndReleased;
    }
};

class TrackedButton final : public System::Object {
    SR_CLASS_IN("OrvanEngine.UI", TrackedButton, System::Object);

public:
    SR_NONSERIALIZED_FIELD(PointerButton, button) = PointerButton::Left;
    SR_NONSERIALIZED_FIELD(sr::Ref<ButtonFrameData>, data);
};

// This frame's state of the mouse buttons, one entry per button asked for.
class MouseButtonStates final : public System::Object {
    SR_CLASS_IN("OrvanEngine.UI", MouseButtonStates, System::Object);

public:
    using Buttons = System::Collections::Generic::List<sr::Ref<TrackedButton>>;
    void Construct() override;

    bool AnyPressedThisFrame() const;
    bool AnyReleasedThisFrame() const;
    sr::Ref<ButtonFrameData> GetButton(PointerButton button);
    void SetButton(PointerButton button, ButtonFrameState state, const sr::Ref<UIPointerEventData>& record);

private:
    SR_PRIVATE_FIELD(sr::Ref<Buttons>, m_Buttons);
};

// What pointer-driven modules share: one record per pointer id, the three
// mouse pointers, touches turned into raycast records, hover and drag.
class PointerInputModuleBase : public InputModuleBase {
    SR_CLASS_IN("OrvanEngine.UI", PointerInputModuleBase, InputModuleBase);

public:
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;

    using Records = System::Collections::Generic::List<sr::Ref<UIPointerEventData>>;

    void Construct() override;

    sr::Ref<MouseButtonStates> PrepareMousePointers() { return PrepareMousePointers(0); }
    // The id is not used by this implementation.
    virtual sr::Ref<MouseButtonStates> PrepareMousePointers(int32_t id);
    virtual void ProcessHover(const sr::Ref<UIPointerEventData>& record);
    virtual void ProcessDragging(const sr::Ref<UIPointerEventData>& record);
    bool IsPointerOverObject(int32_t pointerId) override;

    // True only when it created the record.
    bool FindPointerRecord(int32_t id, sr::Ref<UIPointerEventData>& record, bool create);
    void RemovePointerRecord(const sr::Ref<UIPointerEventData>& record);
    sr::Ref<UIPointerEventData> PrepareTouchPointer(const Touch& touch, bool& pressed, bool& released);
    static void CopyPointerState(const sr::Ref<UIPointerEventData>& from, const sr::Ref<UIPointerEventData>& to);
    static ButtonFrameState FrameStateOfMouseButton(int32_t button);
    // The engine's mouse position without its z.
    static Vector2 MousePosition();
    sr::Ref<UIPointerEventData> LastPointerRecord(int32_t id);
    static bool ShouldBeginDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold, bool apply);
    void ClearPointersAndSelection();
    void DeselectIfPressedElsewhere(const sr::Ref<GameObject>& pressed, const sr::Ref<UIEventData>& eventData);

    // The press and release steps both pointer modules share: down, click
    // count, drag candidate; up, click or drop, end of drag. A finger
    // enters what it touches before its press is delivered.
    void ProcessPress(const sr::Ref<UIPointerEventData>& record, const sr::Ref<GameObject>& pressed,
                      bool enterBeforePress);
    void ProcessRelease(const sr::Ref<UIPointerEventData>& record, const sr::Ref<GameObject>& current);

    int32_t PointerRecordCount() const { return m_PointerRecords->Count(); }
    sr::Ref<System::String> ToString() const override;

protected:
    sr::Ref<System::String> DescribeRecords() const;
    void RaycastRecord(const sr::Ref<UIPointerEventData>& record);

    const sr::Ref<Records>& records() const { return m_PointerRecords; }

private:
    SR_PRIVATE_FIELD(sr::Ref<Records>, m_PointerRecords);
    SR_PRIVATE_FIELD(sr::Ref<MouseButtonStates>, m_MouseButtons);
};

}  // namespace OrvanEngine::UI
