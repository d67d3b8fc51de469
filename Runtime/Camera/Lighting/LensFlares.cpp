#include "Runtime/Camera/Lighting/LensFlares.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Halo.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/MaterialServices.h"

namespace {

constexpr const char* kFlareShaderName = "Hidden/Internal-Flare";
constexpr int kFlareMaterialHideFlags = 13;
constexpr float kDirectionalRayLength = 10000.f;

int s_FlareMaterial = 0;
int s_FlareTextureProperty = -1;
FlareRaycastFunction s_Raycast = nullptr;

Material* GetFlareMaterial() {
    IMaterialServices& services = GetMaterialServices();
    if (s_FlareMaterial)
        if (Material* material = services.ResolveMaterial(s_FlareMaterial)) return material;
    Shader* shader = services.FindShader(kFlareShaderName);
    Material* material = shader ? services.CreateMaterial(*shader, kFlareMaterialHideFlags) : nullptr;
    s_FlareMaterial = material ? services.GetMaterialInstanceID(*material) : 0;
    return material;
}

void OnLensFlareTransformChanged(Object* receiver, int, MessageData&) {
    static_cast<LensFlare*>(receiver)->UpdateEntry();
}

struct FlareVertex {
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(FlareVertex) == 24);

constexpr uint32_t kFlareChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Camera* FindCameraComponent(const Behaviour& owner) {
    Orvan::GameObject* go = owner.GetGameObjectPtr();
    if (!go) return nullptr;
    for (int i = 0, n = go->GetComponentCount(); i < n; ++i) {
        Object* component = go->GetComponentAtIndex(i);
        if (component && component->GetClassID() == kClassCamera) return static_cast<Camera*>(component);
    }
    return nullptr;
}

}  // namespace

// --- Flare

template <class TransferFunction>
void FlareElement::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", kMetaFlagPlainField);
    transfer.Transfer(m_Position, "m_Position", kMetaFlagPlainField);
    transfer.Transfer(m_Size, "m_Size", kMetaFlagPlainField);
    transfer.Transfer(m_Color, "m_Color", kMetaFlagPlainField);
    transfer.Transfer(m_UseLightColor, "m_UseLightColor");
    transfer.Transfer(m_Rotate, "m_Rotate");
    transfer.Transfer(m_Zoom, "m_Zoom");
    transfer.Transfer(m_Fade, "m_Fade");
}

Flare::Flare(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
Flare::~Flare() = default;

template <class TransferFunction>
void Flare::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", kMetaFlagPlainField);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", kMetaFlagPlainField);
    transfer.Transfer(m_Elements, "m_Elements", kMetaFlagPlainField);
    transfer.Transfer(m_UseFog, "m_UseFog");
}

ORVAN_DEFINE_TRANSFER(Flare)

void Flare::Reset() {
    NamedObject::Reset();
    m_Elements.Resize(1);
    m_Elements[0] = FlareElement();
    m_UseFog = true;
    m_TextureLayout = 0;
}

void Flare::OnAfterLoad(int) { m_HalfTexelX = m_HalfTexelY = -1.f; }

Flare::ImageRect Flare::GetImageRect(uint32_t m, float hx, float hy) const {
    const int layout = m_TextureLayout;
    if (layout == 0) {
        if (m == 0) return {hx, 1.f - hx, hy, 0.5f - hy};
        const float c = float((m - 1) % 2), r = float((m - 1) / 2);
        return {0.5f * c + hx, 0.5f * (c + 1.f) - hx, 0.5f + 0.25f * r + hy, 0.5f + 0.25f * (r + 1.f) - hy};
    }
    if (layout == 1) {
        if (m == 0) return {0.f, 1.f - hx, 0.f, 0.5f - hy};
        if (m == 1) return {0.f, 0.5f - hx, 0.5f, 0.75f - hy};
        if (m == 2) return {0.f, 0.5f - hx, 0.75f, 1.f - hy};
        const float c = float((m - 3) % 2), r = float((m - 3) / 2);
        return {0.5f + 0.25f * c + hx, 0.5f + 0.25f * (c + 1.f) - hx, 0.5f + 0.125f * r + hy,
                0.5f + 0.125f * (r + 1.f) - hy};
    }
    const uint32_t n = uint32_t(std::max(layout - 1, 1));
    const float c = float(m % n), r = float(m / n), fn = float(n);
    return {c / fn + hx, (c + 1.f) / fn - hx, r / fn + hy, (r + 1.f) / fn - hy};
}

