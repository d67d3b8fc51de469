#pragma once
#include <cstdint>

#include "Platform/Physics/PhysicsKitMeshes.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"

class Mesh;
class Matrix4x4f;
class MemoryStream;

// A height field as the terrain hands it over: the kit's description.
struct HeightFieldDescription : NxHeightFieldDesc {};

// The mesh's positions (welded where identical) and the triangles of its
// triangle-list and strip submeshes. False for an empty or unreadable mesh
// and for any other topology, with the error logged. `weldMap`, when given,
// receives the welded vertex of every mesh vertex.
bool ExtractCollisionData(Mesh& mesh, DynamicArray<Vector3f>& vertices, DynamicArray<uint16_t>& indices,
                          DynamicArray<uint16_t>* weldMap = nullptr);

// Transform flags: not 0 moves the vertices by the matrix first; bit 2 (4)
// flips a triangle mesh's normals. A single triangle is cooked twice.
bool CookPhysicsMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags, NxStream& stream);
// Null on failure or without the kit.
void* CreatePhysicsMeshFromStream(bool convex, const NxStream& stream);
void* CreatePhysicsMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags);
void ReleasePhysicsTriangleMesh(void* mesh);
void ReleasePhysicsConvexMesh(void* mesh);
void* CreatePhysicsHeightField(const HeightFieldDescription& description);
// Replaces the samples of an existing field; false (field unchanged) when the description is refused.
bool LoadPhysicsHeightField(void* field, const HeightFieldDescription& description);
void ReleasePhysicsHeightField(void* field);
