// Bodies of OrvanEngine.Mesh and OrvanEngine.MeshFilter. Each resolves its
// wrapper (null, dead or wrongly typed: the null-reference exception). Vertex
// channels and triangles are reached only while the mesh is readable;
// otherwise the call logs why and getters hand back an empty array.
#include "Runtime/Graphics/Scripting/MeshScriptBindings.h"

#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

static_assert(sizeof(Vector3f) == 12 && sizeof(Vector2f) == 8 && sizeof(Vector4f) == 16,
              "script vectors cross as they are");
static_assert(sizeof(ColorRGBAf) == 16 && sizeof(ColorRGBA32) == 4, "script colours cross as they are");

struct ScriptBounds {
    Vector3f center, extent;
};

Mesh& Self(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Mesh>(self); }
MeshFilter& Filter(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<MeshFilter>(self); }

ScriptingClassPtr CommonClass(ScriptingClassPtr CommonScriptingClasses::*member) {
    ScriptingManager* scripting = GetScriptingManager();
    return scripting ? scripting->GetCommonClasses().*member : nullptr;
}

// True when scripts may touch the mesh's data; else the refusal is logged
// with the mesh's name.
bool Readable(const Mesh& mesh, const char* message) {
    if (mesh.GetIsReadable()) return true;
    ErrorStringObject(Format(message, mesh.GetName()).c_str(), mesh.GetInstanceID());
    return false;
}

template <class T>
const T* Elements(ScriptingArrayPtr array, uint32_t& count) {
    count = uint32_t(ScriptingArrayLength(array));
    return count > 0 ? static_cast<const T*>(ScriptingArrayElementPtr(array, 0, int(sizeof(T)))) : nullptr;
}

// A new array of the channel's values, one per vertex; empty when the mesh is
// not readable or has no such channel.
template <class T>
ScriptingArrayPtr ReadChannel(ScriptingObjectPtr self, int channel, ScriptingClassPtr CommonScriptingClasses::*element,
                              const char* message) {
    const Mesh& mesh = Self(self);
    ScriptingClassPtr elementClass = CommonClass(element);
    if (!Readable(mesh, message)) return ScriptingArrayNew(elementClass, int(sizeof(T)), 0);
    const VertexData& data = mesh.GetVertexData();
    uint32_t stride = 0;
    const uint8_t* in = data.GetChannelBegin<uint8_t>(channel, stride);
    if (!in || !data.GetDataPtr()) return ScriptingArrayNew(elementClass, int(sizeof(T)), 0);
    const int count = int(mesh.GetVertexCount());
    ScriptingArrayPtr array = ScriptingArrayNew(elementClass, int(sizeof(T)), count);
    if (count > 0) {
        auto* out = static_cast<uint8_t*>(ScriptingArrayElementPtr(array, 0, int(sizeof(T))));
        for (int v = 0; v < count; ++v) std::memcpy(out + size_t(v) * sizeof(T), in + size_t(v) * stride, sizeof(T));
    }
    return array;
}

// --- Mesh ---

void Mesh_Internal_Create(ScriptingObjectPtr wrapper) {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    if (!mesh) return;
    mesh->Reset();
    if (wrapper) LinkScriptingWrapperToObject(wrapper, mesh);
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
}

void Mesh_Clear(ScriptingObjectPtr self, bool keepVertexLayout) { Self(self).Clear(keepVertexLayout); }
bool Mesh_get_canAccess(ScriptingObjectPtr self) { return Self(self).GetIsReadable(); }

ScriptingArrayPtr Mesh_get_vertices(ScriptingObjectPtr self) {
    return ReadChannel<Vector3f>(self, kVertexChannelPosition, &CommonScriptingClasses::vector3,
                                 "Not allowed to access vertices on mesh '%s'");
}
void Mesh_set_vertices(ScriptingObjectPtr self, ScriptingArrayPtr values) {
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "Not allowed to access vertices on mesh '%s'")) return;
    uint32_t count = 0;
    const Vector3f* first = Elements<Vector3f>(values, count);
    mesh.SetVertices(first, count);
}

ScriptingArrayPtr Mesh_get_normals(ScriptingObjectPtr self) {
    return ReadChannel<Vector3f>(self, kVertexChannelNormal, &CommonScriptingClasses::vector3,
                                 "Not allowed to access normals on mesh '%s'");
}
void Mesh_set_normals(ScriptingObjectPtr self, ScriptingArrayPtr values) {
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "Not allowed to access normals on mesh '%s'")) return;
    uint32_t count = 0;
    const Vector3f* first = Elements<Vector3f>(values, count);
    mesh.SetNormals(first, count);
}

ScriptingArrayPtr Mesh_get_tangents(ScriptingObjectPtr self) {
    return ReadChannel<Vector4f>(self, kVertexChannelTangent, &CommonScriptingClasses::vector4,
                                 "Not allowed to access tangents on mesh '%s'");
}
void Mesh_set_tangents(ScriptingObjectPtr self, ScriptingArrayPtr values) {
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "Not allowed to access tangents on mesh '%s'")) return;
    uint32_t count = 0;
    const Vector4f* first = Elements<Vector4f>(values, count);
    mesh.SetTangents(first, count);
}

