#include "ScriptAPI/StaticBatching.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptAPITexts.h"
#include "ScriptAPI/Transform.h"

namespace OrvanEngine {

using MeshSubsetCombineUtility::MeshInstance;
using MeshSubsetCombineUtility::SubMeshInstance;

static_assert(sizeof(MeshInstance) == 84, "the engine reads 84-byte mesh instances");
static_assert(sizeof(SubMeshInstance) == 80, "the engine reads 80-byte submesh instances");

namespace StaticBatchingInternalCalls {
constinit InternalCallCell<Object*(System::Array*, System::String*)> InternalCombineVertices{
    "OrvanEngine.StaticBatchingUtility::InternalCombineVertices(OrvanEngine.MeshSubsetCombineUtility/"
    "MeshInstance[],System.String)"};
constinit InternalCallCell<void(System::Array*, Mesh*)> InternalCombineIndices{
    "OrvanEngine.StaticBatchingUtility::InternalCombineIndices(OrvanEngine.MeshSubsetCombineUtility/"
    "SubMeshInstance[],OrvanEngine.Mesh)"};
}  // namespace StaticBatchingInternalCalls

namespace {

bool Alive(const Object* object) { return !Object::CompareBaseObjects(object, nullptr); }

template <class T>
sr::Ref<sr::Array<T>> ToArray(const std::vector<T>& values) {
    auto array = sr::Array<T>::New(int32_t(values.size()));
    std::copy(values.begin(), values.end(), array->begin());
    return array;
}

}  // namespace

// --- StaticBatchingUtility

void StaticBatchingUtility::Combine(const sr::Ref<GameObjectArray>& gos, const sr::Ref<GameObject>& staticBatchRoot) {
    StaticBatchBuilder::BuildBatches(gos, staticBatchRoot);
}

sr::Ref<Mesh> StaticBatchingUtility::InternalCombineVertices(const sr::Ref<MeshInstances>& meshes,
                                                             const sr::Ref<System::String>& meshName) {
    return sr::Ref<Mesh>(
        static_cast<Mesh*>(StaticBatchingInternalCalls::InternalCombineVertices(meshes.get(), meshName.get())));
}

void StaticBatchingUtility::InternalCombineIndices(const sr::Ref<SubMeshInstances>& submeshes,
                                                   const sr::Ref<Mesh>& combinedMesh) {
    StaticBatchingInternalCalls::InternalCombineIndices(submeshes.get(), combinedMesh.get());
}

// --- StaticBatchOrder

int32_t StaticBatchOrder::MaterialId(const sr::Ref<Renderer>& renderer) {
    if (!Alive(renderer.get())) return 0;
    sr::Ref<Material> material = renderer->get_sharedMaterial();
    return Alive(material.get()) ? material->GetInstanceID() : 0;
}

int32_t StaticBatchOrder::LightmapIndex(const sr::Ref<Renderer>& renderer) {
    return Alive(renderer.get()) ? renderer->get_lightmapIndex() : -1;
}

sr::Ref<Renderer> StaticBatchOrder::RendererOf(const sr::Ref<GameObject>& go) {
    if (!Alive(go.get())) return nullptr;
    sr::Ref<MeshFilter> filter = go->GetComponent<MeshFilter>();
    if (!Alive(filter.get())) return nullptr;
    return filter->GetComponent<Renderer>();
}

int32_t StaticBatchOrder::Compare(const sr::Ref<System::Object>& a, const sr::Ref<System::Object>& b) const {
    if (a.get() == b.get()) return 0;
    sr::Ref<Renderer> left = RendererOf(OrvanEngine::Object::As<GameObject>(a));
    sr::Ref<Renderer> right = RendererOf(OrvanEngine::Object::As<GameObject>(b));
    const int32_t leftMaterial = MaterialId(left), rightMaterial = MaterialId(right);
    if (leftMaterial != rightMaterial) return leftMaterial < rightMaterial ? -1 : 1;
    const int32_t leftLightmap = LightmapIndex(left), rightLightmap = LightmapIndex(right);
    return leftLightmap == rightLightmap ? 0 : leftLightmap < rightLightmap ? -1 : 1;
}

// --- StaticBatchBuilder

void StaticBatchBuilder::BuildBatches(const sr::Ref<StaticBatchingUtility::GameObjectArray>& gos,
                                      const sr::Ref<GameObject>& staticBatchRoot) {
    if (!gos.get()) throw sr::Error<System::NullReferenceException>("gos");
    Matrix4x4 base = Matrix4x4::get_identity();
    sr::Ref<Transform> rootTransform;
    if (Alive(staticBatchRoot.get())) {
        rootTransform = staticBatchRoot->get_transform();
        base = rootTransform->get_worldToLocalMatrix();
    }

    int32_t batchIndex = 0;
    int32_t verticesInBatch = 0;
    std::vector<MeshInstance> meshes;
    std::vector<SubMeshInstance> subsets;
    std::vector<sr::Ref<GameObject>> subsetGameObjects;

    const StaticBatchOrder order;
    std::stable_sort(gos->begin(), gos->end(), [&](const sr::Ref<GameObject>& a, const sr::Ref<GameObject>& b) {
        return order.Compare(sr::Ref<System::Object>(a.get()), sr::Ref<System::Object>(b.get())) < 0;
    });

    for (const sr::Ref<GameObject>& go : *gos) {
        if (!Alive(go.get())) continue;
        sr::Ref<MeshFilter> filter = go->GetComponent<MeshFilter>();
        if (!Alive(filter.get())) continue;
        sr::Ref<Mesh> mesh = filter->get_sharedMesh();
        if (!Alive(mesh.get()) || !mesh->get_canAccess()) continue;
        sr::Ref<Renderer> renderer = filter->GetComponent<Renderer>();
        if (!Alive(renderer.get()) || !renderer->get_enabled() || renderer->get_staticBatchIndex() != 0) continue;

        const int32_t vertexCount = mesh->get_vertexCount();
        if (verticesInBatch + vertexCount > kMaxVertices) {
            EmitBatch(meshes, subsets, subsetGameObjects, rootTransform, batchIndex++);
            meshes.clear();
            subsets.clear();
            subsetGameObjects.clear();
            verticesInBatch = 0;
        }

        MeshInstance instance;
        instance.meshInstanceID = mesh->GetInstanceID();
        instance.transform = base * filter->get_transform()->get_localToWorldMatrix();
        instance.lightmapTilingOffset = renderer->get_lightmapTilingOffset();
        meshes.push_back(instance);

        sr::Ref<Renderer::MaterialArray> materials = renderer->get_sharedMaterials();
        const int32_t subMeshCount = mesh->get_subMeshCount();
        if (materials->Length() > subMeshCount) {
            char text[512];
            std::snprintf(text, sizeof text, Texts::kStaticBatchMaterialCountWarning, go->get_name()->ToUtf8().c_str(),
                          int(materials->Length()), int(subMeshCount));
            Debug::LogWarning(sr::Ref<System::Object>(sr::Str(text).get()), sr::Ref<OrvanEngine::Object>(renderer.get()));
            auto trimmed = Renderer::MaterialArray::New(subMeshCount);
            std::copy(materials->begin(), materials->begin() + subMeshCount, trimmed->begin());
            renderer->set_sharedMaterials(trimmed);
            materials = trimmed;
        }

        const int32_t used = std::min(materials->Length(), subMeshCount);
        for (int32_t s = 0; s < used; ++s) {
            SubMeshInstance subset;
            subset.meshInstanceID = mesh->GetInstanceID();
            subset.vertexOffset = verticesInBatch;
            subset.gameObjectInstanceID = go->GetInstanceID();
            subset.subMeshIndex = s;
            subset.transform = instance.transform;
            subsets.push_back(subset);
            subsetGameObjects.push_back(go);
        }
        verticesInBatch += vertexCount;
    }
    EmitBatch(meshes, subsets, subsetGameObjects, rootTransform, batchIndex);
}

void StaticBatchBuilder::EmitBatch(const std::vector<MeshInstance>& meshes, const std::vector<SubMeshInstance>& subsets,
                                   const std::vector<sr::Ref<GameObject>>& subsetGameObjects,
                                   const sr::Ref<Transform>& staticBatchRootTransform, int32_t batchIndex) {
    if (meshes.size() < 2) return;
    std::string name = Texts::kCombinedMeshPrefix;
    name += Texts::kCombinedMeshOpen;
    name += staticBatchRootTransform.get() ? staticBatchRootTransform->get_name()->ToUtf8()
                                           : std::string(Texts::kCombinedMeshNoRoot);
    name += Texts::kCombinedMeshClose;
    if (batchIndex > 0) {
        name += Texts::kCombinedMeshNumberSeparator;
        name += std::to_string(batchIndex + 1);
    }
    sr::Ref<Mesh> combined = StaticBatchingUtility::InternalCombineVertices(ToArray(meshes), sr::Str(name));
    StaticBatchingUtility::InternalCombineIndices(ToArray(subsets), combined);

    for (size_t i = 0; i < subsets.size(); ++i) {
        const sr::Ref<GameObject>& go = subsetGameObjects[i];
        sr::Ref<MeshFilter> filter = go->GetComponent<MeshFilter>();
        filter->set_sharedMesh(combined);
        sr::Ref<Renderer> renderer = filter->GetComponent<Renderer>();
        renderer->SetSubsetIndex(subsets[i].subMeshIndex, int32_t(i));
        renderer->set_staticBatchRootTransform(staticBatchRootTransform);
        renderer->set_enabled(false);
        renderer->set_enabled(true);
    }
}

void AddStaticBatchingClasses(sr::Image& engine) {
    engine.Add<MeshSubsetCombineUtility::MeshInstance>();
    engine.Add<MeshSubsetCombineUtility::SubMeshInstance>();
    engine.Add<StaticBatchingUtility>();
    engine.Add<StaticBatchOrder>();
    engine.Add<StaticBatchBuilder>();
    sr::Array<MeshSubsetCombineUtility::MeshInstance>::StaticClass();
    sr::Array<MeshSubsetCombineUtility::SubMeshInstance>::StaticClass();
}

}  // namespace OrvanEngine
