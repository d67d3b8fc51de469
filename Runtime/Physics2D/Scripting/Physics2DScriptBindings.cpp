// Bodies of the 2D queries of OrvanEngine.Physics2D and of
// OrvanEngine.Collider2D::get_attachedRigidbody, and the script Collision2D
// of a collision record.
#include "Runtime/Physics2D/Scripting/Physics2DScriptBindings.h"

#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptValueTypes.h"
#include "ScriptAPI/NativeBodies/ReferenceSlots.h"

namespace {

using OrvanEngine::NativeBodies::StoreReference;

struct ScriptRay {
    ScriptVector3 origin, direction;
};
// The script RaycastHit2D: the native record's fields with the collider as
// a script reference.
struct ScriptRaycastHit2D {
    ScriptVector2 centroid, point, normal;
    float distance, fraction;
    ScriptingObjectPtr collider;
};
struct ScriptContactPoint2D {
    ScriptVector2 point, normal;
    ScriptingObjectPtr collider, otherCollider;
};

Vector2f In(const ScriptVector2* v) { return Vector2f(v->x, v->y); }
ScriptVector2 Out(const Vector2f& v) { return ScriptVector2{v.x, v.y}; }

ScriptingObjectPtr WrapperOf(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }

const CommonScriptingClasses* CommonClasses() {
    ScriptingManager* scripting = GetScriptingManager();
    return scripting ? &scripting->GetCommonClasses() : nullptr;
}

void* FieldAddress(ScriptingObjectPtr object, const char* name) {
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(object), name);
    return field ? reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field) : nullptr;
}

void Fill(const RaycastHit2D& hit, ScriptRaycastHit2D& out) {
    out.centroid = Out(hit.centroid);
    out.point = Out(hit.point);
    out.normal = Out(hit.normal);
    out.distance = hit.distance;
    out.fraction = hit.fraction;
    StoreReference(&out.collider, reinterpret_cast<System::Object*>(WrapperOf(hit.collider)));
}

ScriptingArrayPtr HitArray(const std::vector<RaycastHit2D>& hits) {
    const CommonScriptingClasses* common = CommonClasses();
    if (!common || !common->raycastHit2D) return nullptr;
    const int size = int(sizeof(ScriptRaycastHit2D));
    ScriptingArrayPtr array = ScriptingArrayNew(common->raycastHit2D, size, int(hits.size()));
    for (int i = 0; array && i < int(hits.size()); ++i)
        Fill(hits[size_t(i)], *static_cast<ScriptRaycastHit2D*>(ScriptingArrayElementPtr(array, i, size)));
    return array;
}

int Physics2D_INTERNAL_CALL_Internal_Raycast(const ScriptVector2* origin, const ScriptVector2* direction, float distance,
                                             int layerMask, float minDepth, float maxDepth, ScriptRaycastHit2D* hit) {
    RaycastHit2D native{};
    const int count =
        Physics2DRaycast(In(origin), In(direction), distance, layerMask, &native, 1, minDepth, maxDepth);
    if (count == 1) Fill(native, *hit);
    return count;
}

ScriptingArrayPtr Physics2D_INTERNAL_CALL_RaycastAll(const ScriptVector2* origin, const ScriptVector2* direction,
                                                     float distance, int layerMask, float minDepth, float maxDepth) {
    std::vector<RaycastHit2D> hits;
    Physics2DRaycastAll(In(origin), In(direction), distance, layerMask, minDepth, maxDepth, hits);
    return HitArray(hits);
}

int Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc(const ScriptRay* ray, ScriptingArrayPtr results, float distance,
                                                        int layerMask) {
    const int length = results ? ScriptingArrayLength(results) : 0;
    if (length == 0) return 0;
    std::vector<RaycastHit2D> hits(static_cast<size_t>(length));
    const int count = Physics2DGetRayIntersectionNonAlloc(
        Vector3f(ray->origin.x, ray->origin.y, ray->origin.z),
        Vector3f(ray->direction.x, ray->direction.y, ray->direction.z), hits.data(), length, distance, layerMask);
    const int size = int(sizeof(ScriptRaycastHit2D));
    for (int i = 0; i < count; ++i)
        Fill(hits[size_t(i)], *static_cast<ScriptRaycastHit2D*>(ScriptingArrayElementPtr(results, i, size)));
    return count;
}

