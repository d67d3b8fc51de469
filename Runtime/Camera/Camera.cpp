#include "Runtime/Camera/Camera.h"

#include <cmath>
#include <cstring>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/Camera/RenderLoops/ImageFilters.h"
#include "Runtime/Graphics/Culling/SceneCullingParameters.h"

namespace {

Matrix4x4f Identity() {
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

Rectf ToRectf(const RectInt& r) { return Rectf(float(r.x), float(r.y), float(r.width), float(r.height)); }

void OnTransformChangedHandler(Object* receiver, int, MessageData&) {
    static_cast<Camera*>(receiver)->OnTransformChanged();
}

bool IsBackBuffer(RenderSurfaceHandle surface) { return surface.IsValid() && surface.object->backBuffer; }

}  // namespace

Camera::Camera(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {
    m_WorldToCameraMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldToClipMatrix.SetIdentity();
    m_CullingProjectionMatrix.SetIdentity();
    if (IsGfxDevicePresent()) {
        m_TargetColorBuffer[0] = GetGfxDevice().GetBackBufferColorSurface();
        m_TargetDepthBuffer = GetGfxDevice().GetBackBufferDepthSurface();
    }
    m_RenderLoop = CreateRenderLoop(*this);
    m_IntermediateRenderers = ORVAN_NEW(IntermediateRendererList, kMemRenderer);
}

Camera::~Camera() {
    CleanupDepthTextures();
    ORVAN_DELETE(m_IntermediateRenderers, kMemRenderer);
    DeleteRenderLoop(m_RenderLoop);
}

template <class TransferFunction>
void Camera::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kMetaFlagPlainField);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kMetaFlagPlainField);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kMetaFlagPlainField);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

ORVAN_DEFINE_TRANSFER(Camera)

namespace {

// The size temporary render textures take from the camera being rendered.
bool CurrentCameraPixelViewport(RectInt& out) {
    RenderManager* manager = FindRenderManager();
    const Camera* camera = manager ? manager->GetCurrentCamera() : nullptr;
    if (!camera) return false;
    out = RoundRectToPixels(camera->GetPixelViewportRect(false));
    return true;
}

// The viewport binding the back buffer restores: the window, flipped for
// the device.
bool BackBufferViewport(RectInt& out) {
    RenderManager* manager = FindRenderManager();
    if (!manager || !IsGfxDevicePresent()) return false;
    out = FlipRectForDevice(GetGfxDevice(), RoundRectToPixels(manager->GetWindowRect()));
    return true;
}

}  // namespace

void Camera::InitializeClass() {
    RegisterFieldRename("Camera", "is ortho graphic", "orthographic");
    RegisterMessageHandler(kClassCamera, kOnTransformChanged, &OnTransformChangedHandler, 0);
    TempRenderTexturePool::SetCameraViewportFunction(&CurrentCameraPixelViewport);
    RenderTexture::SetBackBufferViewportFunction(&BackBufferViewport);
}

void Camera::CleanupClass() {
    TempRenderTexturePool::SetCameraViewportFunction(nullptr);
    RenderTexture::SetBackBufferViewportFunction(nullptr);
}

// --- Object hooks

void Camera::OnAfterLoad(int mode) {
    Behaviour::OnAfterLoad(mode);
    if ((mode & kAfterLoadFromFile) == 0 && IsAddedToManager()) RefileInRenderManager();
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
    ResetAspectIfImplicit();
    if (m_HDR) LogHDRWarnings();
}

void Camera::CheckConsistency() {
    Behaviour::CheckConsistency();
    if (m_RenderingPath < kRenderPathUsePlayerSettings) m_RenderingPath = kRenderPathUsePlayerSettings;
    if (m_RenderingPath > kRenderPathPrepass) m_RenderingPath = kRenderPathPrepass;
    if (!m_Orthographic && m_NearClip < 0.01f) m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f) m_FarClip = m_NearClip + 0.01f;
}

void Camera::Reset() {
    Behaviour::Reset();
    m_NormalizedViewPortRect = Rectf(0.f, 0.f, 1.f, 1.f);
    m_BackGroundColor = ColorRGBAf(49.f / 255.f, 77.f / 255.f, 121.f / 255.f, 5.f / 255.f);
    m_Depth = 0.f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.f;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_Aspect = 1.f;
    m_Orthographic = false;
    m_HDR = false;
    m_TransparencySortMode = 0;
    m_OrthographicSize = 5.f;
    m_FieldOfView = 60.f;
    m_ClearFlags = kClearSkybox;
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
    m_TargetDisplay = 0;
}

