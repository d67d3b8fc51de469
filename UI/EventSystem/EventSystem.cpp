#include "UI/EventSystem/EventSystem.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "UI/EventSystem/EventDispatch.h"
#include "UI/EventSystem/EventSystemFormat.h"
#include "UI/EventSystem/EventSystemTexts.h"
#include "UI/EventSystem/InputModules.h"
#include "UI/EventSystem/StableSort.h"

namespace OrvanEngine::UI {

void EventSystem::Construct() {
    UIComponentBase::Construct();
    m_InputModules = ModuleList::New();
}

void EventSystem::OnEnable() {
    UIComponentBase::OnEnable();
    if (s_Current == nullptr) s_Current = sr::Ref<EventSystem>(this);
}

void EventSystem::OnDisable() {
    if (m_ActiveModule) {
        m_ActiveModule->OnModuleDeactivated();
        m_ActiveModule = nullptr;
    }
    if (s_Current.get() == this) s_Current = nullptr;
    UIComponentBase::OnDisable();
}

void EventSystem::RefreshModules() {
    GetComponents<InputModuleBase>(m_InputModules);
    for (int32_t i = m_InputModules->Count() - 1; i >= 0; --i) {
        const sr::Ref<InputModuleBase>& module = (*m_InputModules)[i];
        if (module == nullptr || !module->IsActive()) m_InputModules->RemoveAt(i);
    }
}

void EventSystem::ChangeModule(const sr::Ref<InputModuleBase>& module) {
    if (m_ActiveModule.get() == module.get()) return;
    if (m_ActiveModule) m_ActiveModule->OnModuleDeactivated();
    if (module) module->OnModuleActivated();
    m_ActiveModule = module;
}

void EventSystem::Update() {
    if (s_Current.get() != this) return;
    const sr::Ref<ModuleList>& modules = m_InputModules;
    for (int32_t i = 0; i < modules->Count(); ++i) {
        sr::Ref<InputModuleBase> module = (*modules)[i];
        if (module != nullptr) module->TickModule();
    }

    bool changed = false;
    for (int32_t i = 0; i < modules->Count(); ++i) {
        sr::Ref<InputModuleBase> module = (*modules)[i];
        if (module == nullptr) continue;
        if (module->IsModuleAvailable() && module->WantsActivation()) {
            if (m_ActiveModule.get() != module.get()) {
                ChangeModule(module);
                changed = true;
            }
            break;
        }
    }
    if (m_ActiveModule == nullptr) {
        for (int32_t i = 0; i < modules->Count(); ++i) {
            sr::Ref<InputModuleBase> module = (*modules)[i];
            if (module != nullptr && module->IsModuleAvailable()) {
                ChangeModule(module);
                break;
            }
        }
        return;
    }
    if (!changed) m_ActiveModule->ProcessInput();
}

void EventSystem::SelectObject(const sr::Ref<GameObject>& selected, const sr::Ref<UIEventData>& eventData) {
    if (m_SelectionInProgress) {
        char message[512];
        std::snprintf(message, sizeof message, Texts::kSelectionInProgress, format::Name(selected).c_str());
        Debug::LogError(sr::Str(message), sr::Ref<Object>(this));
        return;
    }
    m_SelectionInProgress = true;
    if (!(selected == m_CurrentSelected)) {
        EventDispatch::Send(m_CurrentSelected, eventData, EventDispatch::deselectHandler());
        m_CurrentSelected = selected;
        EventDispatch::Send(m_CurrentSelected, eventData, EventDispatch::selectHandler());
    }
    m_SelectionInProgress = false;
}

void EventSystem::SelectObject(const sr::Ref<GameObject>& selected) {
    if (!m_SelectionEventData) m_SelectionEventData = UIEventData::New(sr::Ref<EventSystem>(this));
    SelectObject(selected, m_SelectionEventData);
}

namespace {
int32_t Compare3(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
int32_t Compare3(float a, float b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

int32_t EventSystem::CompareHits(const UIRaycastHit& a, const UIRaycastHit& b) {
    if (a.raycaster.get() != b.raycaster.get()) {
        sr::Ref<Camera> ca = a.raycaster ? a.raycaster->raycastCamera() : nullptr;
        sr::Ref<Camera> cb = b.raycaster ? b.raycaster->raycastCamera() : nullptr;
        if (ca != nullptr && cb != nullptr && ca->get_depth() != cb->get_depth())
            return ca->get_depth() < cb->get_depth() ? 1 : -1;
        const int32_t sa = a.raycaster ? a.raycaster->sortOrderPriority() : RaycasterBase::kLowestPriority;
        const int32_t sb = b.raycaster ? b.raycaster->sortOrderPriority() : RaycasterBase::kLowestPriority;
        if (sa != sb) return Compare3(sb, sa);
        const int32_t ra = a.raycaster ? a.raycaster->renderOrderPriority() : RaycasterBase::kLowestPriority;
        const int32_t rb = b.raycaster ? b.raycaster->renderOrderPriority() : RaycasterBase::kLowestPriority;
        if (ra != rb) return Compare3(rb, ra);
    }
    if (a.sortingLayer != b.sortingLayer) return Compare3(b.sortingLayer, a.sortingLayer);
    if (a.sortingOrder != b.sortingOrder) return Compare3(b.sortingOrder, a.sortingOrder);
    if (a.depth != b.depth) return Compare3(b.depth, a.depth);
    if (a.distance != b.distance) return Compare3(a.distance, b.distance);
    return Compare3(a.index, b.index);
}

void EventSystem::CollectHits(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<RaycastHitList>& results) {
    results->Clear();
    const sr::Ref<RaycasterRegistry::List>& raycasters = RaycasterRegistry::raycasters();
    for (int32_t i = 0; i < raycasters->Count(); ++i) {
        sr::Ref<RaycasterBase> raycaster = (*raycasters)[i];
        if (raycaster == nullptr || !raycaster->IsActive()) continue;
        raycaster->Raycast(eventData, results);
    }
    // Stable, so fully equal hits keep their order from run to run.
    StableSort(results->Data(), results->Data() + results->Count(),
               [](const UIRaycastHit& a, const UIRaycastHit& b) { return CompareHits(a, b) < 0; });
}

bool EventSystem::IsPointerOverObject() { return IsPointerOverObject(PointerInputModuleBase::kMouseLeftId); }

bool EventSystem::IsPointerOverObject(int32_t pointerId) {
    return m_ActiveModule != nullptr && m_ActiveModule->IsPointerOverObject(pointerId);
}

sr::Ref<System::String> EventSystem::ToString() const {
    std::string text = std::string(Texts::kSelectedLabel) + format::Name(m_CurrentSelected) + "\n\n\n";
    text += m_ActiveModule != nullptr ? sr::ToUtf8(m_ActiveModule->ToString().get()) : Texts::kNoModule;
    return sr::Str(text);
}

}  // namespace OrvanEngine::UI
