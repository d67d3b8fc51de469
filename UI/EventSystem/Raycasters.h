#pragma once
#include <cstdint>
#include <limits>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/EventSystem/EventData.h"
#include "UI/EventSystem/EventSystemTexts.h"
#include "UI/EventSystem/ObsoleteAttribute.h"

namespace OrvanEngine::UI {

using RaycastHitList = System::Collections::Generic::List<UIRaycastHit>;

// Finds what of one kind lies under a screen point. Registered while
// enabled; the event system asks every registered raycaster and orders the
// merged hits.
class RaycasterBase : public UIComponentBase {
    SR_CLASS_IN("OrvanEngine.UI", RaycasterBase, UIComponentBase);

public:
    static constexpr int32_t kLowestPriority = std::numeric_limits<int32_t>::min();

    // Appends this raycaster's hits for the record's position.
    virtual void Raycast(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<RaycastHitList>& results) = 0;
    virtual sr::Ref<Camera> raycastCamera() = 0;
    // Kept for old callers.
    virtual int32_t priority() { return 0; }
    SR_METHOD(priority, sr::Attr<ObsoleteAttribute>(sr::Str(Texts::kObsoletePriority)));
    virtual int32_t sortOrderPriority() { return kLowestPriority; }
    virtual int32_t renderOrderPriority() { return kLowestPriority; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
};

// Every enabled raycaster, in the order they were enabled.
class RaycasterRegistry final : public System::Object {
    SR_CLASS_IN("OrvanEngine.UI", RaycasterRegistry, System::Object);

public:
    using List = System::Collections::Generic::List<sr::Ref<RaycasterBase>>;
    static void Add(const sr::Ref<RaycasterBase>& raycaster);
    static void Remove(const sr::Ref<RaycasterBase>& raycaster);
    static const sr::Ref<List>& raycasters();

private:
    SR_STATIC_FIELD(sr::Ref<List>, s_Raycasters);
};

// Hits the 3D colliders along its camera's ray, nearest first.
class PhysicsRaycaster : public RaycasterBase {
    SR_CLASS_IN("OrvanEngine.UI", PhysicsRaycaster, RaycasterBase);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Event/Physics Raycaster")),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<Camera>()));

public:
    static constexpr int32_t kNoCameraDepth = 0xFFFFFF;

    sr::Ref<Camera> raycastCamera() override;
    // The camera's depth, truncated; kNoCameraDepth without a camera.
    int32_t cameraDepth();
    // The camera's culling mask restricted to raycastMask; -1 without a camera.
    int32_t finalMask();
    int32_t get_raycastMask() const { return m_RaycastMask; }
    void set_raycastMask(int32_t value) { m_RaycastMask = value; }

    void Raycast(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<RaycastHitList>& results) override;

protected:
    // The camera's ray through the record's position and its clip length.
    bool CameraRay(const sr::Ref<UIPointerEventData>& eventData, Ray& ray, float& length);

private:
    SR_PRIVATE_FIELD(sr::Ref<Camera>, m_CachedCamera);

protected:
    SR_SERIALIZE_FIELD(int32_t, m_RaycastMask) = -1;
};

// Hits the 2D colliders along its camera's ray, in the physics query's
// order; the event system's sorting layers and orders decide among them.
class Physics2DRaycaster final : public PhysicsRaycaster {
    SR_CLASS_IN("OrvanEngine.UI", Physics2DRaycaster, PhysicsRaycaster);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Event/Physics 2D Raycaster")),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<Camera>()));

public:
    void Raycast(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<RaycastHitList>& results) override;
};

}  // namespace OrvanEngine::UI