ScriptingArrayPtr Mesh_get_uv(ScriptingObjectPtr self) {
    return ReadChannel<Vector2f>(self, kVertexChannelTexCoord0, &CommonScriptingClasses::vector2,
                                 "Not allowed to access uv on mesh '%s'");
}
void Mesh_set_uv(ScriptingObjectPtr self, ScriptingArrayPtr values) {
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "Not allowed to access uv on mesh '%s'")) return;
    uint32_t count = 0;
    const Vector2f* first = Elements<Vector2f>(values, count);
    mesh.SetUv(0, first, count);
}

ScriptingArrayPtr Mesh_get_uv2(ScriptingObjectPtr self) {
    return ReadChannel<Vector2f>(self, kVertexChannelTexCoord1, &CommonScriptingClasses::vector2,
                                 "Not allowed to access uv2 on mesh '%s'");
}
void Mesh_set_uv2(ScriptingObjectPtr self, ScriptingArrayPtr values) {
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "Not allowed to access uv2 on mesh '%s'")) return;
    uint32_t count = 0;
    const Vector2f* first = Elements<Vector2f>(values, count);
    mesh.SetUv(1, first, count);
}

void Mesh_INTERNAL_get_bounds(ScriptingObjectPtr self, ScriptBounds* out) {
    const AABB& bounds = Self(self).GetBounds();
    *out = {bounds.center, bounds.extent};
}

ScriptingArrayPtr Mesh_get_colors(ScriptingObjectPtr self) {
    const Mesh& mesh = Self(self);
    ScriptingClassPtr color = CommonClass(&CommonScriptingClasses::color);
    if (!Readable(mesh, "Not allowed to access colors on mesh '%s'") ||
        !mesh.GetVertexData().HasChannel(kVertexChannelColor))
        return ScriptingArrayNew(color, int(sizeof(ColorRGBAf)), 0);
    const int count = int(mesh.GetVertexCount());
    ScriptingArrayPtr array = ScriptingArrayNew(color, int(sizeof(ColorRGBAf)), count);
    if (count > 0) mesh.GetColors(static_cast<ColorRGBAf*>(ScriptingArrayElementPtr(array, 0, sizeof(ColorRGBAf))));
    return array;
}
void Mesh_set_colors(ScriptingObjectPtr self, ScriptingArrayPtr values) {
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "Not allowed to access colors on mesh '%s'")) return;
    uint32_t count = 0;
    const ColorRGBAf* first = Elements<ColorRGBAf>(values, count);
    mesh.SetColors(first, count);
}
void Mesh_set_colors32(ScriptingObjectPtr self, ScriptingArrayPtr values) {
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "Not allowed to access colors on mesh '%s'")) return;
    uint32_t count = 0;
    const ColorRGBA32* first = Elements<ColorRGBA32>(values, count);
    mesh.SetColors32(first, count);
}

void Mesh_RecalculateBounds(ScriptingObjectPtr self) {
    Mesh& mesh = Self(self);
    if (Readable(mesh, "Not allowed to call RecalculateBounds() on mesh '%s'")) mesh.RecalculateBoundsAndNotify();
}

void Mesh_set_triangles(ScriptingObjectPtr self, ScriptingArrayPtr triangles) {
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "Not allowed to access triangles on mesh '%s'")) return;
    mesh.SetSubMeshCount(1);
    uint32_t count = 0;
    const auto* first = triangles ? Elements<uint32_t>(triangles, count) : nullptr;
    mesh.SetTrianglesFromScript(first, count, 0, kPrimitiveTriangles);
}

ScriptingArrayPtr Mesh_GetTriangles(ScriptingObjectPtr self, int submesh) {
    const Mesh& mesh = Self(self);
    ScriptingClassPtr int32 = CommonClass(&CommonScriptingClasses::int32);
    if (!Readable(mesh, "Not allowed to call GetTriangles() on mesh '%s'")) return ScriptingArrayNew(int32, 4, 0);
    std::vector<uint32_t> indices;
    mesh.GetTriangles(submesh, indices);
    ScriptingArrayPtr array = ScriptingArrayNew(int32, 4, int(indices.size()));
    if (!indices.empty()) std::memcpy(ScriptingArrayElementPtr(array, 0, 4), indices.data(), indices.size() * 4);
    return array;
}

void Mesh_SetTriangles(ScriptingObjectPtr self, ScriptingArrayPtr triangles, int submesh) {
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "Not allowed to call SetTriangles() on mesh '%s'")) return;
    uint32_t count = 0;
    const auto* first = triangles ? Elements<uint32_t>(triangles, count) : nullptr;
    mesh.SetTrianglesFromScript(first, count, submesh, kPrimitiveTriangles);
}

