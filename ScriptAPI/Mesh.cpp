#include "ScriptAPI/Mesh.h"

#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/BoneWeight.h"
#include "ScriptAPI/MeshInternalCalls.h"

namespace OrvanEngine {

namespace MeshInternalCalls {
ORVAN_SCRIPT_API_MESH_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace MeshInternalCalls

std::vector<std::string> MeshInternalCallNames() {
    return {ORVAN_SCRIPT_API_MESH_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

namespace IC = MeshInternalCalls;

namespace {

template <class T>
Mesh::ArrayOf<T> Counted(System::Array* array) {
    return Mesh::ArrayOf<T>(static_cast<sr::Array<T>*>(array));
}

sr::Ref<Mesh> AsMesh(Object* object) { return sr::Ref<Mesh>(static_cast<Mesh*>(object)); }

}  // namespace

void Mesh::Construct() {
    Object::Construct();
    IC::Mesh_InternalCreate(this);
}

void Mesh::Internal_Create(const sr::Ref<Mesh>& mono) { IC::Mesh_InternalCreate(mono.get()); }
void Mesh::Clear(bool keepVertexLayout) { IC::Mesh_Clear(this, keepVertexLayout); }
bool Mesh::get_canAccess() { return IC::Mesh_GetCanAccess(this); }

Mesh::ArrayOf<Vector3> Mesh::get_vertices() { return Counted<Vector3>(IC::Mesh_GetVertices(this)); }
void Mesh::set_vertices(const ArrayOf<Vector3>& value) { IC::Mesh_SetVertices(this, value.get()); }
Mesh::ArrayOf<Vector3> Mesh::get_normals() { return Counted<Vector3>(IC::Mesh_GetNormals(this)); }
void Mesh::set_normals(const ArrayOf<Vector3>& value) { IC::Mesh_SetNormals(this, value.get()); }
Mesh::ArrayOf<Vector4> Mesh::get_tangents() { return Counted<Vector4>(IC::Mesh_GetTangents(this)); }
void Mesh::set_tangents(const ArrayOf<Vector4>& value) { IC::Mesh_SetTangents(this, value.get()); }
Mesh::ArrayOf<Vector2> Mesh::get_uv() { return Counted<Vector2>(IC::Mesh_GetUv(this)); }
void Mesh::set_uv(const ArrayOf<Vector2>& value) { IC::Mesh_SetUv(this, value.get()); }
Mesh::ArrayOf<Vector2> Mesh::get_uv2() { return Counted<Vector2>(IC::Mesh_GetUv2(this)); }
void Mesh::set_uv2(const ArrayOf<Vector2>& value) { IC::Mesh_SetUv2(this, value.get()); }

Bounds Mesh::get_bounds() {
    Bounds value;
    IC::Mesh_GetBounds(this, &value);
    return value;
}
void Mesh::INTERNAL_get_bounds(const sr::Ref<Mesh>& self, Bounds* value) { IC::Mesh_GetBounds(self.get(), value); }

Mesh::ArrayOf<Color> Mesh::get_colors() { return Counted<Color>(IC::Mesh_GetColors(this)); }
void Mesh::set_colors(const ArrayOf<Color>& value) { IC::Mesh_SetColors(this, value.get()); }
void Mesh::set_colors32(const ArrayOf<Color32>& value) { IC::Mesh_SetColors32(this, value.get()); }
void Mesh::RecalculateBounds() { IC::Mesh_RecalculateBounds(this); }
void Mesh::set_triangles(const ArrayOf<int32_t>& value) { IC::Mesh_SetTrianglesAll(this, value.get()); }
Mesh::ArrayOf<int32_t> Mesh::GetTriangles(int32_t submesh) {
    return Counted<int32_t>(IC::Mesh_GetTriangles(this, submesh));
}
void Mesh::SetTriangles(const ArrayOf<int32_t>& triangles, int32_t submesh) {
    IC::Mesh_SetTriangles(this, triangles.get(), submesh);
}
int32_t Mesh::get_vertexCount() { return IC::Mesh_GetVertexCount(this); }
int32_t Mesh::get_subMeshCount() { return IC::Mesh_GetSubMeshCount(this); }
void Mesh::MarkDynamic() { IC::Mesh_MarkDynamic(this); }

sr::Ref<Mesh> MeshFilter::get_mesh() { return AsMesh(IC::MeshFilter_GetMesh(this)); }
void MeshFilter::set_mesh(const sr::Ref<Mesh>& value) { IC::MeshFilter_SetMesh(this, value.get()); }
sr::Ref<Mesh> MeshFilter::get_sharedMesh() { return AsMesh(IC::MeshFilter_GetSharedMesh(this)); }
void MeshFilter::set_sharedMesh(const sr::Ref<Mesh>& value) { IC::MeshFilter_SetSharedMesh(this, value.get()); }

void AddMeshClasses(sr::Image& engine) {
    engine.Add<Mesh>();
    engine.Add<MeshFilter>();
    engine.Add<BoneWeight>();
    engine.Add<MeshRenderer>();
    sr::Array<Vector2>::StaticClass();
    sr::Array<Vector3>::StaticClass();
    sr::Array<Vector4>::StaticClass();
    sr::Array<Color>::StaticClass();
    sr::Array<Color32>::StaticClass();
    sr::Array<int32_t>::StaticClass();
}

}  // namespace OrvanEngine
