#include "UI/EventSystem/EventData.h"

#include <string>

#include "ScriptAPI/Camera.h"
#include "UI/EventSystem/EventSystem.h"
#include "UI/EventSystem/EventSystemFormat.h"
#include "UI/EventSystem/Raycasters.h"

namespace OrvanEngine::UI {

// --- UIRaycastHit

bool UIRaycastHit::IsValid() const { return raycaster != nullptr && m_HitObject != nullptr; }

void UIRaycastHit::Clear() {
    m_HitObject = nullptr;
    raycaster = nullptr;
    distance = 0.0f;
    index = 0.0f;
    depth = 0;
    sortingLayer = 0;
    sortingOrder = 0;
    worldPosition = Vector3(0.0f, 0.0f, 0.0f);
    worldNormal = Vector3(0.0f, 1.0f, 0.0f);
    screenPosition = Vector2(0.0f, 0.0f);
}

sr::Ref<System::String> UIRaycastHit::ToString() const {
    if (!IsValid()) return sr::Str(Texts::kEmptyHit);
    const auto& L = Texts::kHitLabels;
    sr::Ref<Camera> camera = raycaster->GetComponent<Camera>();
    std::string text;
    text += L[0] + format::Name(m_HitObject) + "\n";
    text += L[1] + format::Name(camera) + "\n";
    text += L[2] + format::Number(distance) + "\n";
    text += L[3] + format::Number(index) + "\n";
    text += L[4] + std::to_string(depth) + "\n";
    text += L[5] + format::Vector(worldNormal) + "\n";
    text += L[6] + format::Vector(worldPosition) + "\n";
    text += L[7] + format::Vector(screenPosition) + "\n";
    text += L[8] + std::to_string(raycaster->sortOrderPriority()) + "\n";
    text += L[9] + std::to_string(raycaster->renderOrderPriority()) + "\n";
    text += L[10] + std::to_string(sortingLayer) + "\n";
    text += L[11] + std::to_string(sortingOrder);
    return sr::Str(text);
}

// --- UIEventData

sr::Ref<UIEventData> UIEventData::New(const sr::Ref<EventSystem>& owner) {
    sr::Ref<UIEventData> data = sr::New<UIEventData>();
    data->SetOwner(owner);
    return data;
}

sr::Ref<InputModuleBase> UIEventData::activeInputModule() const {
    return m_OwnerSystem ? m_OwnerSystem->activeInputModule() : nullptr;
}

sr::Ref<GameObject> UIEventData::get_selectedObject() const {
    return m_OwnerSystem ? m_OwnerSystem->currentSelectedGameObject() : nullptr;
}

void UIEventData::set_selectedObject(const sr::Ref<GameObject>& value) {
    if (m_OwnerSystem) m_OwnerSystem->SelectObject(value, sr::Ref<UIEventData>(const_cast<UIEventData*>(this)));
}

sr::Ref<UIAxisEventData> UIAxisEventData::New(const sr::Ref<EventSystem>& owner) {
    sr::Ref<UIAxisEventData> data = sr::New<UIAxisEventData>();
    data->SetOwner(owner);
    return data;
}

// --- UIPointerEventData

sr::Ref<UIPointerEventData> UIPointerEventData::New(const sr::Ref<EventSystem>& owner) {
    sr::Ref<UIPointerEventData> data = sr::New<UIPointerEventData>();
    data->SetOwner(owner);
    return data;
}

void UIPointerEventData::set_pressTarget(const sr::Ref<GameObject>& value) {
    if (m_PressTarget == value) return;
    m_PreviousPressTarget = m_PressTarget;
    m_PressTarget = value;
}

namespace {
sr::Ref<Camera> CameraOf(const UIRaycastHit& hit) {
    return hit.raycaster ? hit.raycaster->raycastCamera() : nullptr;
}
}  // namespace

sr::Ref<Camera> UIPointerEventData::enterCamera() const { return CameraOf(pointerCurrentRaycast); }
sr::Ref<Camera> UIPointerEventData::pressCamera() const { return CameraOf(pointerPressRaycast); }

sr::Ref<System::String> UIPointerEventData::ToString() const {
    const auto& L = Texts::kPointerLabels;
    std::string text;
    text += L[0] + format::Vector(position) + "\n";
    text += L[1] + format::Vector(delta) + "\n";
    text += L[2] + format::Bool(clickEligible) + "\n";
    text += L[3] + format::Name(enterTarget) + "\n";
    text += L[4] + format::Name(m_PressTarget) + "\n";
    text += L[5] + format::Name(m_PreviousPressTarget) + "\n";
    text += L[6] + format::Name(dragTarget) + "\n";
    text += L[7] + format::Bool(applyDragThreshold) + "\n";
    return sr::Str(text);
}

}  // namespace OrvanEngine::UI