int Mesh_get_vertexCount(ScriptingObjectPtr self) { return int(Self(self).GetVertexCount()); }
int Mesh_get_subMeshCount(ScriptingObjectPtr self) { return Self(self).GetSubMeshCount(); }

void Mesh_MarkDynamic(ScriptingObjectPtr self) {
    Mesh& mesh = Self(self);
    if (mesh.GetIsReadable()) mesh.MarkDynamic();
}

// --- MeshFilter ---

ScriptingObjectPtr MeshFilter_get_mesh(ScriptingObjectPtr self) {
    Mesh* mesh = Filter(self).GetInstantiatedMesh();
    return mesh ? GetOrCreateScriptingWrapper(mesh) : nullptr;
}
void MeshFilter_set_mesh(ScriptingObjectPtr self, ScriptingObjectPtr value) {
    MeshFilter& filter = Filter(self);
    Mesh* mesh = ScriptingObjectToNative<Mesh>(value);
    filter.SetSharedMesh(PPtr<Mesh>(mesh ? mesh->GetInstanceID() : 0));
}
ScriptingObjectPtr MeshFilter_get_sharedMesh(ScriptingObjectPtr self) {
    Mesh* mesh = Filter(self).GetMeshPPtr().Get();
    return mesh ? GetOrCreateScriptingWrapper(mesh) : nullptr;
}
void MeshFilter_set_sharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr value) {
    MeshFilter& filter = Filter(self);
    filter.SetSharedMesh(PPtr<Mesh>(value ? ScriptingObjectGetInstanceID(value) : 0));
}

#define ORVAN_MESH_INTERNAL_CALLS(X)                                            \
    X("OrvanEngine.Mesh::Internal_Create", Mesh_Internal_Create)              \
    X("OrvanEngine.Mesh::Clear", Mesh_Clear)                                  \
    X("OrvanEngine.Mesh::get_canAccess", Mesh_get_canAccess)                  \
    X("OrvanEngine.Mesh::get_vertices", Mesh_get_vertices)                    \
    X("OrvanEngine.Mesh::set_vertices", Mesh_set_vertices)                    \
    X("OrvanEngine.Mesh::get_normals", Mesh_get_normals)                      \
    X("OrvanEngine.Mesh::set_normals", Mesh_set_normals)                      \
    X("OrvanEngine.Mesh::get_tangents", Mesh_get_tangents)                    \
    X("OrvanEngine.Mesh::set_tangents", Mesh_set_tangents)                    \
    X("OrvanEngine.Mesh::get_uv", Mesh_get_uv)                                \
    X("OrvanEngine.Mesh::set_uv", Mesh_set_uv)                                \
    X("OrvanEngine.Mesh::get_uv2", Mesh_get_uv2)                              \
    X("OrvanEngine.Mesh::set_uv2", Mesh_set_uv2)                              \
    X("OrvanEngine.Mesh::INTERNAL_get_bounds", Mesh_INTERNAL_get_bounds)      \
    X("OrvanEngine.Mesh::get_colors", Mesh_get_colors)                        \
    X("OrvanEngine.Mesh::set_colors", Mesh_set_colors)                        \
    X("OrvanEngine.Mesh::set_colors32", Mesh_set_colors32)                    \
    X("OrvanEngine.Mesh::RecalculateBounds", Mesh_RecalculateBounds)          \
    X("OrvanEngine.Mesh::set_triangles", Mesh_set_triangles)                  \
    X("OrvanEngine.Mesh::GetTriangles", Mesh_GetTriangles)                    \
    X("OrvanEngine.Mesh::SetTriangles", Mesh_SetTriangles)                    \
    X("OrvanEngine.Mesh::get_vertexCount", Mesh_get_vertexCount)              \
    X("OrvanEngine.Mesh::get_subMeshCount", Mesh_get_subMeshCount)            \
    X("OrvanEngine.Mesh::MarkDynamic", Mesh_MarkDynamic)                      \
    X("OrvanEngine.MeshFilter::get_mesh", MeshFilter_get_mesh)                \
    X("OrvanEngine.MeshFilter::set_mesh", MeshFilter_set_mesh)                \
    X("OrvanEngine.MeshFilter::get_sharedMesh", MeshFilter_get_sharedMesh)    \
    X("OrvanEngine.MeshFilter::set_sharedMesh", MeshFilter_set_sharedMesh)

}  // namespace

void RegisterMeshInternalCalls() {
#define ORVAN_ADD_MESH_CALL(NAME, BODY) AddInternalCall(NAME, &BODY);
    ORVAN_MESH_INTERNAL_CALLS(ORVAN_ADD_MESH_CALL)
#undef ORVAN_ADD_MESH_CALL
}

const std::vector<std::string>& MeshInternalCallNames() {
#define ORVAN_MESH_CALL_NAME(NAME, BODY) NAME,
    static const std::vector<std::string> names{ORVAN_MESH_INTERNAL_CALLS(ORVAN_MESH_CALL_NAME)};
#undef ORVAN_MESH_CALL_NAME
    return names;
}