ScriptingObjectPtr Physics2D_INTERNAL_CALL_OverlapPoint(const ScriptVector2* point, int layerMask, float minDepth,
                                                        float maxDepth) {
    return WrapperOf(Physics2DOverlapPoint(In(point), layerMask, minDepth, maxDepth));
}

ScriptingObjectPtr Collider2D_get_attachedRigidbody(ScriptingObjectPtr self) {
    Collider2D* collider = ScriptingObjectToNativeOrRaise<Collider2D>(self);
    return collider ? WrapperOf(collider->GetAttachedRigidbody()) : nullptr;
}

const InternalCallEntry kCalls[] = {
    {"OrvanEngine.Physics2D::INTERNAL_CALL_Internal_Raycast", &AddBody<&Physics2D_INTERNAL_CALL_Internal_Raycast>},
    {"OrvanEngine.Physics2D::INTERNAL_CALL_RaycastAll", &AddBody<&Physics2D_INTERNAL_CALL_RaycastAll>},
    {"OrvanEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc",
     &AddBody<&Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc>},
    {"OrvanEngine.Physics2D::INTERNAL_CALL_OverlapPoint", &AddBody<&Physics2D_INTERNAL_CALL_OverlapPoint>},
    {"OrvanEngine.Collider2D::get_attachedRigidbody", &AddBody<&Collider2D_get_attachedRigidbody>},
};

}  // namespace

const std::vector<std::string>& Physics2DInternalCallNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const InternalCallEntry& entry : kCalls) list.emplace_back(entry.name);
        return list;
    }();
    return names;
}

void RegisterPhysics2DScriptBindings() {
    for (const InternalCallEntry& entry : kCalls) entry.add(entry.name);
}

System::Object* Collision2DToScript(const ContactRecord2D& record) {
    const CommonScriptingClasses* common = CommonClasses();
    if (!common || !common->collision2D || !common->contactPoint2D) return nullptr;
    const Collision2DData data = Collision2DFromRecord(record);
    const int size = int(sizeof(ScriptContactPoint2D));
    ScriptingArrayPtr contacts = ScriptingArrayNew(common->contactPoint2D, size, int(data.contacts.size()));
    if (!contacts) return nullptr;
    for (int i = 0; i < int(data.contacts.size()); ++i) {
        const ContactPoint2DData& c = data.contacts[size_t(i)];
        auto* element = static_cast<ScriptContactPoint2D*>(ScriptingArrayElementPtr(contacts, i, size));
        element->point = Out(c.point);
        element->normal = Out(c.normal);
        StoreReference(&element->collider, reinterpret_cast<System::Object*>(WrapperOf(c.collider)));
        StoreReference(&element->otherCollider, reinterpret_cast<System::Object*>(WrapperOf(c.otherCollider)));
    }
    ScriptingObjectPtr result = ScriptingObjectNew(common->collision2D);
    if (!result) return nullptr;
    if (auto* v = static_cast<ScriptVector2*>(FieldAddress(result, "m_RelativeVelocity"))) *v = Out(data.relativeVelocity);
    if (void* slot = FieldAddress(result, "m_Rigidbody"))
        StoreReference(slot, reinterpret_cast<System::Object*>(WrapperOf(data.rigidbody)));
    if (void* slot = FieldAddress(result, "m_Collider"))
        StoreReference(slot, reinterpret_cast<System::Object*>(WrapperOf(data.collider)));
    if (void* slot = FieldAddress(result, "m_Contacts")) StoreReference(slot, reinterpret_cast<System::Array*>(contacts));
    return reinterpret_cast<System::Object*>(result);
}
