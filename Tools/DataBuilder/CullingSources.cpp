#include "Tools/DataBuilder/CullingSources.h"

#include <string>
#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Culling/SceneSettings.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/StaticBatching.h"
#include "Tools/DataBuilder/BuildError.h"

namespace {

occlusion::Box ReadBox(const TextValue& value, const std::string& sourceFile, const std::string& what) {
    if (value.kind != TextValue::Kind::Array || value.elements.size() != 6)
        throw BuildError(sourceFile, value.line, what + " must be six numbers [x0, y0, z0, x1, y1, z1]");
    float v[6];
    for (size_t i = 0; i < 6; ++i) {
        const TextValue& e = value.elements[i];
        if (!e.IsNumber()) throw BuildError(sourceFile, e.line, what + " must be six numbers");
        v[i] = e.kind == TextValue::Kind::Real ? float(e.real)
               : e.kind == TextValue::Kind::Integer ? float(e.integer)
                                                    : float(e.unsignedInteger);
    }
    if (v[0] > v[3] || v[1] > v[4] || v[2] > v[5])
        throw BuildError(sourceFile, value.line, what + ": the minimum corner lies above the maximum");
    return {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
}

const TextValue& Member(const TextValue& object, const char* name, TextValue::Kind kind, const std::string& sourceFile) {
    const TextValue* member = object.Find(name);
    if (!member || member->kind != kind)
        throw BuildError(sourceFile, member ? member->line : object.line,
                         std::string("\"") + name + "\" must be given as " + TextValue::KindName(kind));
    return *member;
}

}  // namespace

void ApplyOcclusionSource(Object& object, const TextValue& source, const std::string& sourceFile) {
    auto& settings = static_cast<SceneSettings&>(object);
    std::vector<occlusion::Box> cells;
    for (const TextValue& cell : Member(source, "cells", TextValue::Kind::Array, sourceFile).elements)
        cells.push_back(ReadBox(cell, sourceFile, "a cell"));
    if (cells.empty()) throw BuildError(sourceFile, source.line, "occlusion data needs at least one cell");

    const size_t objectCount = settings.GetPVSObjectsArray().size();
    const TextValue& boxes = Member(source, "boxes", TextValue::Kind::Array, sourceFile);
    if (boxes.elements.size() != objectCount)
        throw BuildError(sourceFile, boxes.line,
                         "\"boxes\" lists " + std::to_string(boxes.elements.size()) + " boxes for " +
                             std::to_string(objectCount) + " entries of m_PVSObjectsArray");
    std::vector<occlusion::BakeObject> objects;
    for (size_t i = 0; i < objectCount; ++i)
        objects.push_back({uint32_t(i), ReadBox(boxes.elements[i], sourceFile, "a box")});

    std::vector<occlusion::BakePortal> portals;
    if (const TextValue* list = source.Find("portals")) {
        if (list->kind != TextValue::Kind::Array) throw BuildError(sourceFile, list->line, "\"portals\" must be a list");
        for (const TextValue& portal : list->elements) {
            const TextValue& joined = Member(portal, "cells", TextValue::Kind::Array, sourceFile);
            auto isIndex = [](const TextValue& v) {
                return v.kind == TextValue::Kind::Integer || v.kind == TextValue::Kind::Unsigned;
            };
            if (joined.elements.size() != 2 || !isIndex(joined.elements[0]) || !isIndex(joined.elements[1]))
                throw BuildError(sourceFile, joined.line, "a portal joins two cells given by their indices");
            occlusion::BakePortal baked;
            baked.userID = uint32_t(objectCount + portals.size());
            for (int k = 0; k < 2; ++k) {
                const TextValue& e = joined.elements[size_t(k)];
                const int64_t cell = e.kind == TextValue::Kind::Integer ? e.integer : int64_t(e.unsignedInteger);
                if (cell < 0 || size_t(cell) >= cells.size())
                    throw BuildError(sourceFile, joined.line, "a portal names a cell that does not exist");
                baked.cells[k] = int(cell);
            }
            const TextValue* box = portal.Find("box");
            if (!box) throw BuildError(sourceFile, portal.line, "a portal needs its \"box\"");
            baked.box = ReadBox(*box, sourceFile, "a portal's box");
            portals.push_back(baked);
        }
    }
    const std::vector<uint8_t> bytes = occlusion::Bake(cells, portals, objects);
    if (bytes.empty() || !settings.SetOcclusionData(bytes.data(), bytes.size()))
        throw BuildError(sourceFile, source.line, "the occlusion data could not be baked");
}

void ApplyStaticBatchSource(Object& object, const TextValue& source, const std::string& sourceFile,
                            const std::function<Object*(const std::string&)>& find) {
    auto& combined = static_cast<Mesh&>(object);
    if (source.kind != TextValue::Kind::Array || source.elements.size() < 2)
        throw BuildError(sourceFile, source.line, "\"combine\" lists the local names of two or more game objects");
    std::vector<CombineInstance> instances;
    std::vector<MeshFilter*> filters;
    std::vector<Renderer*> renderers;
    int vertexOffset = 0;
    for (const TextValue& name : source.elements) {
        if (name.kind != TextValue::Kind::String) throw BuildError(sourceFile, name.line, "a game object's local name");
        Object* found = find(name.text);
        auto* go = Object::IsDerivedFrom(found, kClassGameObject) ? static_cast<Orvan::GameObject*>(found) : nullptr;
        if (!go) throw BuildError(sourceFile, name.line, "\"" + name.text + "\" is no game object of this file");
        auto* filter = static_cast<MeshFilter*>(go->FindComponentOfExactClass(kClassMeshFilter));
        auto* renderer = static_cast<Renderer*>(go->FindComponentOfExactClass(kClassMeshRenderer));
        Mesh* mesh = filter ? filter->GetMeshPPtr().Get() : nullptr;
        if (!filter || !renderer || !mesh || mesh->GetSubMeshCount() < 1)
            throw BuildError(sourceFile, name.line,
                             "\"" + name.text + "\" needs a mesh filter with a mesh of this build and a mesh renderer");
        CombineInstance instance;
        instance.mesh = mesh;
        instance.subMeshIndex = 0;
        instance.transform = go->GetTransform().GetLocalToWorldMatrix();
        instance.vertexOffset = vertexOffset;
        vertexOffset += int(mesh->GetVertexCount());
        instances.push_back(instance);
        filters.push_back(filter);
        renderers.push_back(renderer);
    }
    const std::string meshName = combined.GetName();
    if (!CombineMeshVertices(instances, meshName.c_str(), combined, true))
        throw BuildError(sourceFile, source.line, "the combined meshes hold more than 65535 vertices");
    CombineMeshIndices(instances, combined, false, true);
    combined.SetIsReadable(false);
    combined.SetKeepIndices(true);
    for (size_t i = 0; i < instances.size(); ++i) {
        filters[i]->SetSharedMesh(PPtr<Mesh>(&combined));
        renderers[i]->SetSubsetIndex(0, int(i));
        renderers[i]->SetStaticBatchRoot(PPtr<Transform>());
    }
}