void Flare::Render(const Vector3f& p, const LensFlareRecord& entry, const ChannelAssigns& channels, float intensity) {
    if (m_HalfTexelX == -1.f || m_HalfTexelY == -1.f) {
        if (Texture* texture = m_FlareTexture.Get()) {
            m_HalfTexelX = 0.5f * texture->GetTexelSize().x;
            m_HalfTexelY = 0.5f * texture->GetTexelSize().y;
        } else {
            m_HalfTexelX = m_HalfTexelY = 0.f;
        }
    }
    float dx = 1.f, dy = 0.f;
    const float lengthSquared = p.x * p.x + p.y * p.y;
    if (lengthSquared > 1e-5f) {
        const float length = std::sqrt(lengthSquared);
        dx = p.x / length;
        dy = p.y / length;
    }
    if (m_UseFog)
        if (const RenderSettings* settings = GetRenderSettings()) intensity *= 1.f - settings->CalculateFogFactor(p.z);

    if (m_Elements.empty() || !IsGfxDevicePresent()) return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    const uint32_t vertexCount = uint32_t(4 * m_Elements.size());
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (!vbo.GetChunk(kFlareChannels, vertexCount, 0, kDynamicPrimitiveQuads, &vertexData, &indexData)) return;
    FlareVertex* out = static_cast<FlareVertex*>(vertexData);
    for (const FlareElement& element : m_Elements) {
        const ImageRect rect = GetImageRect(element.m_ImageIndex, m_HalfTexelX, m_HalfTexelY);
        const float s = element.m_Size * p.z * (element.m_Zoom ? intensity * 0.01f : 0.01f);
        float ex = s, ey = s;
        if (element.m_Rotate) {
            ex = dx * 1.4f * s;
            ey = dy * 1.4f * s;
        }
        const float cx = (1.f - element.m_Position) * p.x;
        const float cy = (1.f - element.m_Position) * p.y;
        ColorRGBAf c = element.m_Color;
        if (element.m_UseLightColor) {
            c = ColorRGBAf(c.r * entry.color.r, c.g * entry.color.g, c.b * entry.color.b, c.a * entry.color.a);
            if (element.m_Fade) c = ColorRGBAf(c.r * intensity, c.g * intensity, c.b * intensity, c.a * intensity);
        } else {
            c = ColorRGBAf(c.r * intensity, c.g * intensity, c.b * intensity, c.a * intensity);
        }
        const ColorRGBA32 color = ColorRGBA32::FromColorRGBA(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a));
        out[0] = {cx - ex, cy - ey, p.z, color, rect.uMax, 1.f - rect.vTop};
        out[1] = {cx + ey, cy - ex, p.z, color, rect.uMin, 1.f - rect.vTop};
        out[2] = {cx + ex, cy + ey, p.z, color, rect.uMin, 1.f - rect.vBottom};
        out[3] = {cx - ey, cy + ex, p.z, color, rect.uMax, 1.f - rect.vBottom};
        out += 4;
    }
    vbo.ReleaseChunk(vertexCount, 0);
    vbo.DrawChunk(channels);
}

// --- LensFlare

LensFlare::LensFlare(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
LensFlare::~LensFlare() = default;

template <class TransferFunction>
void LensFlare::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Flare, "m_Flare", kMetaFlagPlainField);
    transfer.Transfer(m_Color, "m_Color", kMetaFlagPlainField);
    transfer.Transfer(m_Brightness, "m_Brightness");
    transfer.Transfer(m_FadeSpeed, "m_FadeSpeed");
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
    transfer.Transfer(m_Directional, "m_Directional");
}

ORVAN_DEFINE_TRANSFER(LensFlare)

void LensFlare::InitializeClass() {
    RegisterMessageHandler(kClassLensFlare, kOnTransformChanged, &OnLensFlareTransformChanged, 0);
    s_FlareTextureProperty = GetShaderPropertyID("_FlareTexture");
    // Cameras with an enabled flare layer draw the flares after their scene.
    Camera::SetFlareRenderFunction([](Camera&) { RenderLensFlares(); });
}

void LensFlare::CleanupClass() { Camera::SetFlareRenderFunction(nullptr); }

void LensFlare::Reset() {
    Behaviour::Reset();
    m_Color = ColorRGBAf(1.f, 1.f, 1.f, 0.f);
    m_Brightness = 1.f;
    m_FadeSpeed = 3.f;
    m_IgnoreLayers.m_Bits = 6;
    m_Directional = false;
}

void LensFlare::OnAfterLoad(int mode) {
    Behaviour::OnAfterLoad(mode);
    if ((mode & kAfterLoadFromFile) == 0 && m_Handle != -1) UpdateEntry();
}

void LensFlare::AddToManager() {
    m_Handle = GetLensFlareManager().AddFlare();
    UpdateEntry();
}

void LensFlare::RemoveFromManager() {
    if (m_Handle == -1) return;
    GetLensFlareManager().DeleteFlare(m_Handle);
    m_Handle = -1;
}

