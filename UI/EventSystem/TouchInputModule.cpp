#include "UI/EventSystem/TouchInputModule.h"

#include <string>

#include "UI/EventSystem/EventDispatch.h"
#include "UI/EventSystem/EventSystemTexts.h"

namespace OrvanEngine::UI {

void TouchInputModule::TickModule() {
    m_PreviousMousePosition = m_MousePosition;
    m_MousePosition = MousePosition();
}

bool TouchInputModule::IsModuleAvailable() { return m_AllowOnStandalone || Input::get_touchSupported(); }

bool TouchInputModule::WantsActivation() {
    if (!PointerInputModuleBase::WantsActivation()) return false;
    if (UsesFakeTouches())
        return Input::GetMouseButtonDown(0) || (m_MousePosition - m_PreviousMousePosition).get_sqrMagnitude() > 0.0f;
    const int32_t count = Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t phase = Input::GetTouch(i).get_phase();
        if (phase == 0 || phase == 1 || phase == 2) return true;
    }
    return false;
}

void TouchInputModule::ProcessInput() {
    if (UsesFakeTouches()) FakeTouchesFromMouse();
    else ProcessTouches();
}

void TouchInputModule::ProcessTouches() {
    const int32_t count = Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i) {
        bool pressed = false, released = false;
        sr::Ref<UIPointerEventData> record = PrepareTouchPointer(Input::GetTouch(i), pressed, released);
        ProcessTouchPressAndRelease(record, pressed, released);
        if (!released) {
            ProcessHover(record);
            ProcessDragging(record);
        } else {
            // The finger's next touch starts with a fresh record.
            RemovePointerRecord(record);
        }
    }
}

void TouchInputModule::FakeTouchesFromMouse() {
    sr::Ref<MouseButtonStates> states = PrepareMousePointers();
    sr::Ref<ButtonFrameData> left = states->GetButton(PointerButton::Left);
    if (left->PressedThisFrame()) left->pointerData->delta = Vector2();
    ProcessTouchPressAndRelease(left->pointerData, left->PressedThisFrame(), left->ReleasedThisFrame());
    if (Input::GetMouseButton(0)) {
        ProcessHover(left->pointerData);
        ProcessDragging(left->pointerData);
    }
}

void TouchInputModule::ProcessTouchPressAndRelease(const sr::Ref<UIPointerEventData>& record, bool pressed,
                                                   bool released) {
    sr::Ref<GameObject> current = record->pointerCurrentRaycast.m_HitObject;
    if (pressed) ProcessPress(record, current, true);
    if (released) {
        ProcessRelease(record, current);
        // A lifted finger leaves what it touched: the nearest exit receiver
        // up from it.
        EventDispatch::SendUpHierarchy(record->enterTarget, record, EventDispatch::pointerExitHandler());
        record->enterTarget = nullptr;
    }
}

void TouchInputModule::OnModuleDeactivated() { ClearPointersAndSelection(); }

sr::Ref<System::String> TouchInputModule::ToString() const {
    const bool fake = UsesFakeTouches();
    std::string text = std::string(fake ? Texts::kFakeTouchesLabel : Texts::kTouchesLabel) + "\n";
    if (fake) {
        for (int32_t i = 0; i < records()->Count(); ++i)
            if ((*records())[i]->pointerId == kMouseLeftId)
                text += sr::ToUtf8((*records())[i]->ToString().get());
    } else {
        text += sr::ToUtf8(DescribeRecords().get());
    }
    return sr::Str(text);
}

}  // namespace OrvanEngine::UI
