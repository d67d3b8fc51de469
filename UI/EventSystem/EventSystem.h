#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/EventSystem/EventData.h"
#include "UI/EventSystem/EventSystemTexts.h"
#include "UI/EventSystem/ObsoleteAttribute.h"
#include "UI/EventSystem/Raycasters.h"

namespace OrvanEngine::UI {

class InputModuleBase;

// Ties UI input together: picks the active input module of its game object
// each frame and runs it, holds the selection, and raycasts every
// registered raycaster into one ordered hit list. Only the current system
// works.
class EventSystem : public UIComponentBase {
    SR_CLASS_IN("OrvanEngine.UI", EventSystem, UIComponentBase);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Event/Event System")));

public:
    using ModuleList = System::Collections::Generic::List<sr::Ref<InputModuleBase>>;

    void Construct() override;

    static sr::Ref<EventSystem> get_current() { return s_Current; }
    static void set_current(const sr::Ref<EventSystem>& value) { s_Current = value; }

    bool get_navigationEnabled() const { return m_NavigationEnabled; }
    void set_navigationEnabled(bool value) { m_NavigationEnabled = value; }
    int32_t get_dragThreshold() const { return m_DragThresholdPixels; }
    void set_dragThreshold(int32_t value) { m_DragThresholdPixels = value; }
    sr::Ref<InputModuleBase> activeInputModule() const { return m_ActiveModule; }
    sr::Ref<GameObject> get_firstSelectedGameObject() const { return m_FirstSelected; }
    void set_firstSelectedGameObject(const sr::Ref<GameObject>& value) { m_FirstSelected = value; }
    sr::Ref<GameObject> currentSelectedGameObject() const { return m_CurrentSelected; }
    bool selectionInProgress() const { return m_SelectionInProgress; }
    // Always none.
    sr::Ref<GameObject> lastSelectedGameObject() { return nullptr; }
    SR_METHOD(lastSelectedGameObject, sr::Attr<ObsoleteAttribute>(sr::Str(Texts::kObsoleteLastSelected)));

    // The enabled, active input modules of this game object, in component
    // order.
    void RefreshModules();
    void SelectObject(const sr::Ref<GameObject>& selected, const sr::Ref<UIEventData>& eventData);
    void SelectObject(const sr::Ref<GameObject>& selected);
    // Clears results, fills it from every active registered raycaster and
    // orders it, front-most first.
    void CollectHits(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<RaycastHitList>& results);
    bool IsPointerOverObject();
    bool IsPointerOverObject(int32_t pointerId);
    // Negative when a comes first.
    static int32_t CompareHits(const UIRaycastHit& a, const UIRaycastHit& b);

    sr::Ref<System::String> ToString() const override;

    const sr::Ref<ModuleList>& modules() const { return m_InputModules; }

    // The engine's per-frame "Update": ticks the modules, picks the active
    // one and lets it process input.
    void Update();
    SR_METHOD(Update);

protected:
    void OnEnable() override;
    void OnDisable() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);

private:
    void ChangeModule(const sr::Ref<InputModuleBase>& module);

    SR_PRIVATE_FIELD(sr::Ref<ModuleList>, m_InputModules);
    SR_PRIVATE_FIELD(sr::Ref<InputModuleBase>, m_ActiveModule);
    SR_SERIALIZE_FIELD(sr::Ref<GameObject>, m_FirstSelected,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_Selected")));
    SR_SERIALIZE_FIELD(bool, m_NavigationEnabled) = true;
    SR_SERIALIZE_FIELD(int32_t, m_DragThresholdPixels) = 5;
    SR_PRIVATE_FIELD(sr::Ref<GameObject>, m_CurrentSelected);
    SR_PRIVATE_FIELD(bool, m_SelectionInProgress) = false;
    SR_PRIVATE_FIELD(sr::Ref<UIEventData>, m_SelectionEventData);
    SR_STATIC_FIELD(sr::Ref<EventSystem>, s_Current);
};

}  // namespace OrvanEngine::UI
