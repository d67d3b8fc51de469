#pragma once
#include "Runtime/Core/Math/Vector3f.h"

namespace Orvan {
class Cloth;
}
class Collider;
class CapsuleCollider;
class Mesh;
class MeshCollider;
class MemoryStream;
class Rigidbody;
class Matrix4x4f;
struct Collision;
struct HeightFieldDescription;
namespace System {
class Object;
}

// Position (3), rotation (4), velocity (3), angular velocity (3).
struct RigidbodyState {
    float position[3];
    float rotation[4];
    float velocity[3];
    float angularVelocity[3];
};
static_assert(sizeof(RigidbodyState) == 13 * sizeof(float));

// The 3D physics module's services. Mesh, stream and height-field handles are
// opaque to everyone but the module. Installed by the physics manager's class
// initialisation, removed by its clean-up; without it the null object
// answers: no meshes, fields or script collisions, zero velocities and
// gravity, false for every cook and load.
class IPhysics {
public:
    IPhysics() = default;
    IPhysics(const IPhysics&) = delete;
    IPhysics& operator=(const IPhysics&) = delete;

    virtual void SetRigidbodyState(Rigidbody& rigidbody, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(Rigidbody& rigidbody, RigidbodyState& state) = 0;
    virtual Vector3f GetRigidbodyVelocity(Rigidbody& rigidbody) = 0;
    virtual Vector3f GetGravity() = 0;
    virtual void* CreateNxMeshFromNxStream(bool convex, MemoryStream& cooked) = 0;
    virtual void ReleaseNxTriangleMesh(void* triangleMesh) = 0;
    virtual void ReleaseNxConvexMesh(void* convexMesh) = 0;
    virtual void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) = 0;
    virtual System::Object* ConvertCollisionToScript(Collision& collision) = 0;
    virtual int GetColliderMaterial(Collider& collider) = 0;     // physic-material instance ID
    virtual int GetMeshColliderMesh(MeshCollider& collider) = 0;  // mesh instance ID
    // Transform flags: not 0 moves the vertices by the matrix; bit 2 flips the normals.
    virtual bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags,
                          MemoryStream& stream) = 0;
    virtual void* CreateNxMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags) = 0;
    virtual MemoryStream* CookMeshToNewStream(Mesh& mesh, bool convex) = 0;
    virtual void DeleteNxStream(MemoryStream* stream) = 0;
    virtual void ReleaseNxHeightField(void* heightField) = 0;
    virtual void* CreateNxHeightField(const HeightFieldDescription& description) = 0;
    // Reloads an existing field's samples from a new description.
    virtual bool LoadNxHeightField(void* heightField, const HeightFieldDescription& description) = 0;
    // Normals and tangents may be null.
    virtual void SetSkinnedClothVertices(Orvan::Cloth& cloth, const void* positions, const void* normals,
                                         const void* tangents, int stride) = 0;

protected:
    ~IPhysics() = default;
};

// The installed object, or the null object.
IPhysics& GetIPhysics();
// Null puts the null object back; answers the previous object (null when the
// null object answered).
IPhysics* SetIPhysics(IPhysics* physics);
// Whether a module installed its object: a caller whose answer without
// physics is not the null object's (a body's own velocity) asks first.
bool HasIPhysics();
