#include "Runtime/Terrain/Trees/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"

namespace {

constexpr int kRuntimeHideFlags = 13;

struct TreeMaterialIDs {
    int color = GetShaderPropertyID("_Color");
    int cutoff = GetShaderPropertyID("_Cutoff");
    int halfOverCutoff = GetShaderPropertyID("_HalfOverCutoff");
    int bendTree = GetShaderPropertyID("_TerrainEngineBendTree");
};

const TreeMaterialIDs& IDs() {
    static const TreeMaterialIDs ids;
    return ids;
}

void DestroyMaterial(PPtr<Material>& material) {
    if (Material* alive = material.Get()) DestroySingleObject(alive);
    material = PPtr<Material>();
}

void ReportTree(const Orvan::GameObject& prefab, const char* ending) {
    const std::string text = std::string("The tree ") + prefab.GetName() + ending;
    WarningStringObject(text.c_str(), prefab.GetInstanceID());
}

}  // namespace

// --- Prototype records

TreeDatabase::Prototype::~Prototype() { DestroyMaterials(); }

TreeDatabase::Prototype& TreeDatabase::Prototype::operator=(Prototype&& other) noexcept {
    if (this == &other) return *this;
    DestroyMaterials();
    prefab = other.prefab;
    mesh = other.mesh;
    halfOverCutoff = std::move(other.halfOverCutoff);
    materials = std::move(other.materials);
    materialColors = std::move(other.materialColors);
    billboardMaterials = std::move(other.billboardMaterials);
    other.materials.clear();
    other.billboardMaterials.clear();
    treeHeight = other.treeHeight;
    treeVisibleHeight = other.treeVisibleHeight;
    treeWidth = other.treeWidth;
    treeAspectRatio = other.treeAspectRatio;
    bounds = other.bounds;
    bendFactor = other.bendFactor;
    return *this;
}

void TreeDatabase::Prototype::DestroyMaterials() {
    for (PPtr<Material>& material : billboardMaterials) DestroyMaterial(material);
    for (PPtr<Material>& material : materials) DestroyMaterial(material);
    billboardMaterials.clear();
    materials.clear();
}

void TreeDatabase::Prototype::Set(const TreePrototype& source, TerrainData* owner, float bend) {
    prefab = source.prefab;
    Orvan::GameObject* gameObject = prefab.Get();
    if (!gameObject) {
        char text[512];
        std::snprintf(text, sizeof text,
                      "A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the %s "
                      "asset in a scene and make it reference only tree prefabs that exist.",
                      owner ? owner->GetName() : "");
        ErrorStringObject(text, owner ? owner->GetInstanceID() : 0);
        return;
    }
    auto* filter = static_cast<MeshFilter*>(gameObject->FindComponentDerivedFrom(kClassMeshFilter));
    auto* renderer = static_cast<Renderer*>(gameObject->FindComponentDerivedFrom(kClassRenderer));
    Mesh* prefabMesh = filter ? filter->GetMeshPPtr().Get() : nullptr;
    if (!prefabMesh || !renderer) {
        ReportTree(*gameObject, " couldn't be instanced because the prefab contains no valid mesh renderer");
        return;
    }
    mesh = PPtr<Mesh>(prefabMesh);
    const int count = renderer->GetMaterialCount();
    for (int k = 0; k < count; ++k)
        if (!renderer->GetMaterial(k).Get()) {
            ReportTree(*gameObject, " couldn't be instanced because one of the materials is missing");
            return;
        }
    billboardMaterials.assign(size_t(count), PPtr<Material>());
    materials.assign(size_t(count), PPtr<Material>());
    materialColors.assign(size_t(count), ColorRGBAf(1, 1, 1, 1));
    halfOverCutoff.assign(size_t(count), 1.0f);
    for (int k = 0; k < count; ++k)
        if (!SetupMaterial(k, *renderer->GetMaterial(k).Get()))
            ReportTree(*gameObject,
                       " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not work "
                       "correctly.");
    const AABB box = prefabMesh->GetBounds();
    const Vector3f c = box.center, e = box.extent;
    bounds = box;
    treeHeight = 2 * e.y;
    treeVisibleHeight = c.y + e.y;
    treeWidth = 1.9f * std::max(std::max(std::fabs(c.x - e.x), std::fabs(c.x + e.x)),
                                std::max(std::fabs(c.z - e.z), std::fabs(c.z + e.z)));
    treeAspectRatio = treeWidth / treeHeight;
    bendFactor = bend;
}

