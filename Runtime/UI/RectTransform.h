#pragma once
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Transform/Transform.h"

namespace UI {

// A transform with a rectangle placed against the parent's rectangle by two
// anchors, an anchored position, a size delta and a pivot. The local
// position follows those values; a rectangle that really changes sends
// "OnRectTransformDimensionsChange", deepest changed descendants first.
class RectTransform : public Transform {
    ORVAN_DECLARE_OBJECT_CLASS(RectTransform, Transform)
    ORVAN_DECLARE_TRANSFER

public:
    RectTransform(MemoryLabel label, ObjectCreationMode mode);
    ~RectTransform() override;

    void OnAfterLoad(int mode) override;
    void Reset() override;
    void ResetToDefaults() override;
    void Deactivate(int kind) override;
    // The rect transform follows its own transform changes, whatever else
    // listens on its game object.
    void OnGameObjectFlagsChanged(uint32_t flags) override;

    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each ignores a value within max(1e-6 x magnitude, 8e-5) of the current one.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // In the own local space, relative to the pivot; an all-zero cache is
    // recomputed first.
    const Rectf& GetRect();
    Rectf GetRectInParentSpace();
    Vector3f GetPivotInParentSpace();

    // Bit 1: the local position moved; bit 2: the rectangle changed.
    int UpdateRect();
    void UpdateRectAndNotify();
    static void UpdateChildRects(Transform& transform);

    void OnTransformChanged(int mask);

    // Re-parenting with the world position kept keeps the rectangle's size.
    void GetLocalRectAndPosition(Vector3f& worldPosition, Rectf& rect) const;
    void SetLocalRectAndPosition(const Vector3f& worldPosition, const Rectf& rect);

    // Driven-property bookkeeping is not kept.
    void SetDrivenByObject(Object*) {}
    void SetDrivenProperties(int) {}
    Object* GetDrivenByObject() const { return nullptr; }

    static void InitializeClass();
    static void CleanupClass();

private:
    // Hands the script side this rectangle, whose driven properties must be
    // applied again (after loading, at deactivation).
    void SendReapplyDrivenProperties();
    Vector2f m_AnchorMin{0.5f, 0.5f};
    Vector2f m_AnchorMax{0.5f, 0.5f};
    Vector2f m_AnchoredPosition{0.f, 0.f};
    Vector2f m_SizeDelta{100.f, 100.f};
    Vector2f m_Pivot{0.5f, 0.5f};
    Rectf m_CachedRect;
};

bool IsRectTransform(const Transform* transform);

}  // namespace UI
