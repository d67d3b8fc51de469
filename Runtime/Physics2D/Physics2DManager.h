#pragma once
#include <vector>

#include "Runtime/Player/Modules/IPhysics2D.h"

class Rigidbody2D;

// Drives the 2D world: one world step per fixed step with the write-back of
// body poses into transforms (parents first) and the message delivery, and
// the per-frame interpolation. Main thread only.
class Physics2DManager final : public IPhysics2D {
public:
    static constexpr int kDepthLists = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    void FixedUpdate() override;
    void DynamicUpdate() override;
    System::Object* ConvertCollision2DToScript(ContactRecord2D& record) override;
    // The per-frame step for a frame `delta` seconds after the last fixed step.
    void Interpolate(float delta, float fixedDelta);

    void AddRigidbody(Rigidbody2D& rigidbody);
    void RemoveRigidbody(Rigidbody2D& rigidbody);

    // While false the colliders ignore "OnTransformChanged" (the physics'
    // own writes); the rigidbodies decide by themselves.
    void SetTransformMessageEnabled(bool enabled) { m_TransformMessagesEnabled = enabled; }
    bool GetTransformMessageEnabled() const { return m_TransformMessagesEnabled; }
    // False during the per-frame step: the rigidbodies ignore the message too.
    bool GetRigidbodyTransformMessageEnabled() const { return m_RigidbodyMessagesEnabled; }

    const std::vector<int>& GetColliderClassIDs() const { return m_ColliderClassIDs; }
    const std::vector<Rigidbody2D*>& GetDepthList(int depth) const { return m_DepthLists[depth]; }
    const std::vector<Rigidbody2D*>& GetInterpolationList() const { return m_InterpolationList; }

private:
    std::vector<Rigidbody2D*> m_DepthLists[kDepthLists];
    std::vector<Rigidbody2D*> m_InterpolationList;
    std::vector<int> m_ColliderClassIDs;
    bool m_TransformMessagesEnabled = true;
    bool m_RigidbodyMessagesEnabled = true;
    bool m_ListsDirty = true;
};
