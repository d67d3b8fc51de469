#include "Game/Scene/CombineChildren.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Matrix4x4;
using OrvanEngine::Mesh;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

namespace {

template <class T>
using ArrayOf = sr::Ref<sr::Array<T>>;

// Copies source (when it covers every vertex) into target at offset,
// through convert.
template <class T, class Convert>
void CopyChannel(const ArrayOf<T>& source, int32_t vertices, ArrayOf<T>& target, int32_t offset, Convert convert) {
    if (source == nullptr || source->Length() < vertices) return;
    for (int32_t i = 0; i < vertices; ++i) (*target)[offset + i] = convert((*source)[i]);
}

// The normal of a direction, or zero for one of length 1e-5 or less.
Vector3 Direction(const Matrix4x4& normalMatrix, Vector3 v) {
    const Vector3 turned = normalMatrix.MultiplyVector(v);
    return turned.get_magnitude() > 1e-5f ? turned / turned.get_magnitude() : Vector3(0, 0, 0);
}

}  // namespace

int64_t MeshCombiner::VertexCount(const std::vector<MeshInstance>& instances) {
    int64_t count = 0;
    for (const MeshInstance& instance : instances)
        if (instance.Mesh != nullptr) count += instance.Mesh->get_vertexCount();
    return count;
}

sr::Ref<Mesh> MeshCombiner::Combine(const std::vector<MeshInstance>& instances, bool /*generateStrips*/) {
    const auto vertexCount = static_cast<int32_t>(VertexCount(instances));
    std::vector<ArrayOf<int32_t>> triangles;
    int32_t indexCount = 0;
    for (const MeshInstance& instance : instances) {
        if (instance.Mesh == nullptr) continue;
        triangles.push_back(instance.Mesh->GetTriangles(instance.SubMeshIndex));
        indexCount += triangles.back()->Length();
    }
    auto positions = sr::Array<Vector3>::New(vertexCount);
    auto normals = sr::Array<Vector3>::New(vertexCount);
    auto tangents = sr::Array<Vector4>::New(vertexCount);
    auto uv = sr::Array<Vector2>::New(vertexCount);
    auto uv2 = sr::Array<Vector2>::New(vertexCount);
    auto colors = sr::Array<Color>::New(vertexCount);
    auto indices = sr::Array<int32_t>::New(indexCount);
    int32_t vertexOffset = 0;
    int32_t indexOffset = 0;
    size_t piece = 0;
    for (const MeshInstance& instance : instances) {
        if (instance.Mesh == nullptr) continue;
        const sr::Ref<Mesh>& mesh = instance.Mesh;
        const int32_t vertices = mesh->get_vertexCount();
        const Matrix4x4 normalMatrix = instance.Transform.get_inverse().get_transpose();
        CopyChannel(mesh->get_vertices(), vertices, positions, vertexOffset,
                    [&](Vector3 p) { return instance.Transform.MultiplyPoint(p); });
        CopyChannel(mesh->get_normals(), vertices, normals, vertexOffset,
                    [&](Vector3 n) { return Direction(normalMatrix, n); });
        CopyChannel(mesh->get_tangents(), vertices, tangents, vertexOffset, [&](Vector4 t) {
            const Vector3 xyz = Direction(normalMatrix, Vector3(t.x, t.y, t.z));
            return Vector4(xyz.x, xyz.y, xyz.z, t.w);
        });
        const auto same = [](auto value) { return value; };
        CopyChannel(mesh->get_uv(), vertices, uv, vertexOffset, same);
        CopyChannel(mesh->get_uv2(), vertices, uv2, vertexOffset, same);
        CopyChannel(mesh->get_colors(), vertices, colors, vertexOffset, same);
        for (int32_t index : *triangles[piece++]) (*indices)[indexOffset++] = index + vertexOffset;
        vertexOffset += vertices;
    }
    auto combined = sr::New<Mesh>();
    combined->set_name(sr::Str(CombinedMeshName));
    combined->set_vertices(positions);
    combined->set_normals(normals);
    combined->set_colors(colors);
    combined->set_uv(uv);
    combined->set_uv2(uv2);
    combined->set_tangents(tangents);
    combined->set_triangles(indices);
    return combined;
}

