#include "Runtime/Camera/Skybox.h"

#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace {

struct SkyVertex {
    float x, y, z, u, v;
};

// Six faces of four vertices: +z, -z, +x, -x, +y, -y.
const SkyVertex kSkyVertices[6][4] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
};

constexpr uint32_t kSkyChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
// 0.57735026 = 1 / sqrt(3): the cube's corners stay inside a sphere of s.
constexpr float kStereoCubeScale = 0.99f * 0.57735026f;

// The world, view and projection of the device while it lives.
class SkyboxSavedMatrices {
public:
    explicit SkyboxSavedMatrices(GfxDevice& device) : m_Device(device) {
        device.GetWorldMatrix(m_World);
        device.GetViewMatrix(m_View);
        device.GetDeviceProjectionMatrix(m_Projection);
    }
    ~SkyboxSavedMatrices() {
        m_Device.SetWorldMatrix(m_World.GetPtr());
        m_Device.SetViewMatrix(m_View.GetPtr());
        m_Device.SetProjectionMatrix(m_Projection);
    }

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World, m_View, m_Projection;
};

void PushFarPlaneToInfinity(Matrix4x4f& projection, float nearPlane) {
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.f;
    projection.Get(2, 3) = nearPlane * -1.999999f;
}

// Whether the face cannot reach a pixel: its four corners lie beyond one and
// the same side of the clip volume (left, right, bottom, top, near or far),
// so the device would clip all of it away. Each corner must be beyond by a
// share of its own magnitude, so that rounding can never drop a face the
// device would still show a sliver of; depth ranges starting at 0 or at -w
// both keep every face that reaches the near side.
bool FaceOutsideClipVolume(const Matrix4x4f& objectToClip, const SkyVertex (&face)[4]) {
    constexpr float kMargin = 1e-4f;
    unsigned outside = 0x3F;
    for (const SkyVertex& v : face) {
        float c[4];
        for (int row = 0; row < 4; ++row)
            c[row] = objectToClip.Get(row, 0) * v.x + objectToClip.Get(row, 1) * v.y +
                     objectToClip.Get(row, 2) * v.z + objectToClip.Get(row, 3);
        const float w = c[3];
        unsigned corner = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float margin = kMargin * (std::fabs(c[axis]) + std::fabs(w));
            if (c[axis] + w < -margin) corner |= 1u << (2 * axis);
            if (w - c[axis] < -margin) corner |= 2u << (2 * axis);
        }
        outside &= corner;
        if (!outside) return false;
    }
    return true;
}

}  // namespace

Skybox::Skybox(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
Skybox::~Skybox() = default;

template <class TransferFunction>
void Skybox::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", kMetaFlagPlainField);
}

ORVAN_DEFINE_TRANSFER(Skybox)

Material* Skybox::GetMaterial() const {
    const int id = m_CustomSkybox.GetInstanceID();
    return id ? GetMaterialServices().ResolveMaterial(id) : nullptr;
}

Material* FindSkyboxMaterial(const Camera& camera) {
    if (Orvan::GameObject* go = camera.GetGameObjectPtr()) {
        Skybox* sky = go->QueryComponent<Skybox>();
        if (sky && sky->GetEnabled())
            if (Material* material = sky->GetMaterial()) return material;
    }
    const int id = camera.GetSkyboxMaterial().GetInstanceID();
    return id ? GetMaterialServices().ResolveMaterial(id) : nullptr;
}

void DrawSkybox(Material* material, const Camera& camera) {
    if (!material || !IsGfxDevicePresent()) return;
    IMaterialServices& services = GetMaterialServices();
    Shader* shader = services.GetMaterialShader(*material);
    if (!shader) return;
    GfxDevice& device = GetGfxDevice();
    SkyboxSavedMatrices saved(device);

    float scale;
    if (camera.GetStereoEnabled()) {
        scale = camera.GetFar() * kStereoCubeScale;
    } else {
        scale = camera.GetFar() * 10.f;
        const float nearPlane = camera.GetNear() * 0.01f;
        Matrix4x4f projection;
        if (camera.GetOrthographic())
            projection.SetIdentity();
        else
            camera.CalculateCustomProjection(projection, nearPlane);
        PushFarPlaneToInfinity(projection, nearPlane);
        device.SetProjectionMatrix(projection);
    }
    Matrix4x4f world;
    world.SetScale(Vector3f(scale, scale, scale));
    const Vector3f position = camera.GetPosition();
    world.Get(0, 3) = position.x;
    world.Get(1, 3) = position.y;
    world.Get(2, 3) = position.z;
    device.SetWorldMatrix(world.GetPtr());

    const int subShader = services.GetActiveSubShaderIndex(*shader);
    const int passCount = services.GetPassCount(*shader, subShader);
    if (passCount == 6) {
        DynamicVBO& vbo = device.GetDynamicVBO();
        // A face out of view is not drawn: each face is a draw of its own,
        // with a texture of its own, and most cameras see three at most.
        Matrix4x4f projection, view;
        device.GetDeviceProjectionMatrix(projection);
        device.GetViewMatrix(view);
        const Matrix4x4f objectToClip = projection * view * world;
        // Each face's pass is applied before its chunk is taken: a pass
        // applied for the first time makes its programs, which should not
        // fall between a chunk's release and its draw on the threaded device.
        for (int face = 0; face < 6; ++face) {
            if (FaceOutsideClipVolume(objectToClip, kSkyVertices[face])) continue;
            const ChannelAssigns* channels = services.SetPassWithShader(*material, face, *shader, subShader);
            if (!channels) continue;
            void* vertices = nullptr;
            void* indices = nullptr;
            if (!vbo.GetChunk(kSkyChannels, 4, 0, kDynamicPrimitiveQuads, &vertices, &indices)) continue;
            SkyVertex* out = static_cast<SkyVertex*>(vertices);
            for (int i = 0; i < 4; ++i) out[i] = kSkyVertices[face][i];
            vbo.ReleaseChunk(4, 0);
            vbo.DrawChunk(*channels);
        }
        return;
    }
    for (int pass = 0; pass < passCount; ++pass) {
        if (!services.SetPassWithShader(*material, pass, *shader, subShader)) continue;
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& face : kSkyVertices)
            for (const SkyVertex& v : face) {
                device.ImmediateTexCoordAll(v.x, v.y, v.z);
                device.ImmediateVertex(v.x, v.y, v.z);
            }
        device.ImmediateEnd();
    }
}

ORVAN_DEFINE_OBJECT_PRODUCE(Skybox)
