#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
class String;
}  // namespace System

namespace OrvanEngine {

class Mesh;
class MeshFilter;
class Object;
struct Bounds;

// Meshes and mesh filters. Same conventions as the list of InternalCalls.h;
// value types travel by pointer, the wrapper first for instance members.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_MESH_INTERNAL_CALLS(X)                                                                     \
    X(Mesh_InternalCreate, "OrvanEngine.Mesh::Internal_Create(OrvanEngine.Mesh)", void(Mesh*))                     \
    X(Mesh_Clear, "OrvanEngine.Mesh::Clear(System.Boolean)", void(Mesh*, bool))                                    \
    X(Mesh_GetCanAccess, "OrvanEngine.Mesh::get_canAccess()", bool(Mesh*))                                         \
    X(Mesh_GetVertices, "OrvanEngine.Mesh::get_vertices()", System::Array*(Mesh*))                                 \
    X(Mesh_SetVertices, "OrvanEngine.Mesh::set_vertices(OrvanEngine.Vector3[])", void(Mesh*, System::Array*))      \
    X(Mesh_GetNormals, "OrvanEngine.Mesh::get_normals()", System::Array*(Mesh*))                                   \
    X(Mesh_SetNormals, "OrvanEngine.Mesh::set_normals(OrvanEngine.Vector3[])", void(Mesh*, System::Array*))        \
    X(Mesh_GetTangents, "OrvanEngine.Mesh::get_tangents()", System::Array*(Mesh*))                                 \
    X(Mesh_SetTangents, "OrvanEngine.Mesh::set_tangents(OrvanEngine.Vector4[])", void(Mesh*, System::Array*))      \
    X(Mesh_GetUv, "OrvanEngine.Mesh::get_uv()", System::Array*(Mesh*))                                             \
    X(Mesh_SetUv, "OrvanEngine.Mesh::set_uv(OrvanEngine.Vector2[])", void(Mesh*, System::Array*))                  \
    X(Mesh_GetUv2, "OrvanEngine.Mesh::get_uv2()", System::Array*(Mesh*))                                           \
    X(Mesh_SetUv2, "OrvanEngine.Mesh::set_uv2(OrvanEngine.Vector2[])", void(Mesh*, System::Array*))                \
    X(Mesh_GetBounds, "OrvanEngine.Mesh::INTERNAL_get_bounds(OrvanEngine.Bounds&)", void(Mesh*, Bounds*))          \
    X(Mesh_GetColors, "OrvanEngine.Mesh::get_colors()", System::Array*(Mesh*))                                     \
    X(Mesh_SetColors, "OrvanEngine.Mesh::set_colors(OrvanEngine.Color[])", void(Mesh*, System::Array*))            \
    X(Mesh_SetColors32, "OrvanEngine.Mesh::set_colors32(OrvanEngine.Color32[])", void(Mesh*, System::Array*))      \
    X(Mesh_RecalculateBounds, "OrvanEngine.Mesh::RecalculateBounds()", void(Mesh*))                                \
    X(Mesh_SetTrianglesAll, "OrvanEngine.Mesh::set_triangles(System.Int32[])", void(Mesh*, System::Array*))        \
    X(Mesh_GetTriangles, "OrvanEngine.Mesh::GetTriangles(System.Int32)", System::Array*(Mesh*, int32_t))           \
    X(Mesh_SetTriangles, "OrvanEngine.Mesh::SetTriangles(System.Int32[],System.Int32)",                           \
      void(Mesh*, System::Array*, int32_t))                                                                        \
    X(Mesh_GetVertexCount, "OrvanEngine.Mesh::get_vertexCount()", int32_t(Mesh*))                                  \
    X(Mesh_GetSubMeshCount, "OrvanEngine.Mesh::get_subMeshCount()", int32_t(Mesh*))                                \
    X(Mesh_MarkDynamic, "OrvanEngine.Mesh::MarkDynamic()", void(Mesh*))                                            \
    X(MeshFilter_GetMesh, "OrvanEngine.MeshFilter::get_mesh()", Object*(MeshFilter*))                              \
    X(MeshFilter_SetMesh, "OrvanEngine.MeshFilter::set_mesh(OrvanEngine.Mesh)", void(MeshFilter*, Mesh*))          \
    X(MeshFilter_GetSharedMesh, "OrvanEngine.MeshFilter::get_sharedMesh()", Object*(MeshFilter*))                  \
    X(MeshFilter_SetSharedMesh, "OrvanEngine.MeshFilter::set_sharedMesh(OrvanEngine.Mesh)", void(MeshFilter*, Mesh*))

namespace MeshInternalCalls {
ORVAN_SCRIPT_API_MESH_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace MeshInternalCalls

// The full names of the list above.
std::vector<std::string> MeshInternalCallNames();

}  // namespace OrvanEngine