void CombineChildren::Start() {
    using OrvanEngine::MeshFilter;
    using OrvanEngine::Renderer;
    struct Group {
        sr::Ref<OrvanEngine::Material> material;
        std::vector<MeshInstance> instances;
        std::vector<size_t> sources;  // indices into the renderers below
        bool merged = false;
    };
    struct Source {
        sr::Ref<Renderer> renderer;
        std::vector<size_t> groups;
    };
    std::vector<Group> groups;
    std::vector<Source> sources;
    const auto filters = get_gameObject()->GetComponentsInChildren<MeshFilter>();
    const Matrix4x4 worldToLocal = get_transform()->get_worldToLocalMatrix();
    for (const sr::Ref<MeshFilter>& filter : *filters) {
        const sr::Ref<Renderer> renderer = filter->get_renderer();
        const sr::Ref<Mesh> mesh = filter->get_sharedMesh();
        if (renderer == nullptr || !renderer->get_enabled() || mesh == nullptr) continue;
        const Matrix4x4 matrix = worldToLocal * filter->get_transform()->get_localToWorldMatrix();
        const auto materials = renderer->get_sharedMaterials();
        const int32_t lastSubMesh = mesh->get_subMeshCount() - 1;
        sources.push_back({renderer, {}});
        for (int32_t m = 0; m < materials->Length(); ++m) {
            const sr::Ref<OrvanEngine::Material>& material = (*materials)[m];
            size_t g = 0;
            while (g < groups.size() && groups[g].material.get() != material.get()) ++g;
            if (g == groups.size()) groups.push_back({material, {}, {}});
            groups[g].instances.push_back({mesh, m < lastSubMesh ? m : lastSubMesh, matrix});
            groups[g].sources.push_back(sources.size() - 1);
            sources.back().groups.push_back(g);
        }
    }
    const auto place = [&](const sr::Ref<OrvanEngine::GameObject>& holder, const Group& group) {
        sr::Ref<MeshFilter> filter = holder->GetComponent<MeshFilter>();
        if (filter == nullptr) filter = holder->AddComponent<MeshFilter>();
        sr::Ref<Renderer> renderer =
            OrvanEngine::Object::As<Renderer>(holder->GetComponent(sr::Str(RendererClass)));
        if (renderer == nullptr)
            renderer = OrvanEngine::Object::As<Renderer>(holder->AddComponent(sr::Str(RendererClass)));
        filter->set_mesh(MeshCombiner::Combine(group.instances, GenerateTriangleStrips));
        renderer->set_material(group.material);
        renderer->set_enabled(true);
    };
    // Which groups can be merged decides which sources go dark; the merged
    // renderers are switched on after, so the object's own stays on.
    for (Group& group : groups) {
        const int64_t vertices = MeshCombiner::VertexCount(group.instances);
        group.merged = vertices <= MeshCombiner::MaxVertices;
        if (!group.merged)
            OrvanEngine::Debug::LogWarning(sr::Str(std::string(TooManyVertices) + std::to_string(vertices)));
    }
    for (const Source& source : sources) {
        bool allMerged = true;
        for (size_t g : source.groups) allMerged = allMerged && groups[g].merged;
        if (allMerged) source.renderer->set_enabled(false);
    }
    for (const Group& group : groups) {
        if (!group.merged) continue;
        if (groups.size() == 1) {
            place(get_gameObject(), group);
            continue;
        }
        const sr::Ref<OrvanEngine::GameObject> child = OrvanEngine::GameObject::Create(sr::Str(ChildName));
        const sr::Ref<OrvanEngine::Transform> transform = child->get_transform();
        transform->set_parent(get_transform());
        transform->set_localScale(Vector3(1, 1, 1));
        transform->set_localRotation(OrvanEngine::Quaternion::get_identity());
        transform->set_localPosition(Vector3(0, 0, 0));
        place(child, group);
    }
}

}  // namespace Game
