#include "ScriptAPI/Physics2D.h"

#include "ScriptAPI/Physics2DInternalCalls.h"
#include "ScriptAPI/Transform.h"

namespace OrvanEngine {

static_assert(sizeof(RaycastHit2D) == 40, "the engine fills 2D hit records by this layout");
static_assert(offsetof(RaycastHit2D, m_Point) == 8 && offsetof(RaycastHit2D, m_Normal) == 16 &&
              offsetof(RaycastHit2D, m_Distance) == 24 && offsetof(RaycastHit2D, m_Fraction) == 28 &&
              offsetof(RaycastHit2D, m_Collider) == 32);
static_assert(sizeof(ContactPoint2D) == 32);

namespace calls = Physics2DInternalCalls;

sr::Ref<Rigidbody2D> Collider2D::get_attachedRigidbody() {
    return sr::Ref<Rigidbody2D>(calls::Collider2D_AttachedRigidbody(this));
}

sr::Ref<Rigidbody2D> RaycastHit2D::get_rigidbody() const {
    if (!m_Collider) return nullptr;
    return m_Collider->get_attachedRigidbody();
}

sr::Ref<Transform> RaycastHit2D::get_transform() const {
    if (sr::Ref<Rigidbody2D> body = get_rigidbody()) return body->get_transform();
    if (m_Collider) return m_Collider->get_transform();
    return nullptr;
}

int32_t Physics2D::Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask,
                                    float minDepth, float maxDepth, RaycastHit2D& hit) {
    return calls::Physics2D_Raycast(&origin, &direction, distance, layerMask, minDepth, maxDepth, &hit);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth) {
    RaycastHit2D hit{};
    Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
    return hit;
}

sr::Ref<sr::Array<RaycastHit2D>> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                       int32_t layerMask) {
    System::Array* hits = calls::Physics2D_RaycastAll(&origin, &direction, distance, layerMask, -INFINITY, INFINITY);
    return sr::Ref<sr::Array<RaycastHit2D>>(static_cast<sr::Array<RaycastHit2D>*>(hits));
}

int32_t Physics2D::GetRayIntersectionNonAlloc(const Ray& ray, const sr::Ref<sr::Array<RaycastHit2D>>& results,
                                              float distance, int32_t layerMask) {
    return calls::Physics2D_GetRayIntersectionNonAlloc(&ray, results.get(), distance, layerMask);
}

sr::Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) {
    return sr::Ref<Collider2D>(calls::Physics2D_OverlapPoint(&point, layerMask, -INFINITY, INFINITY));
}

void AddPhysics2DClasses(sr::Image& engine) {
    engine.Add<Rigidbody2D>();
    engine.Add<Collider2D>();
    engine.Add<RaycastHit2D>();
    engine.Add<ContactPoint2D>();
    engine.Add<Collision2D>();
    engine.Add<Physics2D>();
    sr::Array<RaycastHit2D>::StaticClass();
    sr::Array<ContactPoint2D>::StaticClass();
}

}  // namespace OrvanEngine