void Camera::AddToManager() {
    if (RenderManager* manager = FindRenderManager()) manager->AddCamera(this);
    ResetAspectIfImplicit();
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0.f, 0.f, 0.f);
    if (m_TargetDisplay >= uint32_t(GetRenderingEnvironment().GetDisplayCount())) SetEnabled(false);
}

void Camera::RemoveFromManager() {
    if (RenderManager* manager = FindRenderManager()) manager->RemoveCamera(this);
}

void Camera::RefileInRenderManager() {
    RenderManager* manager = FindRenderManager();
    if (!manager) return;
    manager->RemoveCamera(this);
    manager->AddCamera(this);
}

void Camera::WindowSizeHasChanged() { ResetAspectIfImplicit(); }

void Camera::OnTransformChanged() { m_DirtyWorldToCameraMatrix = m_DirtyWorldToClipMatrix = true; }

void Camera::LogHDRWarnings() const {
    if (GetRenderingEnvironment().GetQualityLevel().antiAliasing > 0 && CalculateRenderingPath() == kRenderPathForward)
        LogMessage("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will "
                   "render without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.",
                   0, __FILE__, __LINE__, kLogWarning, GetInstanceID(), 0);
    const bool formatSupported =
        IsGfxDevicePresent() &&
        GetGraphicsCaps().supportsRenderTextureFormat[GetGfxDevice().GetDefaultHDRRenderTextureFormat()];
    if (!formatSupported)
        LogMessage("HDR RenderTexture format is not supported on this platform. This camera will render without "
                   "HDR buffers.",
                   0, __FILE__, __LINE__, kLogWarning, GetInstanceID(), 0);
}

// --- Properties

void Camera::SetFov(float degrees) {
    m_FieldOfView = degrees;
    MarkProjectionDirty();
}

void Camera::SetNear(float distance) {
    m_NearClip = distance;
    MarkProjectionDirty();
}

void Camera::SetFar(float distance) {
    m_FarClip = distance;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float size) {
    m_OrthographicSize = size;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool orthographic) {
    m_Orthographic = orthographic;
    MarkProjectionDirty();
}

void Camera::SetAspect(float aspect) {
    m_Aspect = aspect;
    MarkProjectionDirty();
    m_ImplicitAspect = false;
}

void Camera::ResetAspect() {
    const Rectf r = GetPixelViewportRect(true);
    m_Aspect = r.height != 0.f ? r.width / r.height : 1.f;
    MarkProjectionDirty();
    m_ImplicitAspect = true;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect) {
    m_NormalizedViewPortRect = rect;
    ResetAspectIfImplicit();
}

void Camera::SetDepth(float depth) {
    m_Depth = depth;
    if (IsActive() && GetEnabled()) RefileInRenderManager();
}

void Camera::SetLayerCullDistances(const float distances[32]) {
    for (int i = 0; i < 32; ++i) m_LayerCullDistances[i] = distances[i];
}

void Camera::SetReplacementShader(PPtr<Shader> shader, const char* tag) {
    m_ReplacementShader = shader;
    m_ReplacementTag = tag ? tag : "";
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix) {
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCameraMatrix = false;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix) {
    m_ProjectionMatrix = matrix;
    m_ImplicitProjectionMatrix = false;
    m_DirtyWorldToClipMatrix = true;
    if (matrix.Get(2, 0) == 0.f && matrix.Get(2, 1) == 0.f) {
        m_CullingProjectionMatrix = matrix;
        m_ImplicitCullingProjectionMatrix = false;
    }
}

