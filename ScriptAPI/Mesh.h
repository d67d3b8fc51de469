#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

// A mesh: vertex channels and the triangles of its submeshes (engine calls).
// Channels and triangles are reached only while the mesh is readable; every
// getter hands back a new array.
class Mesh final : public Object {
    SR_CLASS_IN("OrvanEngine", Mesh, Object);

public:
    template <class T>
    using ArrayOf = sr::Ref<sr::Array<T>>;

    // Script code's new Mesh(): an empty mesh of its own.
    void Construct() override;

    void Clear(bool keepVertexLayout);
    // Keeps the vertex layout.
    void Clear() { Clear(true); }
    bool get_canAccess();

    ArrayOf<Vector3> get_vertices();
    void set_vertices(const ArrayOf<Vector3>& value);
    ArrayOf<Vector3> get_normals();
    void set_normals(const ArrayOf<Vector3>& value);
    ArrayOf<Vector4> get_tangents();
    void set_tangents(const ArrayOf<Vector4>& value);
    ArrayOf<Vector2> get_uv();
    void set_uv(const ArrayOf<Vector2>& value);
    ArrayOf<Vector2> get_uv2();
    void set_uv2(const ArrayOf<Vector2>& value);
    // The second texture coordinates under another name.
    ArrayOf<Vector2> get_uv1() { return get_uv2(); }
    void set_uv1(const ArrayOf<Vector2>& value) { set_uv2(value); }
    Bounds get_bounds();
    ArrayOf<Color> get_colors();
    void set_colors(const ArrayOf<Color>& value);
    void set_colors32(const ArrayOf<Color32>& value);
    void RecalculateBounds();
    // Leaves one submesh holding these triangles.
    void set_triangles(const ArrayOf<int32_t>& value);
    ArrayOf<int32_t> GetTriangles(int32_t submesh);
    void SetTriangles(const ArrayOf<int32_t>& triangles, int32_t submesh);
    int32_t get_vertexCount();
    int32_t get_subMeshCount();
    void MarkDynamic();

    static void Internal_Create(const sr::Ref<Mesh>& mono);
    static void INTERNAL_get_bounds(const sr::Ref<Mesh>& self, Bounds* value);
};

// Names the mesh its game object's mesh renderer draws (engine calls).
class MeshFilter final : public Component {
    SR_CLASS_IN("OrvanEngine", MeshFilter, Component);

public:
    // The filter's own copy of its mesh, made on first use.
    sr::Ref<Mesh> get_mesh();
    // Null or a destroyed mesh clears the reference.
    void set_mesh(const sr::Ref<Mesh>& value);
    sr::Ref<Mesh> get_sharedMesh();
    void set_sharedMesh(const sr::Ref<Mesh>& value);
};

// Draws its game object's mesh filter's mesh.
class MeshRenderer final : public Renderer {
    SR_CLASS_IN("OrvanEngine", MeshRenderer, Renderer);
};

// Adds the mesh, renderer and material classes and the arrays their calls hand back to the image.
void AddMeshClasses(sr::Image& engine);

}  // namespace OrvanEngine