void LensFlare::UpdateEntry() {
    if (m_Handle == -1) return;
    const Orvan::GameObject* go = GetGameObjectPtr();
    const Transform* transform = go ? go->QueryTransform() : nullptr;
    LensFlareRecord record;
    if (transform)
        record.position = m_Directional ? transform->TransformDirection(Vector3f(0.f, 0.f, 1.f)) : transform->GetPosition();
    record.flare = m_Flare.Get() ? m_Flare.GetInstanceID() : 0;
    record.directional = m_Directional;
    record.brightness = m_Brightness;
    record.color = m_Color;
    record.fadeSpeed = m_FadeSpeed;
    record.layers = go ? 1u << go->GetLayer() : 1u;
    record.ignoreLayers = m_IgnoreLayers.m_Bits;
    GetLensFlareManager().UpdateFlare(m_Handle, record);
}

// --- FlareLayer

FlareLayer::FlareLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
FlareLayer::~FlareLayer() = default;

template <class TransferFunction>
void FlareLayer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(FlareLayer)

void FlareLayer::AddToManager() {
    if (m_Camera) GetLensFlareManager().RemoveCamera(*m_Camera);
    m_Camera = FindCameraComponent(*this);
    if (m_Camera) GetLensFlareManager().AddCamera(*m_Camera);
}

void FlareLayer::RemoveFromManager() {
    if (m_Camera) GetLensFlareManager().RemoveCamera(*m_Camera);
    m_Camera = nullptr;
}

// --- LensFlareManager

void SetFlareRaycastFunction(FlareRaycastFunction function) { s_Raycast = function; }

int LensFlareManager::AddFlare() {
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i].used) continue;
        m_Entries[i].used = true;
        for (CameraFades& camera : m_Cameras) camera.fades[i] = 0.f;
        return int(i);
    }
    Entry entry;
    entry.record.layers = 0xFFFFFFFFu;
    entry.record.ignoreLayers = 0xFFFFFFFFu;
    entry.record.fadeSpeed = 3.f;
    entry.used = true;
    m_Entries.push_back(entry);
    for (CameraFades& camera : m_Cameras) camera.fades.push_back(0.f);
    return int(m_Entries.size() - 1);
}

void LensFlareManager::UpdateFlare(int handle, const LensFlareRecord& record) {
    if (handle >= 0 && size_t(handle) < m_Entries.size()) m_Entries[handle].record = record;
}

void LensFlareManager::DeleteFlare(int handle) {
    if (handle >= 0 && size_t(handle) < m_Entries.size()) m_Entries[handle].used = false;
}

LensFlareManager::CameraFades* LensFlareManager::FindCamera(const Camera& camera) {
    for (CameraFades& fades : m_Cameras)
        if (fades.camera == &camera) return &fades;
    return nullptr;
}

const LensFlareManager::CameraFades* LensFlareManager::FindCamera(const Camera& camera) const {
    for (const CameraFades& fades : m_Cameras)
        if (fades.camera == &camera) return &fades;
    return nullptr;
}

void LensFlareManager::AddCamera(Camera& camera) {
    CameraFades* fades = FindCamera(camera);
    if (!fades) {
        m_Cameras.push_back(CameraFades{&camera, DynamicArray<float>()});
        fades = &m_Cameras.back();
    }
    fades->fades.Clear();
    for (size_t i = 0; i < m_Entries.size(); ++i) fades->fades.push_back(0.f);
}

void LensFlareManager::RemoveCamera(Camera& camera) {
    for (auto it = m_Cameras.begin(); it != m_Cameras.end(); ++it) {
        if (it->camera == &camera) {
            m_Cameras.Erase(it);
            return;
        }
    }
}

bool LensFlareManager::HasCamera(const Camera& camera) const { return FindCamera(camera) != nullptr; }

float LensFlareManager::GetFade(const Camera& camera, int handle) const {
    const CameraFades* fades = FindCamera(camera);
    if (!fades || handle < 0 || size_t(handle) >= fades->fades.size()) return -1.f;
    return fades->fades[handle];
}

