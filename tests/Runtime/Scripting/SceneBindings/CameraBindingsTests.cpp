// The camera and light calls driven through the script API.
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

#include <cmath>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Light.h"

namespace {

using OrvanEngine::GameObject;
using OrvanEngine::Matrix4x4;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;
using scenetest::Thrown;
using sr::Str;
using ScriptCamera = OrvanEngine::Camera;
using CameraArray = ScriptCamera::CameraArray;

constexpr uint16_t kMainCameraTag = 5;

class CameraBindings : public scenetest::SceneFixture {
protected:
    sr::Ref<ScriptCamera> MakeCamera(const char* name) {
        sr::Ref<GameObject> go = GameObject::Create(Str(name));
        m_Objects.push_back(go);
        return go->AddComponent<ScriptCamera>();
    }
    void TearDown() override {
        SetCameraFrameHook(nullptr);
        for (const sr::Ref<GameObject>& go : m_Objects) OrvanEngine::Object::DestroyImmediate(go);
        scenetest::SceneFixture::TearDown();
    }
    std::vector<sr::Ref<GameObject>> m_Objects;
};

template <class T>
T* NativeOf(const sr::Ref<OrvanEngine::Object>& wrapper) {
    return static_cast<T*>(wrapper->GetCachedPtr());
}

Matrix4x4 Perspective() { return Matrix4x4::Perspective(60, 1.5f, 0.5f, 100); }

TEST_F(CameraBindings, AnExplicitProjectionStaysAndASetAspectStaysSet) {
    sr::Ref<ScriptCamera> camera = MakeCamera("Eye");
    ASSERT_TRUE(camera != nullptr);
    const Matrix4x4 derived = camera->get_projectionMatrix();
    camera->set_fieldOfView(30);
    EXPECT_EQ(camera->get_fieldOfView(), 30.0f);
    EXPECT_FALSE(camera->get_projectionMatrix() == derived);  // derived from the field of view

    const Matrix4x4 explicitMatrix = Perspective();
    camera->set_projectionMatrix(explicitMatrix);
    camera->set_fieldOfView(90);
    EXPECT_TRUE(camera->get_projectionMatrix().Equals(sr::Box(explicitMatrix)));

    camera->set_aspect(3.0f);
    camera->set_rect(OrvanEngine::Rect(0, 0, 0.5f, 1));
    EXPECT_EQ(camera->get_aspect(), 3.0f);
    EXPECT_EQ(camera->get_rect().width, 0.5f);

    camera->set_backgroundColor(OrvanEngine::Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(camera->get_backgroundColor().b, 0.75f);
    camera->set_clearFlags(OrvanEngine::CameraClearFlags::Depth);
    EXPECT_EQ(camera->get_clearFlags(), OrvanEngine::CameraClearFlags::Depth);
    camera->set_orthographic(true);
    EXPECT_TRUE(camera->get_orthographic());
}

TEST_F(CameraBindings, PointsConvertThroughTheView) {
    sr::Ref<ScriptCamera> camera = MakeCamera("Eye");
    const Vector3 viewport = camera->WorldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-5f);
    EXPECT_NEAR(viewport.z, 10.0f, 1e-4f);
    const Vector3 screen = camera->WorldToScreenPoint({0, 0, 10});
    const Vector3 world = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(world.z, 10.0f, 1e-3f);
    const OrvanEngine::Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
    EXPECT_GT(camera->get_pixelWidth(), 0.0f);
    EXPECT_EQ(camera->get_pixelRect().width, camera->get_pixelWidth());
}

TEST_F(CameraBindings, CameraArraysAreFilledFromTheStartWithANullTail) {
    MakeCamera("First");
    MakeCamera("Second");
    const int32_t count = ScriptCamera::get_allCamerasCount();
    ASSERT_GE(count, 2);
    EXPECT_EQ(ScriptCamera::get_allCameras()->Length(), count);

    CameraArray exact = sr::Array<sr::Ref<ScriptCamera>>::New(count);
    EXPECT_EQ(ScriptCamera::GetAllCameras(exact), count);
    for (const sr::Ref<ScriptCamera>& c : *exact) EXPECT_TRUE(c != nullptr);

    CameraArray longer = sr::Array<sr::Ref<ScriptCamera>>::New(count + 2);
    for (sr::Ref<ScriptCamera>& c : *longer) c = (*exact)[0];
    EXPECT_EQ(ScriptCamera::GetAllCameras(longer), count);
    EXPECT_TRUE((*longer)[count - 1] != nullptr);
    EXPECT_TRUE((*longer)[count].get() == nullptr);
    EXPECT_TRUE((*longer)[count + 1].get() == nullptr);

    CameraArray shorter = sr::Array<sr::Ref<ScriptCamera>>::New(count - 1);
    EXPECT_EQ(Thrown([&] { ScriptCamera::GetAllCameras(shorter); }),
              "System.ArgumentException: Passed in array to fill with cameras is to small to hold the number of "
              "cameras. Use Camera.allCamerasCount to get the needed size.");
    EXPECT_EQ(Thrown([] { ScriptCamera::GetAllCameras(nullptr); }), "System.NullReferenceException: (null)");
}

TEST_F(CameraBindings, TheMainCameraIsTheFirstEnabledTaggedOne) {
    sr::Ref<ScriptCamera> disabled = MakeCamera("Off");
    sr::Ref<ScriptCamera> enabled = MakeCamera("On");
    for (const auto& c : {disabled, enabled})
        NativeOf<Orvan::GameObject>(c->get_gameObject())->SetTag(kMainCameraTag);
    NativeOf<Behaviour>(disabled)->SetEnabled(false);
    EXPECT_TRUE(ScriptCamera::get_main() == enabled);
    NativeOf<Behaviour>(enabled)->SetEnabled(false);
    EXPECT_TRUE(ScriptCamera::get_main() == nullptr);
}

CameraFrameStep g_Step = CameraFrameStep::kCull;
int g_Flags = 0;
int g_Renders = 0;
int g_CurrentDuringRender = 0;

void RecordFrame(Camera& camera, CameraFrameStep step, CullResults*, int renderFlags) {
    if (step != CameraFrameStep::kRender) return;
    ++g_Renders;
    g_Step = step;
    g_Flags = renderFlags;
    g_CurrentDuringRender = ScriptCamera::get_current() == nullptr ? 0 : camera.GetInstanceID();
}

TEST_F(CameraBindings, RenderRendersNowAsTheCurrentCamera) {
    sr::Ref<ScriptCamera> camera = MakeCamera("Shot");
    SetCameraFrameHook(&RecordFrame);
    g_Renders = 0;
    camera->Render();
    ASSERT_EQ(g_Renders, 1);
    EXPECT_NE(g_Flags & Camera::kRenderFlagSetRenderTarget, 0);
    EXPECT_EQ(g_CurrentDuringRender, camera->GetInstanceID());
}

// Row 2 of the projection becomes the plane scaled by k, minus row 3.
TEST_F(CameraBindings, TheObliqueMatrixReplacesRowTwoOnly) {
    sr::Ref<ScriptCamera> camera = MakeCamera("Mirror");
    const Matrix4x4 m = Perspective();
    camera->set_projectionMatrix(m);
    const Matrix4x4 inverse = m.get_inverse();
    struct Case {
        Vector4 plane;
        float sx, sy;
    };
    for (const Case& c : {Case{{0, 0, 1, -2}, 0, 0}, Case{{0.5f, -0.5f, 0.7f, -3}, 1, -1}}) {
        const Matrix4x4 oblique = camera->CalculateObliqueMatrix(c.plane);
        float q[4];
        for (int row = 0; row < 4; ++row)
            q[row] = ((inverse.get_Item(row, 0) * c.sx + inverse.get_Item(row, 1) * c.sy) + inverse.get_Item(row, 2)) +
                     inverse.get_Item(row, 3);
        const float k = 2.0f / (((c.plane.x * q[0] + c.plane.y * q[1]) + c.plane.z * q[2]) + c.plane.w * q[3]);
        const float plane[4] = {c.plane.x, c.plane.y, c.plane.z, c.plane.w};
        for (int i = 0; i < 16; ++i) {
            const float expected = i % 4 == 2 ? plane[i / 4] * k - m.get_Item(i + 1) : m.get_Item(i);
            EXPECT_NEAR(oblique.get_Item(i), expected, 1e-4f) << i;
        }
    }
    EXPECT_TRUE(camera->get_projectionMatrix().Equals(sr::Box(m)));  // the camera is not changed

    // A singular projection is not caught: its inverse is zero, k infinite.
    camera->set_projectionMatrix(Matrix4x4::get_zero());
    const Matrix4x4 broken = camera->CalculateObliqueMatrix({0, 0, 1, -2});
    EXPECT_FALSE(std::isfinite(broken.e22));
}

TEST_F(CameraBindings, LightColourRoundTrips) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Lamp"));
    m_Objects.push_back(go);
    sr::Ref<OrvanEngine::Light> light = go->AddComponent<OrvanEngine::Light>();
    ASSERT_TRUE(light != nullptr);
    light->set_color(OrvanEngine::Color(1, 0.5f, 0.25f, 1));
    const OrvanEngine::Color back = light->get_color();
    EXPECT_EQ(back.g, 0.5f);
    EXPECT_EQ(back.b, 0.25f);
}

}  // namespace
