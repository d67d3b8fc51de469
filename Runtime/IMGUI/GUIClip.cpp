#include "Runtime/IMGUI/GUIClip.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Player/ScreenManager.h"

namespace {

GUIClipRectSetter s_ClipRectSetter = nullptr;

bool Contains(const Rectf& r, const Vector2f& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

void SetGUIClipRectSetter(GUIClipRectSetter setter) { s_ClipRectSetter = setter; }

void ApplyGUIClipRect(const Rectf& rect) {
    if (s_ClipRectSetter) s_ClipRectSetter(rect);
}

Vector2f GUITransformPoint(const Matrix4x4f& m, const Vector2f& p) {
    const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3);
    const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 3);
    if (std::fabs(w) > 1e-7f) return Vector2f(x / w, y / w);
    return Vector2f(0.f, 0.f);
}

GUIClipState::GUIClipState() {
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

GUIClipEntry GUIClipState::RootEntry() {
    GUIClipEntry root;
    root.physicalRect = root.screenRect = Rectf(-10000.f, -10000.f, 40000.f, 40000.f);
    root.scrollOffset = Vector2f(10000.f, 10000.f);
    return root;
}

void GUIClipState::BeginOnGUI(InputEvent& event) {
    m_AbsoluteMousePosition = event.mousePosition;
    m_AbsoluteLastMousePosition =
        Vector2f(event.mousePosition.x - event.delta.x, event.mousePosition.y - event.delta.y);
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Clips.clear();
    m_Clips.push_back(RootEntry());
    Apply(event, m_Clips.back());
}

void GUIClipState::EndOnGUI(InputEvent& event) {
    const int type = GetGUIEventType(event);
    if (m_Clips.size() != 1 && type != kGUIIgnore && type != kGUIUsed) {
        if (m_Clips.size() >= 2) {
            ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
        } else {
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            return;
        }
    }
    if (!m_Clips.empty()) m_Clips.pop_back();
    event.delta = Vector2f(m_AbsoluteMousePosition.x - m_AbsoluteLastMousePosition.x,
                           m_AbsoluteMousePosition.y - m_AbsoluteLastMousePosition.y);
    event.mousePosition = m_AbsoluteMousePosition;
}

void GUIClipState::Push(InputEvent& event, const Rectf& r, const Vector2f& s, const Vector2f& o, bool reset) {
    if (m_Clips.empty()) {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipEntry parent = m_Clips.back();
    const Rectf& pr = parent.physicalRect;
    const float ax = r.x + pr.x + parent.scrollOffset.x;
    const float ay = r.y + pr.y + parent.scrollOffset.y;
    const float ar = ax + r.width;
    const float ab = ay + r.height;

    Vector2f scroll = s;
    float left = ax;
    float top = ay;
    if (ax < pr.x) {
        scroll.x = s.x + (ax - pr.x);
        left = pr.x;
    }
    if (ay < pr.y) {
        scroll.y = s.y + (ay - pr.y);
        top = pr.y;
    }
    const float right = std::min(ar, pr.x + pr.width);
    const float bottom = std::min(ab, pr.y + pr.height);

    GUIClipEntry entry;
    entry.physicalRect = Rectf(left, top, std::max(right, left) - left, std::max(bottom, top) - top);
    entry.screenRect = r;
    entry.scrollOffset = scroll;
    entry.globalScrollOffset =
        Vector2f(parent.globalScrollOffset.x + scroll.x, parent.globalScrollOffset.y + scroll.y);
    if (reset)
        entry.renderOffset = Vector2f(scroll.x + left + o.x, scroll.y + top + o.y);
    else
        entry.renderOffset = Vector2f(parent.renderOffset.x + o.x, parent.renderOffset.y + o.y);
    m_Clips.push_back(entry);
    Apply(event, m_Clips.back());
}

void GUIClipState::Pop(InputEvent& event) {
    if (m_Clips.size() < 2) {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Clips.pop_back();
    Apply(event, m_Clips.back());
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix) {
    Matrix4x4f inverse;
    if (!InvertMatrix4x4General(matrix, inverse)) {
        ErrorString(
            "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 on "
            "Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Clips.empty()) Apply(event, m_Clips.back());
}

Vector2f GUIClipState::ClipToContent(const Vector2f& p) const {
    if (m_Clips.empty()) return Vector2f(0.f, 0.f);
    const GUIClipEntry& top = m_Clips.back();
    const Vector2f q = GUITransformPoint(m_InverseMatrix, p);
    return Vector2f(q.x - top.scrollOffset.x - top.physicalRect.x, q.y - top.scrollOffset.y - top.physicalRect.y);
}

void GUIClipState::Apply(InputEvent& event, const GUIClipEntry& entry) {
    if (!m_Clips.empty()) {
        event.mousePosition = ClipToContent(m_AbsoluteMousePosition);
        m_Enabled = Contains(m_Clips.back().physicalRect, GUITransformPoint(m_InverseMatrix, m_AbsoluteMousePosition));
        if (GetGUIEventType(event) != kGUIScrollWheel) {
            const Vector2f last = ClipToContent(m_AbsoluteLastMousePosition);
            event.delta = Vector2f(event.mousePosition.x - last.x, event.mousePosition.y - last.y);
        }
    }
    m_VisibleRect = Rectf(-entry.scrollOffset.x, -entry.scrollOffset.y, entry.physicalRect.width,
                          entry.physicalRect.height);
    if (GetGUIEventType(event) == kGUIRepaint) SetUpDevice(entry);
}

void GUIClipState::SetUpDevice(const GUIClipEntry& entry) {
    if (!IsGfxDevicePresent()) return;
    const float roundedWidth = std::max(GUIRound(entry.physicalRect.width), 0.f);
    const float roundedHeight = std::max(GUIRound(entry.physicalRect.height), 0.f);
    // An area with nothing visible keeps the projection it had (a zero-sized
    // orthographic projection has no inverse); the clip rect below still
    // hides everything drawn in it.
    if (roundedWidth > 0.f && roundedHeight > 0.f) {
        const Vector2f origin(GUIRound(entry.physicalRect.x - entry.renderOffset.x),
                              GUIRound(entry.physicalRect.y - entry.renderOffset.y));
        float targetWidth = 0.f, targetHeight = 0.f;
        if (RenderTexture* active = RenderTexture::GetActive()) {
            targetWidth = float(active->GetWidth());
            targetHeight = float(active->GetHeight());
        } else if (ScreenManagerIPhone* screen = GetScreenManagerPtr()) {
            targetWidth = float(screen->GetWidth());
            targetHeight = float(screen->GetHeight());
        }
        if (targetWidth > 0.f && targetHeight > 0.f) {
            const float sx = roundedWidth / targetWidth;
            const float sy = roundedHeight / targetHeight;
            const Vector2f movedOrigin = GUITransformPoint(m_Matrix, origin);
            Matrix4x4f placement;
            placement.SetTranslate(Vector3f(movedOrigin.x * sx, movedOrigin.y * sy, 0.f));
            placement.Scale(Vector3f(sx, sy, 1.f));
            SetGLViewport(Rectf(0.f, 0.f, targetWidth, targetHeight));
            const Vector2f corner = GUITransformPoint(m_Matrix, Vector2f(-entry.scrollOffset.x, -entry.scrollOffset.y));
            const float left = corner.x * sx;
            const float top = corner.y * sy;
            Matrix4x4f ortho;
            ortho.SetOrtho(left, left + std::floor(entry.physicalRect.width + 0.5f),
                           top + std::floor(entry.physicalRect.height + 0.5f), top, -1.f, 100.f);
            Matrix4x4f projection = ortho * placement * m_Matrix;
            GfxDevice& device = GetGfxDevice();
            ApplyHalfTexelOffset(device, false, projection);
            device.SetProjectionMatrix(projection);
            Matrix4x4f identity;
            identity.SetIdentity();
            device.SetViewMatrix(identity.GetPtr());
        }
    }
    ApplyGUIClipRect(m_VisibleRect);
}