void LensFlareManager::UpdateFades() {
    RenderManager* renderManager = FindRenderManager();
    Camera* camera = renderManager ? renderManager->GetCurrentCamera() : nullptr;
    CameraFades* fades = camera ? FindCamera(*camera) : nullptr;
    if (!fades) return;
    const ITimeManager* time = GetTimeManagerInterface();
    const float deltaTime = time ? time->GetDeltaTime() : 0.f;
    const Vector3f cameraPosition = camera->GetPosition();
    const float farClip = camera->GetFar();
    for (size_t i = 0; i < m_Entries.size() && i < fades->fades.size(); ++i) {
        const Entry& entry = m_Entries[i];
        const LensFlareRecord& r = entry.record;
        if (!entry.used || (r.layers & ~r.ignoreLayers) == 0) continue;
        const float step = r.fadeSpeed * deltaTime;
        float target = 1.f;
        const Vector3f viewport = camera->WorldToViewportPoint(r.directional ? cameraPosition + r.position : r.position);
        if (!r.directional && !(viewport.z < farClip)) target = 0.f;
        if (!(viewport.x > 0.f && viewport.x < 1.f && viewport.y > 0.f && viewport.y < 1.f)) target = 0.f;
        if (target > 0.f && s_Raycast) {
            Vector3f direction;
            float distance;
            if (r.directional) {
                direction = -r.position;
                distance = kDirectionalRayLength;
            } else {
                direction = r.position - cameraPosition;
                distance = Magnitude(direction);
            }
            const float length = Magnitude(direction);
            if (length > 0.f) {
                direction = direction / length;
                if (s_Raycast(cameraPosition, direction, distance, ~r.ignoreLayers)) target = 0.f;
            }
        }
        float& fade = fades->fades[i];
        if (fade < target)
            fade = std::min(fade + step, 1.f);
        else if (fade > target)
            fade = std::max(fade - step * 0.5f, 0.f);
    }
}

void LensFlareManager::RenderFlares() {
    Material* material = GetFlareMaterial();
    if (!material || !IsGfxDevicePresent()) return;
    IMaterialServices& services = GetMaterialServices();
    Shader* shader = services.GetMaterialShader(*material);
    RenderManager* renderManager = FindRenderManager();
    Camera* camera = renderManager ? renderManager->GetCurrentCamera() : nullptr;
    if (!shader || !camera) return;
    const float nearClip = camera->GetNear();
    UpdateFades();
    const CameraFades* fades = FindCamera(*camera);
    if (!fades) return;

    GfxDevice& device = GetGfxDevice();
    Matrix4x4f savedView, savedWorld, identity;
    device.GetViewMatrix(savedView);
    device.GetWorldMatrix(savedWorld);
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());

    if (s_FlareTextureProperty == -1) s_FlareTextureProperty = GetShaderPropertyID("_FlareTexture");
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    const int subShader = services.GetActiveSubShaderIndex(*shader);
    Texture* lastTexture = nullptr;
    const ChannelAssigns* channels = nullptr;
    for (size_t i = 0; i < m_Entries.size() && i < fades->fades.size(); ++i) {
        const Entry& entry = m_Entries[i];
        const float fade = fades->fades[i];
        if (!entry.used || !(fade > 0.f)) continue;
        Flare* flare = PPtr<Flare>(entry.record.flare).Get();
        if (!flare) continue;
        const Vector3f point = entry.record.directional
                                   ? worldToCamera.MultiplyVector3(entry.record.position) * (-2.f * nearClip)
                                   : worldToCamera.MultiplyPoint3(entry.record.position);
        Texture* texture = flare->GetTexture().Get();
        if (!texture) continue;
        if (texture != lastTexture || !channels) {
            services.SetGlobalTexture(s_FlareTextureProperty, texture);
            channels = services.SetPassWithShader(*material, 0, *shader, subShader);
            lastTexture = texture;
        }
        if (!channels) continue;
        flare->Render(point, entry.record, *channels, fade * entry.record.brightness);
    }

    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

LensFlareManager& GetLensFlareManager() {
    static LensFlareManager* manager = new LensFlareManager();
    return *manager;
}

void RenderLensFlares() { GetLensFlareManager().RenderFlares(); }

// --- The entry functions lights use

int AddLensFlare() { return GetLensFlareManager().AddFlare(); }

void UpdateLensFlare(int handle, const LensFlareRecord& record) { GetLensFlareManager().UpdateFlare(handle, record); }

void DeleteLensFlare(int handle) { GetLensFlareManager().DeleteFlare(handle); }

const LensFlareRecord* FindLensFlare(int handle) {
    const auto& entries = GetLensFlareManager().GetEntries();
    if (handle < 0 || size_t(handle) >= entries.size() || !entries[handle].used) return nullptr;
    return &entries[handle].record;
}

int GetLensFlareCount() {
    int count = 0;
    for (const auto& entry : GetLensFlareManager().GetEntries()) count += entry.used ? 1 : 0;
    return count;
}

int AddHalo() {
    HaloManager* manager = GetHaloManager();
    return manager ? manager->AddHalo() : 0;
}

void UpdateHaloEntry(int handle, const Vector3f& position, const ColorRGBA32& color, uint32_t layers, float size) {
    if (HaloManager* manager = GetHaloManager()) manager->UpdateHalo(handle, position, color, layers, size);
}

void DeleteHaloEntry(int handle) {
    if (HaloManager* manager = GetHaloManager()) manager->DeleteHalo(handle);
}

ORVAN_DEFINE_OBJECT_PRODUCE(Flare)
ORVAN_DEFINE_OBJECT_PRODUCE(LensFlare)
ORVAN_DEFINE_OBJECT_PRODUCE(FlareLayer)
