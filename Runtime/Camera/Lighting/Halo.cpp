#include "Runtime/Camera/Lighting/Halo.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/MaterialServices.h"

namespace {

constexpr const char* kHaloShaderName = "Hidden/Internal-Halo";
constexpr int kHaloMaterialHideFlags = 13;
constexpr int kVerticesPerHalo = 21;

// The halo material, made once from its shader and found again by ID.
int s_HaloMaterial = 0;

Material* GetHaloMaterial() {
    IMaterialServices& services = GetMaterialServices();
    if (s_HaloMaterial)
        if (Material* material = services.ResolveMaterial(s_HaloMaterial)) return material;
    Shader* shader = services.FindShader(kHaloShaderName);
    Material* material = shader ? services.CreateMaterial(*shader, kHaloMaterialHideFlags) : nullptr;
    s_HaloMaterial = material ? services.GetMaterialInstanceID(*material) : 0;
    return material;
}

void OnHaloTransformChanged(Object* receiver, int, MessageData&) { static_cast<Halo*>(receiver)->UpdateEntry(); }

struct HaloVertex {
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(HaloVertex) == 24);

constexpr uint32_t kHaloChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

// The device's view and world matrices while it lives; the view is identity
// meanwhile, as halos and flares are given in camera space.
class CameraSpaceDrawing {
public:
    explicit CameraSpaceDrawing(GfxDevice& device) : m_Device(device) {
        device.GetViewMatrix(m_View);
        device.GetWorldMatrix(m_World);
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetViewMatrix(identity.GetPtr());
    }
    ~CameraSpaceDrawing() {
        m_Device.SetViewMatrix(m_View.GetPtr());
        m_Device.SetWorldMatrix(m_World.GetPtr());
    }

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View, m_World;
};

}  // namespace

ColorRGBA32 UnpackHaloColor(uint32_t rgba) {
    return ColorRGBA32(uint8_t(rgba & 0xFF), uint8_t((rgba >> 8) & 0xFF), uint8_t((rgba >> 16) & 0xFF),
                       uint8_t(rgba >> 24));
}

uint32_t PackHaloColor(const ColorRGBA32& c) {
    return uint32_t(c.r) | (uint32_t(c.g) << 8) | (uint32_t(c.b) << 16) | (uint32_t(c.a) << 24);
}

bool ComputeHaloFade(const ColorRGBA32& color, float z, float size, ColorRGBA32& out) {
    if (!(z <= -size)) return false;
    if (z <= -2.f * size) {
        out = color;
        return true;
    }
    const int k = int(std::floor(255.f * (-z / size - 1.f) + 0.5f));
    const int factor = std::clamp(k, 0, 255) + 1;
    out = ColorRGBA32(uint8_t(color.r * factor / 256), uint8_t(color.g * factor / 256),
                      uint8_t(color.b * factor / 256), uint8_t(color.a * factor / 256));
    return true;
}

// --- Halo

Halo::Halo(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
Halo::~Halo() = default;

template <class TransferFunction>
void Halo::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Color, "m_Color", kMetaFlagPlainField);
    transfer.Transfer(m_Size, "m_Size", kMetaFlagPlainField);
}

ORVAN_DEFINE_TRANSFER(Halo)

void Halo::InitializeClass() { RegisterMessageHandler(kClassHalo, kOnTransformChanged, &OnHaloTransformChanged, 0); }
void Halo::CleanupClass() {}

void Halo::Reset() {
    Behaviour::Reset();
    m_Color.rgba = PackHaloColor(ColorRGBA32(128, 128, 128, 255));
    m_Size = 5.f;
}

void Halo::OnAfterLoad(int mode) {
    Behaviour::OnAfterLoad(mode);
    if ((mode & kAfterLoadFromFile) == 0 && m_Handle != 0) UpdateEntry();
    GetHaloMaterial();
}

void Halo::AddToManager() {
    HaloManager* manager = GetHaloManager();
    if (!manager) return;
    m_Handle = manager->AddHalo();
    UpdateEntry();
}

void Halo::RemoveFromManager() {
    if (m_Handle == 0) return;
    if (HaloManager* manager = GetHaloManager()) manager->DeleteHalo(m_Handle);
    m_Handle = 0;
}

void Halo::UpdateEntry() {
    if (m_Handle == 0) return;
    HaloManager* manager = GetHaloManager();
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    if (!manager || !transform) return;
    manager->UpdateHalo(m_Handle, transform->GetPosition(), GetColor(), 1u << gameObject->GetLayer(), m_Size);
}

// --- HaloLayer

HaloLayer::HaloLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
HaloLayer::~HaloLayer() = default;

template <class TransferFunction>
void HaloLayer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(HaloLayer)

// --- HaloManager

