#pragma once
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/IMGUI/GUIEventTypes.h"

// One nested GUI area: its visible part in GUI space (cut to its parent),
// the rect as pushed, and the offsets that place its content.
struct GUIClipEntry {
    Rectf physicalRect;
    Rectf screenRect;
    Vector2f scrollOffset{0.f, 0.f};
    Vector2f globalScrollOffset{0.f, 0.f};
    Vector2f renderOffset{0.f, 0.f};
};

// The stack of GUI areas and the GUI matrix. Every change re-expresses the
// event's mouse in the top area's content space, records its visible rect
// and, at repaints, sets up the device to draw in it. Main thread only.
class GUIClipState {
public:
    GUIClipState();

    // Identity matrices, the stack holding only the root area.
    void BeginOnGUI(InputEvent& event);
    // Reports an unbalanced pass (except for ignored and used events), pops
    // the top and gives the event back its screen-space mouse values.
    void EndOnGUI(InputEvent& event);
    // After a pass that ended with an exception.
    void Clear() { m_Clips.clear(); }

    void Push(InputEvent& event, const Rectf& screenRect, const Vector2f& scrollOffset,
              const Vector2f& renderOffset, bool resetOffset);
    void Pop(InputEvent& event);
    // A matrix without an inverse is refused and the old one kept.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }

    // A screen point in the top area's content space; (0, 0) without areas.
    Vector2f ClipToContent(const Vector2f& screenPoint) const;
    void Apply(InputEvent& event, const GUIClipEntry& entry);

    const std::vector<GUIClipEntry>& GetClips() const { return m_Clips; }
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    // The mouse lies inside the top area.
    bool IsEnabled() const { return m_Enabled != 0; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }

    static GUIClipEntry RootEntry();

private:
    void SetUpDevice(const GUIClipEntry& entry);

    std::vector<GUIClipEntry> m_Clips;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition{0.f, 0.f};
    Vector2f m_AbsoluteLastMousePosition{0.f, 0.f};
    Rectf m_VisibleRect;
    int m_Enabled = 0;
};

// (x, y, 0, 1) through the matrix, divided by w; (0, 0) for |w| <= 1e-7.
Vector2f GUITransformPoint(const Matrix4x4f& matrix, const Vector2f& point);
// floor(v + 0.5), also for negative values.
inline float GUIRound(float v);

// Where the GUI clip rect goes at repaints: the clip texture's matrix. The
// texture-drawing half of the module installs it; until then rects are not
// passed on.
using GUIClipRectSetter = void (*)(const Rectf& rect);
void SetGUIClipRectSetter(GUIClipRectSetter setter);
void ApplyGUIClipRect(const Rectf& rect);

#include <cmath>
inline float GUIRound(float v) { return std::floor(v + 0.5f); }