bool TreeDatabase::Prototype::SetupMaterial(int index, Material& material) {
    if (index < 0 || size_t(index) >= materials.size()) return true;
    const size_t k = size_t(index);
    const TreeMaterialIDs& ids = IDs();
    materialColors[k] = material.HasProperty(ids.color) ? material.GetColor(ids.color) : ColorRGBAf(1, 1, 1, 1);
    halfOverCutoff[k] = 1.0f;
    if (material.HasProperty(ids.cutoff)) halfOverCutoff[k] = 0.5f / material.GetFloat(ids.cutoff);
    DestroyMaterial(materials[k]);
    materials[k] = PPtr<Material>(Material::CreateMaterialCopy(material, kRuntimeHideFlags));
    DestroyMaterial(billboardMaterials[k]);
    Material& billboard = *Material::CreateMaterialCopy(material, kRuntimeHideFlags);
    billboardMaterials[k] = PPtr<Material>(&billboard);
    Shader* shader = billboard.GetShader();
    Shader* billboardShader = shader ? shader->GetDependency("BillboardShader") : nullptr;
    if (!billboardShader) return false;
    billboard.SetShader(billboardShader);
    billboard.SetColor(ids.color, materialColors[k]);
    billboard.SetFloat(ids.halfOverCutoff, halfOverCutoff[k]);
    Matrix4x4f identity;
    identity.SetIdentity();
    billboard.SetMatrix(ids.bendTree, identity.GetPtr());
    return true;
}

// --- The database

void TreeDatabase::RefreshPrototypes() {
    m_Prototypes.clear();
    m_Prototypes.resize(m_TreePrototypes.size());
    for (size_t i = 0; i < m_TreePrototypes.size(); ++i)
        m_Prototypes[i].Set(m_TreePrototypes[i], m_Owner, m_TreePrototypes[i].bendFactor);
    if (m_Owner) m_Owner->NotifyUsers(kRebuildEverything);
}

void TreeDatabase::ValidateTrees() {
    const int prototypes = int(m_TreePrototypes.size());
    std::set<int> removed;
    std::vector<TreeInstance> kept;
    kept.reserve(m_TreeInstances.size());
    for (TreeInstance instance : m_TreeInstances) {
        instance.position.x = std::clamp(instance.position.x, 0.0f, 1.0f);
        instance.position.y = std::clamp(instance.position.y, 0.0f, 1.0f);
        instance.position.z = std::clamp(instance.position.z, 0.0f, 1.0f);
        if (instance.index < 0 || instance.index >= prototypes) {
            removed.insert(instance.index);
            continue;
        }
        kept.push_back(instance);
    }
    if (kept.size() != m_TreeInstances.size()) m_TreeInstances = kept;
    else std::copy(kept.begin(), kept.end(), m_TreeInstances.begin());
    for (int index : removed) {
        char text[96];
        std::snprintf(text, sizeof text, "Tree removed: invalid prototype index %d", index);
        ErrorString(text);
    }
}

float TreeDatabase::SurfaceHeight(const TreeInstance& tree) const {
    if (!m_Owner) return tree.position.y;
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    return heightmap.GetInterpolatedHeight(tree.position.x, tree.position.z) / heightmap.GetSize().y;
}

void TreeDatabase::RecalculateTreePositions() {
    for (TreeInstance& tree : m_TreeInstances) tree.position.y = SurfaceHeight(tree);
    ValidateTrees();
    if (m_Owner) m_Owner->NotifyUsers(kTreeInstancesChanged);
}

bool TreeDatabase::AddTree(const TreeInstance& tree) {
    if (tree.index < 0 || tree.index >= int(m_TreePrototypes.size())) {
        char text[96];
        std::snprintf(text, sizeof text, "Cannot add tree instance: invalid prototype index %d", tree.index);
        ErrorString(text);
        return false;
    }
    m_TreeInstances.push_back(tree);
    m_TreeInstances.back().position.y = SurfaceHeight(tree);
    ValidateTrees();
    if (m_Owner) m_Owner->NotifyUsers(kTreeInstancesChanged);
    return true;
}

int TreeDatabase::RemoveTrees(float x, float z, float radius, int prototypeIndex) {
    std::vector<TreeInstance> kept;
    kept.reserve(m_TreeInstances.size());
    const float r2 = radius * radius;
    for (const TreeInstance& tree : m_TreeInstances) {
        const float dx = tree.position.x - x, dz = tree.position.z - z;
        const bool matches = prototypeIndex == -1 || prototypeIndex == tree.index;
        if (!(matches && dx * dx + dz * dz <= r2)) kept.push_back(tree);
    }
    const int removed = int(m_TreeInstances.size() - kept.size());
    if (removed == 0) return 0;
    m_TreeInstances = std::move(kept);
    ValidateTrees();
    if (m_Owner) m_Owner->NotifyUsers(kTreeInstancesChanged);
    return removed;
}