void Camera::ResetWorldToCameraMatrix() {
    m_ImplicitWorldToCameraMatrix = true;
    m_DirtyWorldToCameraMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::ResetProjectionMatrix() {
    m_ImplicitProjectionMatrix = true;
    m_ImplicitCullingProjectionMatrix = true;
    MarkProjectionDirty();
}

// --- Targets

void Camera::SetTargetTexture(RenderTexture* texture) {
    RenderSurfaceHandle color;
    RenderSurfaceHandle depth;
    RenderTexture* owner = texture;
    if (texture) {
        color = texture->GetColorSurfaceHandle();
        depth = texture->GetDepthSurfaceHandle();
    } else if (IsGfxDevicePresent()) {
        color = GetGfxDevice().GetBackBufferColorSurface();
        depth = GetGfxDevice().GetBackBufferDepthSurface();
    }
    SetTargetBuffers(texture, 1, &color, depth, &owner);
}

void Camera::SetTargetBuffers(RenderTexture* texture, int colorCount, const RenderSurfaceHandle* colors,
                              RenderSurfaceHandle depth, RenderTexture* const* owners) {
    if (colorCount < 0) colorCount = 0;
    if (colorCount > 4) colorCount = 4;
    if (PPtr<RenderTexture>(texture) == m_TargetTexture) {
        if (texture) return;
        bool same = colorCount == m_TargetColorBufferCount && depth == m_TargetDepthBuffer;
        for (int i = 0; i < colorCount && same; ++i) same = colors[i] == m_TargetColorBuffer[i];
        if (same) return;
    }
    const bool renderedToScreen = !m_TargetTexture.Get() && !m_TargetBuffersOriginatingRT[0].Get();

    m_TargetTexture = PPtr<RenderTexture>(texture);
    for (int i = 0; i < 4; ++i) {
        m_TargetColorBuffer[i] = i < colorCount ? colors[i] : RenderSurfaceHandle();
        m_TargetBuffersOriginatingRT[i] = PPtr<RenderTexture>(i < colorCount && owners ? owners[i] : nullptr);
    }
    m_TargetColorBufferCount = colorCount;
    m_TargetDepthBuffer = depth;
    ResetAspectIfImplicit();

    RenderManager* manager = FindRenderManager();
    const bool wasCurrent = manager && manager->GetCurrentCameraID() == GetInstanceID() && GetInstanceID() != 0;
    if (manager && IsAddedToManager()) RefileInRenderManager();
    const bool hasTarget = texture || m_TargetBuffersOriginatingRT[0].Get();
    if (manager && wasCurrent && !renderedToScreen && hasTarget) manager->SetCurrentCamera(this);
}

void Camera::AddImageFilter(const ImageFilter& filter) { m_RenderLoop->imageFilters.AddImageFilter(filter); }
void Camera::RemoveImageFilter(const ImageFilter& filter) { m_RenderLoop->imageFilters.RemoveImageFilter(filter); }

void Camera::CleanupDepthTextures() {
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool()) {
        if (RenderTexture* depth = m_DepthTexture.Get()) pool->ReleaseTemporary(depth);
        if (RenderTexture* normals = m_DepthNormalsTexture.Get()) pool->ReleaseTemporary(normals);
    }
    m_DepthTexture = PPtr<RenderTexture>();
    m_DepthNormalsTexture = PPtr<RenderTexture>();
}

