#pragma once
// Small scenes for the camera tests: game objects with cameras, a recording
// device for the test's lifetime, a renderer component test double, and the
// frame hook's record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/Culling/CullingScene.h"

namespace cameratest {

// The recorder as the process device while it lives; the capabilities, the
// render manager's window and the environment stand-in go back to their
// defaults afterwards.
class DeviceScope {
public:
    explicit DeviceScope(GfxDeviceRenderer renderer = kGfxRendererOpenGLES20) : device(renderer) {
        SetGfxDevice(&device);
    }
    ~DeviceScope() {
        SetGfxDevice(nullptr);
        ResetGraphicsCaps();
        GetStandInRenderingEnvironment().Reset();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
    }
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;

    GfxDeviceRecorder device;
};

// A game object with a transform and a camera, active.
inline Camera* NewCamera(const char* name, float depth = 0.f) {
    Orvan::GameObject* go = CoreTest::NewGameObject(name, {kClassCamera});
    Camera* camera = go->QueryComponent<Camera>();
    camera->SetDepth(depth);
    return camera;
}

inline void DestroyCamera(Camera* camera) {
    if (camera) CoreTest::DestroyHierarchy(camera->GetGameObjectPtr());
}

// One call of the cameras' frame steps.
struct FrameEvent {
    int camera;
    CameraFrameStep step;
    int flags;
};

// Records the frame steps while it lives; `onEvent` runs inside the step.
class FrameRecord {
public:
    FrameRecord() {
        s_Current = this;
        SetCameraFrameHook(&Hook);
    }
    ~FrameRecord() {
        SetCameraFrameHook(nullptr);
        s_Current = nullptr;
    }
    FrameRecord(const FrameRecord&) = delete;
    FrameRecord& operator=(const FrameRecord&) = delete;

    std::vector<FrameEvent> events;
    std::function<void(Camera&, CameraFrameStep)> onEvent;

    // The cameras rendered, in order.
    std::vector<int> Rendered() const {
        std::vector<int> ids;
        for (const FrameEvent& e : events)
            if (e.step != CameraFrameStep::kCull) ids.push_back(e.camera);
        return ids;
    }

private:
    static void Hook(Camera& camera, CameraFrameStep step, CullResults*, int flags) {
        s_Current->events.push_back({camera.GetInstanceID(), step, flags});
        if (s_Current->onEvent) s_Current->onEvent(camera, step);
    }
    static inline FrameRecord* s_Current = nullptr;
};

// A renderer component for the culling tests: a box of its own at a world
// position, in the culling scene while it lives. It reports as a mesh
// renderer, whose "OnWillRenderObject" the test binary handles.
class TestRenderer : public Orvan::Component, public BaseRenderer {
public:
    TestRenderer(MemoryLabel label, ObjectCreationMode mode)
        : Orvan::Component(label, mode), BaseRenderer(kRendererMesh) {}
    ~TestRenderer() override {
        if (handle >= 0) GetCullingScene().RemoveRenderer(handle);
    }
    int GetClassID() const override { return kClassMeshRenderer; }

    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {
        ++transformUpdates;
        m_TransformInfo.worldMatrix.SetTranslate(position);
        m_TransformInfo.localAABB = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(0.5f, 0.5f, 0.5f));
        m_TransformInfo.worldAABB = AABB(position, Vector3f(0.5f, 0.5f, 0.5f));
    }
    int GetLayer() const override { return layer; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }

    void JoinScene(bool wantsWillRenderObject = false) {
        handle = GetCullingScene().AddRenderer(this, layer, wantsWillRenderObject);
    }

    Vector3f position{0.f, 0.f, 0.f};
    int layer = 0;
    int handle = -1;
    int transformUpdates = 0;
    std::function<void(TestRenderer&)> onWillRenderObject;
};

// A game object holding a test renderer at the position.
TestRenderer* NewTestRenderer(const char* name, const Vector3f& position, int layer = 0);
// Takes the renderer off its game object and destroys both.
void DestroyTestRenderer(TestRenderer* renderer);

}  // namespace cameratest