HaloManager::HaloManager(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

HaloManager::~HaloManager() {
    if (m_Registered)
        if (RenderManager* manager = FindRenderManager()) manager->RemoveCameraRenderable(this);
}

template <class TransferFunction>
void HaloManager::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(HaloManager)

void HaloManager::OnAfterLoad(int mode) {
    (void)mode;
    if (m_Registered) return;
    GetRenderManager().AddCameraRenderable(this, kRenderQueue);
    m_Registered = true;
}

int HaloManager::AddHalo() {
    HaloEntry entry;
    entry.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(entry);
    return entry.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, uint32_t layers,
                             float size) {
    for (HaloEntry& entry : m_Halos) {
        if (entry.handle != handle) continue;
        entry.position = position;
        entry.color = color;
        entry.layers = layers;
        entry.size = size;
        return;
    }
}

void HaloManager::DeleteHalo(int handle) {
    for (auto it = m_Halos.begin(); it != m_Halos.end(); ++it) {
        if (it->handle == handle) {
            m_Halos.Erase(it);
            return;
        }
    }
}

void HaloManager::RenderRenderable(const CullResults& cullResults) {
    if (m_Halos.empty() || cullResults.replacementShader || !IsGfxDevicePresent()) return;
    Material* material = GetHaloMaterial();
    if (!material) return;
    IMaterialServices& services = GetMaterialServices();
    Shader* shader = services.GetMaterialShader(*material);
    RenderManager* renderManager = FindRenderManager();
    Camera* camera = renderManager ? renderManager->GetCurrentCamera() : nullptr;
    if (!shader || !camera) return;

    GfxDevice& device = GetGfxDevice();
    // The pass is set before the chunk is taken: a first use makes its
    // programs, which should not fall between a chunk's release and its draw.
    CameraSpaceDrawing cameraSpace(device);
    const ChannelAssigns* channels =
        services.SetPassWithShader(*material, 0, *shader, services.GetActiveSubShaderIndex(*shader));
    if (!channels) return;

    const int count = std::min<int>(int(m_Halos.size()), kMaxHalos);
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (!vbo.GetChunk(kHaloChannels, uint32_t(kVerticesPerHalo * count), 0, kDynamicPrimitiveTriangleStrip,
                      &vertexData, &indexData))
        return;
    HaloVertex* out = static_cast<HaloVertex*>(vertexData);
    const uint32_t cullingMask = camera->GetCullingMask();
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    int drawn = 0;
    for (int i = 0; i < count; ++i) {
        const HaloEntry& halo = m_Halos[i];
        if ((cullingMask & halo.layers) == 0) continue;
        const Vector3f p = worldToCamera.MultiplyPoint3(halo.position);
        const float s = halo.size;
        ColorRGBA32 color;
        if (!ComputeHaloFade(halo.color, p.z, s, color)) continue;
        const float zc = p.z + 0.333f * s;
        const HaloVertex c{p.x, p.y, zc, color, 0.5f, 0.5f};
        const HaloVertex l{p.x - s, p.y, p.z, color, 0.f, 0.5f};
        const HaloVertex bl{p.x - s, p.y - s, p.z, color, 0.f, 0.f};
        const HaloVertex b{p.x, p.y - s, p.z, color, 0.5f, 0.f};
        const HaloVertex br{p.x + s, p.y - s, p.z, color, 1.f, 0.f};
        const HaloVertex r{p.x + s, p.y, p.z, color, 1.f, 0.5f};
        const HaloVertex tr{p.x + s, p.y + s, p.z, color, 1.f, 1.f};
        const HaloVertex t{p.x, p.y + s, p.z, color, 0.5f, 1.f};
        const HaloVertex tl{p.x - s, p.y + s, p.z, color, 0.f, 1.f};
        // The eight triangles around the centre, each once; the repeated
        // rim vertices are degenerate triangles that turn the strip and
        // join consecutive halos.
        const HaloVertex strip[kVerticesPerHalo] = {l, l, c, bl, b, b, c, br, r, r, c, tr, t, t, c, tl, l, l, l, l, l};
        std::copy(strip, strip + kVerticesPerHalo, out);
        out += kVerticesPerHalo;
        ++drawn;
    }
    vbo.ReleaseChunk(uint32_t(kVerticesPerHalo * drawn), 0);
    if (drawn) vbo.DrawChunk(*channels);
}

HaloManager* GetHaloManager() { return dynamic_cast<HaloManager*>(GetManagerByIndex(kManagerHalo)); }

ORVAN_DEFINE_OBJECT_PRODUCE(Halo)
ORVAN_DEFINE_OBJECT_PRODUCE(HaloLayer)
ORVAN_DEFINE_OBJECT_PRODUCE(HaloManager)