// --- Matrices

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const {
    if (m_DirtyWorldToCameraMatrix && m_ImplicitWorldToCameraMatrix) {
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1.f, 1.f, -1.f));
        const Orvan::GameObject* gameObject = GetGameObjectPtr();
        const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
        m_WorldToCameraMatrix = flip * (transform ? transform->GetWorldToLocalMatrixNoScale() : Identity());
        m_DirtyWorldToCameraMatrix = false;
    }
    return m_WorldToCameraMatrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const {
    if (m_DirtyProjectionMatrix && m_ImplicitProjectionMatrix) {
        CalculateProjectionWithNearFar(m_ProjectionMatrix, m_NearClip, m_FarClip);
        m_DirtyProjectionMatrix = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const {
    if (m_DirtyWorldToClipMatrix) {
        m_WorldToClipMatrix = GetProjectionMatrix() * GetWorldToCameraMatrix();
        m_DirtyWorldToClipMatrix = false;
    }
    return m_WorldToClipMatrix;
}

const Matrix4x4f& Camera::KeptInverse::Of(const Matrix4x4f& matrix) {
    if (!has || std::memcmp(matrix.GetPtr(), source.GetPtr(), sizeof(float) * 16) != 0) {
        InvertMatrix4x4General(matrix, inverse);
        source = matrix;
        has = true;
    }
    return inverse;
}

const Matrix4x4f& Camera::GetCameraToWorldMatrix() const { return m_CameraToWorld.Of(GetWorldToCameraMatrix()); }

const Matrix4x4f& Camera::GetClipToWorldMatrix() const { return m_ClipToWorld.Of(GetWorldToClipMatrix()); }

Vector3f Camera::GetPosition() const {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    return transform ? transform->GetPosition() : Vector3f(0.f, 0.f, 0.f);
}

namespace {

// True when the upper-left 3x3 holds only its diagonal.
bool IsPlainProjection(const Matrix4x4f& m) {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (row != column && m.Get(row, column) != 0.f) return false;
    return true;
}

}  // namespace

float Camera::GetProjectionNear() const {
    const Matrix4x4f& m = GetProjectionMatrix();
    if (m_ImplicitProjectionMatrix || !IsPlainProjection(m)) return m_NearClip;
    const Vector3f v(m.Get(3, 0) + m.Get(2, 0), m.Get(3, 1) + m.Get(2, 1), m.Get(3, 2) + m.Get(2, 2));
    return -(m.Get(3, 3) + m.Get(2, 3)) / Magnitude(v);
}

float Camera::GetProjectionFar() const {
    const Matrix4x4f& m = GetProjectionMatrix();
    if (m_ImplicitProjectionMatrix || !IsPlainProjection(m)) return m_FarClip;
    const Vector3f v(m.Get(3, 0) - m.Get(2, 0), m.Get(3, 1) - m.Get(2, 1), m.Get(3, 2) - m.Get(2, 2));
    return (m.Get(3, 3) - m.Get(2, 3)) / Magnitude(v);
}

Rectf Camera::GetPixelViewportRect(bool zeroOrigin) const {
    float width = 0.f, height = 0.f, originX = 0.f, originY = 0.f;
    if (const RenderTexture* texture = m_TargetTexture.Get()) {
        width = float(texture->GetWidth());
        height = float(texture->GetHeight());
    } else if (m_TargetColorBuffer[0].IsValid() && !m_TargetColorBuffer[0].object->backBuffer) {
        width = float(m_TargetColorBuffer[0].object->width);
        height = float(m_TargetColorBuffer[0].object->height);
    } else {
        const RenderManager* manager = FindRenderManager();
        const Rectf window = manager ? manager->GetWindowRect() : Rectf(0.f, 0.f, 128.f, 128.f);
        width = window.width;
        height = window.height;
        if (!zeroOrigin) {
            originX = window.x;
            originY = window.y;
        }
    }
    const Rectf& r = m_NormalizedViewPortRect;
    const Rectf viewport(originX + r.x * width, originY + r.y * height, r.width * width, r.height * height);
    return RectIntersect(viewport, Rectf(originX, originY, width, height));
}

bool Camera::IsValidToRender() const {
    const Rectf& r = m_NormalizedViewPortRect;
    if (r.width <= 1e-5f || r.height <= 1e-5f) return false;
    if (r.x >= 1.f || r.x + r.width <= 0.f) return false;
    if (r.y >= 1.f || r.y + r.height <= 0.f) return false;
    if (m_FarClip <= m_NearClip) return false;
    if (m_Orthographic) {
        if (std::fabs(m_OrthographicSize) < 1e-6f) return false;
    } else {
        if (m_NearClip <= 0.f) return false;
        if (std::fabs(m_FieldOfView) < 1e-6f) return false;
    }
    return true;
}

int Camera::CalculateRenderingPath() const {
    int path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings) path = GetRenderingEnvironment().GetDefaultRenderingPath();
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (path == kRenderPathPrepass) {
        if (!caps.hasPrePassRenderLoop || m_Orthographic)
            path = kRenderPathForward;
        else if (!RenderTexture::IsEnabled())
            path = kRenderPathForward;
    }
    if (path == kRenderPathForward && caps.shaderModelLevel < 20) path = kRenderPathVertexLit;
    return path;
}

bool Camera::CalculateUsingHDR() const {
    if (!m_HDR || !IsGfxDevicePresent()) return false;
    const RenderTextureFormat format = GetGfxDevice().GetDefaultHDRRenderTextureFormat();
    if (format < 0 || format >= kRTFormatCount || !GetGraphicsCaps().supportsRenderTextureFormat[format]) return false;
    return GetRenderingEnvironment().GetQualityLevel().antiAliasing == 0 ||
           CalculateRenderingPath() == kRenderPathPrepass;
}

bool Camera::GetStereoEnabled() const { return !m_TargetTexture.Get() && GetRenderingEnvironment().IsStereoscopic(); }

PPtr<Material> Camera::GetSkyboxMaterial() const {
    const RenderSettings* settings = GetRenderSettings();
    return settings ? settings->GetSkyboxMaterialPPtr() : PPtr<Material>();
}

bool Camera::NeedsIntermediateTarget() const {
    if (CalculateRenderingPath() == kRenderPathPrepass) return true;
    if (GetGraphicsCaps().supportsImplicitResolve && GetRenderingEnvironment().GetQualityLevel().antiAliasing > 1)
        return false;
    return m_RenderLoop->imageFilters.HasImageFilters();
}

int Camera::GetTargetAntiAliasing() const {
    const RenderTexture* texture = m_TargetTexture.Get();
    if (!texture || !GetGraphicsCaps().supportsImplicitResolve || CalculateRenderingPath() == kRenderPathPrepass)
        return 1;
    return texture->GetAntiAliasing();
}

bool Camera::ImageEffectsGrabBackBuffer(bool needsIntermediate) const {
    if (needsIntermediate || m_TargetTexture.Get() || !IsBackBuffer(m_TargetColorBuffer[0])) return false;
    if (GetRenderingEnvironment().GetQualityLevel().antiAliasing >= 2 && GetGraphicsCaps().supportsImplicitResolve)
        return true;
    return m_ClearFlags != kClearSkybox && m_ClearFlags != kClearSolidColor;
}

// --- Culling parameters

void Camera::CalculateCullingParameters(SceneCullingParameters& out) const {
    Plane planes[6];
    ExtractProjectionPlanes(GetWorldToClipMatrix(), planes);
    const float base = CalculateNearFarPlanes(planes, m_FarClip, false);
    SetupSceneCullingParameters(planes, 6, out);
    if (m_LayerCullSpherical) {
        for (int i = 0; i < 32; ++i) out.layerCullDistances[i] = m_LayerCullDistances[i];
        out.layerCullMode = kLayerCullSpherical;
    } else {
        for (int i = 0; i < 32; ++i)
            out.layerCullDistances[i] = base + (m_LayerCullDistances[i] != 0.f ? m_LayerCullDistances[i] : m_FarClip);
        out.layerCullMode = kLayerCullPlanar;
    }
}

float Camera::CalculateNearFarPlanes(Plane planes[6], float farDistance, bool force) const {
    if (!m_ImplicitWorldToCameraMatrix && !force) return planes[kPlaneFrustumFar].d - farDistance;
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    Vector3f axis = cameraToWorld.GetAxisZ();
    const float length = Magnitude(axis);
    axis = length > 1e-5f ? axis / length : Vector3f(0.f, 0.f, 0.f);
    const float along = Dot(axis, position);
    planes[kPlaneFrustumNear] = Plane(-axis, along - m_NearClip);
    planes[kPlaneFrustumFar] = Plane(axis, -along + farDistance);
    return -along;
}

void Camera::SetupSceneCullingParameters(const Plane* planes, int planeCount, SceneCullingParameters& out) const {
    out.cameraPosition = GetPosition();
    out.fieldOfView = m_FieldOfView;
    out.orthoSize = m_OrthographicSize;
    out.pixelViewportHeight = int(GetPixelViewportRect(false).height);
    if (planeCount > kMaxCullingPlanes) planeCount = kMaxCullingPlanes;
    for (int i = 0; i < planeCount; ++i) out.cullingPlanes[i] = planes[i];
    out.cullingPlaneCount = planeCount;
    out.layerCullMode = kLayerCullNone;
    out.isOrthographic = m_Orthographic;
    out.cullingMask = m_CullingMask.m_Bits;
    out.worldToClipMatrix = GetWorldToClipMatrix();
    out.position = out.cameraPosition;
}

void Camera::CalculateProjectionWithNearFar(Matrix4x4f& out, float nearPlane, float farPlane) const {
    if (m_Orthographic) {
        const float halfWidth = m_OrthographicSize * m_Aspect;
        out.SetOrtho(-halfWidth, halfWidth, -m_OrthographicSize, m_OrthographicSize, nearPlane, farPlane);
    } else {
        out.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
    }
}

void Camera::CalculateCustomProjection(Matrix4x4f& out, float nearPlane) const {
    if (m_ImplicitCullingProjectionMatrix) {
        CalculateProjectionWithNearFar(out, nearPlane, m_FarClip);
        return;
    }
    // The frustum edges at the camera's near plane, from the off-centre terms.
    const Matrix4x4f& p = m_CullingProjectionMatrix;
    const float cameraNear = m_NearClip;
    const float width = 2.f * cameraNear / p.Get(0, 0);
    const float height = 2.f * cameraNear / p.Get(1, 1);
    const float centreX = p.Get(0, 2) * width * 0.5f;
    const float centreY = p.Get(1, 2) * height * 0.5f;
    const float scale = nearPlane / cameraNear;
    const float left = (centreX - width * 0.5f) * scale;
    const float right = (centreX + width * 0.5f) * scale;
    const float bottom = (centreY - height * 0.5f) * scale;
    const float top = (centreY + height * 0.5f) * scale;
    out.SetFrustum(left, right, top, bottom, nearPlane, m_FarClip);
}

// --- Coordinate conversions

bool Camera::ComputeScreenRect(Rectf& rounded) const {
    rounded = ToRectf(RoundRectToPixels(GetPixelViewportRect(true)));
    return rounded.width != 0.f && rounded.height != 0.f;
}

Vector3f Camera::WorldToScreenPoint(const Vector3f& world, bool* ok) const {
    Rectf r;
    ComputeScreenRect(r);
    Vector3f screen;
    const bool projected = ProjectPoint(world, GetCameraToWorldMatrix(), GetWorldToClipMatrix(), r, screen);
    if (ok) *ok = projected;
    return screen;
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& world) const {
    Rectf r;
    ComputeScreenRect(r);
    const Vector3f screen = WorldToScreenPoint(world);
    return Vector3f((screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z);
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& screen) const {
    const Rectf r = GetPixelViewportRect(true);
    return Vector3f((screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z);
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& screen) const {
    Rectf r;
    ComputeScreenRect(r);
    Vector3f world;
    UnprojectPointFromClip(screen, GetCameraToWorldMatrix(), GetClipToWorldMatrix(), r, world);
    return world;
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& viewport) const {
    const Rectf r = GetPixelViewportRect(true);
    return ScreenToWorldPoint(Vector3f(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z));
}

Ray Camera::ScreenPointToRay(float x, float y) const {
    Rectf r;
    ComputeScreenRect(r);
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Matrix4x4f& clipToWorld = GetClipToWorldMatrix();
    Vector3f origin, far;
    const bool nearOk = UnprojectPointFromClip(Vector3f(x, y, m_NearClip), cameraToWorld, clipToWorld, r, origin);
    if (!nearOk) return Ray(GetPosition(), Vector3f(0.f, 0.f, 1.f));
    if (m_Orthographic) return Ray(origin, Normalize(-cameraToWorld.GetAxisZ()));
    const bool farOk = UnprojectPointFromClip(Vector3f(x, y, m_NearClip + 1000.f), cameraToWorld, clipToWorld, r, far);
    if (!farOk) return Ray(GetPosition(), Vector3f(0.f, 0.f, 1.f));
    return Ray(origin, Normalize(far - origin));
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& viewport) const {
    Matrix4x4f inverse;
    InvertMatrix4x4General(GetProjectionMatrix(), inverse);
    const float x = 2.f * viewport.x - 1.f;
    const float y = 2.f * viewport.y - 1.f;
    const float z = 2.f * ((viewport.z - m_NearClip) / m_FarClip) - 1.f;
    const float* m = inverse.GetPtr();
    const float px = m[0] * x + m[4] * y + m[8] * z + m[12];
    const float py = m[1] * x + m[5] * y + m[9] * z + m[13];
    const float pw = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (std::fabs(pw) <= 1e-7f) return Vector3f(0.f, 0.f, viewport.z);
    return Vector3f(px / pw, py / pw, viewport.z);
}

float Camera::CalculateFarPlaneWorldSpaceLength() const {
    Rectf r;
    ComputeScreenRect(r);
    const Vector3f a = ScreenToWorldPoint(Vector3f(r.x, r.y, m_FarClip));
    const Vector3f b = ScreenToWorldPoint(Vector3f(r.x + r.width, r.y, m_FarClip));
    return Magnitude(a - b);
}

void DrawMeshIntermediate(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material, int layer, bool castShadows,
                          bool receiveShadows, int subMeshIndex, Camera* camera) {
    const AABB bounds = mesh ? mesh->GetBounds() : AABB();
    CreateMeshIntermediateRenderer(matrix, mesh, bounds, material, layer, castShadows, receiveShadows, subMeshIndex,
                                   camera ? &camera->GetIntermediateRenderers() : nullptr);
}

ORVAN_DEFINE_OBJECT_PRODUCE(Camera)
