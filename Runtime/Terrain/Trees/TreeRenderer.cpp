#include "Runtime/Terrain/Trees/TreeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshObject.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Particles/WindZone.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Trees/TreeDatabase.h"

namespace {

constexpr int kRuntimeHideFlags = 13;
constexpr int kBillboardMeshHideFlags = 4;
constexpr uint32_t kBillboardChannels = kVertexPositionBit | kVertexColorBit | kVertexUV0Bit | kVertexUV1Bit;

struct TreePropertyIDs {
    int mainTex = GetShaderPropertyID("_MainTex");
    int bendTree = GetShaderPropertyID("_TerrainEngineBendTree");
    int color = GetShaderPropertyID("_Color");
    int cutoff = GetShaderPropertyID("_Cutoff");
    int scale = GetShaderPropertyID("_Scale");
    int squashPlaneNormal = GetShaderPropertyID("_SquashPlaneNormal");
    int squashAmount = GetShaderPropertyID("_SquashAmount");
    int wind = GetShaderPropertyID("_Wind");
    int cameraRight = GetShaderPropertyID("_TreeBillboardCameraRight");
    int cameraUp = GetShaderPropertyID("_TreeBillboardCameraUp");
    int cameraFront = GetShaderPropertyID("_TreeBillboardCameraFront");
    int cameraPos = GetShaderPropertyID("_TreeBillboardCameraPos");
    int distances = GetShaderPropertyID("_TreeBillboardDistances");
    int lightDirections[4] = {
        GetShaderPropertyID("_TerrainTreeLightDirections0"), GetShaderPropertyID("_TerrainTreeLightDirections1"),
        GetShaderPropertyID("_TerrainTreeLightDirections2"), GetShaderPropertyID("_TerrainTreeLightDirections3")};
    int lightColors[4] = {GetShaderPropertyID("_TerrainTreeLightColors0"),
                          GetShaderPropertyID("_TerrainTreeLightColors1"),
                          GetShaderPropertyID("_TerrainTreeLightColors2"),
                          GetShaderPropertyID("_TerrainTreeLightColors3")};
};

const TreePropertyIDs& IDs() {
    static const TreePropertyIDs ids;
    return ids;
}

// Camera cell around a leaf: the direction from the leaf towards the
// camera's side, so the farthest trees come first.
constexpr float kCellDirections[9][2] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// The two triangles of billboard quad q: 4q, 4q + 1, 4q + 2, 4q + 2, 4q + 1, 4q + 3.
void WriteQuadIndices(uint16_t* out, size_t q) {
    const uint16_t first = uint16_t(q * 4);
    out[0] = first;
    out[1] = uint16_t(first + 1);
    out[2] = uint16_t(first + 2);
    out[3] = uint16_t(first + 2);
    out[4] = uint16_t(first + 1);
    out[5] = uint16_t(first + 3);
}

float SrgbToLinear(float x) {
    if (x <= 0.04045f) return x / 12.92f;
    if (x < 1.0f) return std::pow((x + 0.055f) / 1.055f, 2.4f);
    return std::pow(x, 2.4f);
}

ColorRGBA32 Unpack(uint32_t rgba) {
    return ColorRGBA32(uint8_t(rgba & 0xFF), uint8_t((rgba >> 8) & 0xFF), uint8_t((rgba >> 16) & 0xFF),
                       uint8_t(rgba >> 24));
}

float HorizontalDistanceSqr(const Vector3f& c, const AABB& box) {
    const Vector3f lo = box.GetMin(), hi = box.GetMax();
    float sum = 0;
    const float dx = c.x < lo.x ? lo.x - c.x : (c.x > hi.x ? c.x - hi.x : 0.0f);
    const float dz = c.z < lo.z ? lo.z - c.z : (c.z > hi.z ? c.z - hi.z : 0.0f);
    sum += dx * dx + dz * dz;
    return sum;
}

void SetGlobalVector(int id, const float v[4]) {
    if (Tintwork::PropertySheet* sheet = Tintwork::GetGlobalPropertySheet()) sheet->SetVector(id, v);
}

}  // namespace

// --- The arena

TreeRendererArena::~TreeRendererArena() {
    for (uint8_t* block : m_Blocks) std::free(block);
}

void* TreeRendererArena::Allocate(size_t size, size_t alignment) {
    if (size > kBlockSize) return nullptr;
    while (true) {
        if (m_Block < m_Blocks.size()) {
            const size_t start = (m_Used + alignment - 1) & ~(alignment - 1);
            if (start + size <= kBlockSize) {
                m_Used = start + size;
                return m_Blocks[m_Block] + start;
            }
            ++m_Block;
            m_Used = 0;
            continue;
        }
        auto* block = static_cast<uint8_t*>(std::aligned_alloc(64, kBlockSize));
        if (!block) return nullptr;
        m_Blocks.push_back(block);
        m_Block = m_Blocks.size() - 1;
        m_Used = 0;
    }
}

void TreeRendererArena::Reset() {
    for (size_t i = 1; i < m_Blocks.size(); ++i) std::free(m_Blocks[i]);
    if (m_Blocks.size() > 1) m_Blocks.resize(1);
    m_Block = 0;
    m_Used = 0;
}

bool HasDrawableTreePrototypes(const TreeDatabase& database) {
    for (const TreeDatabase::Prototype& prototype : database.GetPrototypes())
        if (!prototype.materials.empty()) return true;
    return false;
}

// --- Life

TreeRenderer::TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int lightmapIndex)
    : m_TerrainPosition(terrainPosition), m_LightmapIndex(lightmapIndex), m_ColorSpace(Texture::GetActiveColorSpace()) {
    if (!HasDrawableTreePrototypes(database)) return;
    m_Database = &database;
    if (TerrainData* owner = database.GetOwner()) m_TerrainSize = owner->GetHeightmap().GetSize();
    m_ImposterMadeWithRenderTextures = RenderTexture::IsEnabled();
    m_Imposter = std::make_unique<ImposterRenderTexture>(database);
    Shader* shader = FindTerrainShader(kBillboardTreeShaderName);
    if (!shader) {
        ErrorString(kTerrainShadersMissingError);
        shader = FindTerrainShader("Diffuse");
    }
    if (shader) {
        m_BillboardMaterial = Material::CreateMaterial(shader, kRuntimeHideFlags);
        if (m_BillboardMaterial->HasProperty(IDs().mainTex))
            m_BillboardMaterial->SetTexture(IDs().mainTex, m_Imposter->GetCurrentTexture());
    }
    if (!database.GetInstances().empty() && !database.GetTreePrototypes().empty()) {
        BuildPartition();
        for (int i = 0; i < int(database.GetInstances().size()); ++i) CreateRenderersForTree(i);
    }
}

TreeRenderer::~TreeRenderer() {
    DestroyAllBillboardMeshes(m_Partition.get());
    for (Mesh* mesh : m_IndividualMeshes) DestroySingleObject(mesh);
    m_IndividualMeshes.clear();
    if (m_BillboardMaterial) DestroySingleObject(m_BillboardMaterial);
    DestroyRenderers();
    m_Imposter.reset();
    m_Partition.reset();
}

void TreeRenderer::DestroyAllBillboardMeshes(TreePartitionNode* node) {
    if (!node) return;
    node->DestroyBillboardMeshes();
    node->billboardState = TreePartitionNode::kBillboardNone;
    DestroyAllBillboardMeshes(node->m_Front.get());
    DestroyAllBillboardMeshes(node->m_Back.get());
}

void TreeRenderer::BuildPartition() {
    m_BuiltIndividualBillboards.clear();
    m_Partition.reset();
    if (m_Database && !m_Database->GetInstances().empty())
        m_Partition = TreePartitionNode::Build(*m_Database, m_TerrainPosition, m_TerrainSize, kTreesPerLeaf);
    m_BillboardLeaves.clear();
}

void TreeRenderer::DestroyRenderers() {
    for (TreeMeshIntermediateRenderer* renderer : m_Renderers) delete renderer;
    m_Renderers.clear();
    m_RendererBounds.clear();
    m_Arena.Reset();
}

void TreeRenderer::CreateRenderersForTree(int index) {
    m_TreeRanges.push_back(TreeRange());
    const TreeInstance& tree = m_Database->GetInstances()[size_t(index)];
    std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetPrototypes();
    if (tree.index < 0 || size_t(tree.index) >= prototypes.size()) return;
    const TreeDatabase::Prototype& prototype = prototypes[size_t(tree.index)];
    Mesh* mesh = prototype.mesh.Get();
    if (!mesh) return;
    const Vector3f p = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
    Matrix4x4f matrix;
    matrix.SetTranslate(p);
    const AABB meshBounds = mesh->GetBounds();
    const Vector3f c = meshBounds.center, e = meshBounds.extent;
    const AABB local(Vector3f(c.x, c.y + e.y * (tree.heightScale - 1), c.z),
                     Vector3f(e.x * tree.widthScale, e.y * tree.heightScale, e.z * tree.widthScale));
    const int n = std::min(int(prototype.materials.size()), mesh->GetSubMeshCount());
    m_TreeRanges.back() = TreeRange{int(m_Renderers.size()), n};
    for (int k = 0; k < n; ++k) {
        void* storage = m_Arena.Allocate(sizeof(TreeMeshIntermediateRenderer), alignof(TreeMeshIntermediateRenderer));
        if (!storage) throw std::bad_alloc();
        auto* renderer = new (storage) TreeMeshIntermediateRenderer();
        renderer->Initialize(matrix, mesh, local, prototype.materials[size_t(k)], 0, false, false, k);
        m_Renderers.push_back(renderer);
        m_RendererBounds.push_back(AABB(local.center + p, local.extent));
    }
}

void TreeRenderer::InjectTree() {
    if (!m_Database || m_Database->GetInstances().empty()) return;
    if (!m_Partition || !m_Partition->InsertTree(m_TerrainPosition, m_TerrainSize, kTreesPerLeaf)) {
        DestroyAllBillboardMeshes(m_Partition.get());
        BuildPartition();
    }
    CreateRenderersForTree(int(m_Database->GetInstances().size()) - 1);
}

void TreeRenderer::RemoveTrees(const Vector3f&, float) { ReloadTrees(); }

void TreeRenderer::ReloadTrees() {
    if (!m_Database) return;
    DestroyAllBillboardMeshes(m_Partition.get());
    BuildPartition();
    DestroyRenderers();
    m_TreeRanges.clear();
    m_FullTrees.clear();
    for (int i = 0; i < int(m_Database->GetInstances().size()); ++i) CreateRenderersForTree(i);
}

// --- The frame

void TreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, int, int layer, float billboardDistance,
                          float treeDistance, float crossFadeLength) {
    if (!m_Partition || !m_Database) return;
    if (m_ImposterMadeWithRenderTextures != RenderTexture::IsEnabled()) {
        m_ImposterMadeWithRenderTextures = RenderTexture::IsEnabled();
        DestroyAllBillboardMeshes(m_Partition.get());
        m_BillboardLeaves.clear();
        m_Imposter = std::make_unique<ImposterRenderTexture>(*m_Database);
        m_BuiltIndividualBillboards.clear();
        if (m_BillboardMaterial) m_BillboardMaterial->SetTexture(IDs().mainTex, m_Imposter->GetCurrentTexture());
    }
    const bool imposter = m_Imposter && m_Imposter->IsValid();
    float crossFade = 0;
    if (imposter) {
        billboardDistance = std::min(billboardDistance, treeDistance);
        crossFade = crossFadeLength < 0 ? 0.0f : std::min(crossFadeLength, treeDistance - billboardDistance);
    } else {
        treeDistance = billboardDistance;
    }
    m_TreeDistanceSqr = treeDistance * treeDistance;
    m_CrossFadeLength = crossFade;
    m_FullTreeDistance = billboardDistance + crossFade;
    m_FullTreeDistanceSqr = m_FullTreeDistance * m_FullTreeDistance;

    Transform& cameraTransform = camera.GetGameObject().GetTransform();
    const Vector3f cameraPosition = cameraTransform.GetPosition();
    const Vector3f cameraForward = cameraTransform.TransformDirection(Vector3f(0, 0, 1));
    Plane planes[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);

    const int colorSpace = Texture::GetActiveColorSpace();
    if (colorSpace != m_ColorSpace) {
        m_ColorSpace = colorSpace;
        DestroyAllBillboardMeshes(m_Partition.get());
    }
    const std::vector<TreePartitionNode*> previous = m_BillboardLeaves;
    for (TreePartitionNode* leaf : previous)
        if (leaf->billboardState == TreePartitionNode::kBillboardDrawn)
            leaf->billboardState = TreePartitionNode::kBillboardPending;
    m_BillboardLeaves.clear();
    m_FullTrees.clear();
    m_IndividualBillboards.clear();
    CullNode(*m_Partition, planes, m_IndividualBillboards, cameraPosition);
    for (TreePartitionNode* leaf : previous)
        if (leaf->billboardState == TreePartitionNode::kBillboardPending) {
            leaf->DestroyBillboardMeshes();
            leaf->billboardState = TreePartitionNode::kBillboardNone;
        }
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    std::stable_sort(m_IndividualBillboards.begin(), m_IndividualBillboards.end(), [&](int a, int b) {
        return instances[size_t(a)].temporaryDistance > instances[size_t(b)].temporaryDistance;
    });

    SetupLights(lights);
    if (RenderSettings* settings = GetRenderSettings()) settings->SetupAmbient();
    if (imposter && m_Imposter->UpdateImposters(camera) && m_BillboardMaterial &&
        m_BillboardMaterial->HasProperty(IDs().mainTex))
        m_BillboardMaterial->SetTexture(IDs().mainTex, m_Imposter->GetCurrentTexture());
    UpdateBillboardProperties(camera);
    for (TreePartitionNode* leaf : m_BillboardLeaves)
        for (Mesh* mesh : leaf->billboardMeshes) DrawBillboardMesh(camera, mesh, layer);
    if (imposter && !m_IndividualBillboards.empty()) {
        const size_t count = m_IndividualBillboards.size();
        const size_t meshes = (count + kMaxTreesPerBillboardMesh - 1) / kMaxTreesPerBillboardMesh;
        while (m_IndividualMeshes.size() < meshes) {
            Mesh* mesh = CreateMeshObject(kAfterLoadCreatedFromCode, kMemTerrain);
            mesh->SetHideFlags(kBillboardMeshHideFlags);
            mesh->MarkDynamic();
            m_IndividualMeshes.push_back(mesh);
        }
        // The same trees in the same order give the same vertices: a steady
        // view keeps its meshes and uploads nothing.
        const bool same = m_IndividualBillboards == m_BuiltIndividualBillboards &&
                          m_BuiltIndividualColorSpace == m_ColorSpace;
        for (size_t m = 0; m < meshes; ++m) {
            const size_t first = m * kMaxTreesPerBillboardMesh;
            const size_t n = std::min(count - first, size_t(kMaxTreesPerBillboardMesh));
            if (!same) GenerateBillboardMesh(*m_IndividualMeshes[m], m_IndividualBillboards.data() + first, n, true);
            DrawBillboardMesh(camera, m_IndividualMeshes[m], layer);
        }
        m_BuiltIndividualBillboards = m_IndividualBillboards;
        m_BuiltIndividualColorSpace = m_ColorSpace;
    }
    UpdateFullTrees(camera, layer, cameraForward);
}

void TreeRenderer::DrawBillboardMesh(Camera& camera, Mesh* mesh, int layer) {
    if (!mesh || !m_BillboardMaterial) return;
    Matrix4x4f identity;
    identity.SetIdentity();
    CreateMeshIntermediateRenderer(identity, mesh, mesh->GetBounds(), PPtr<Material>(m_BillboardMaterial), layer, true,
                                   true, 0, &camera.GetIntermediateRenderers(), &m_BillboardProperties);
}

void TreeRenderer::SetupLights(const std::vector<Light*>& lights) {
    const TreePropertyIDs& ids = IDs();
    const int used = std::min(int(lights.size()), 4);
    for (int j = 0; j < used; ++j) {
        const Light& light = *lights[size_t(j)];
        const Vector3f forward = RotateVectorByQuat(light.GetGameObject().GetTransform().GetRotation(),
                                                    Vector3f(0, 0, 1));
        const float direction[4] = {-forward.x, -forward.y, -forward.z, 0};
        SetGlobalVector(ids.lightDirections[j], direction);
        const ColorRGBAf& colour = light.GetFinalColor();
        const float value[4] = {colour.r, colour.g, colour.b, colour.a};
        SetGlobalVector(ids.lightColors[j], value);
    }
    const float zero[4] = {0, 0, 0, 0};
    for (int j = used; j < 4; ++j) SetGlobalVector(ids.lightColors[j], zero);
}

void TreeRenderer::UpdateFullTrees(Camera&, int layer, const Vector3f& cameraForward) {
    const TreePropertyIDs& ids = IDs();
    const float t = GetWindTime();
    float squash = 1;
    if (m_Imposter && m_Imposter->IsValid()) {
        float first = 0;
        m_Imposter->GetBillboardAngleFactors(first, squash);
    }
    std::vector<TreeInstance>& instances = m_Database->GetInstances();
    std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetPrototypes();
    std::erase_if(m_FullTrees,
                  [&](int index) { return !(instances[size_t(index)].temporaryDistance < m_FullTreeDistanceSqr); });
    const WindZoneList& zones = GetWindZones();
    constexpr float kDegrees = 3.14159265358979f / 180.0f;
    for (int index : m_FullTrees) {
        if (size_t(index) >= m_TreeRanges.size()) continue;
        const TreeRange range = m_TreeRanges[size_t(index)];
        if (range.first == -1 || range.count <= 0) continue;
        const TreeInstance& tree = instances[size_t(index)];
        const TreeDatabase::Prototype& prototype = prototypes[size_t(tree.index)];
        Mesh* mesh = prototype.mesh.Get();
        if (!mesh) continue;
        float f = 1;
        if (std::fabs(m_CrossFadeLength) >= 0.000001f) {
            const float s = std::clamp((m_FullTreeDistance - std::sqrt(tree.temporaryDistance)) / m_CrossFadeLength,
                                       0.0f, 1.0f);
            f = 3 * s * s - 2 * s * s * s;
        }
        const Vector3f p = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
        const Vector3f e = prototype.bounds.extent;
        const Vector4f wind = ComputeTotalWindForce(
            zones, AABB(p, Vector3f(tree.widthScale * e.x, tree.heightScale * e.y, tree.widthScale * e.z)));
        const float G = std::sqrt(wind.x * wind.x + wind.z * wind.z);
        const float sx = PerlinNoise2D(p.x * 0.22f - t * 4.7f, p.x * 9.005f);
        const float sz = PerlinNoise2D(p.z * 0.22f - t * 4.3f, p.z * 9.005f);
        const float A = f * prototype.bendFactor * kDegrees * wind.w;
        const Quaternionf sway = EulerToQuaternion(
            Vector3f(A * (sx + 0.69f) / 1.483f * 0.7f, 0, A * (sz + 0.69f) / 1.483f * 0.5f));
        Quaternionf bend(0, 0, 0, 1);
        if (G > 0.00001f) {
            const float angle = f * prototype.bendFactor * 7 * kDegrees * G;
            const Vector3f axis(wind.z / G, 0, -wind.x / G);
            const float half = angle * 0.5f, sine = std::sin(half);
            bend = Quaternionf(axis.x * sine, axis.y * sine, axis.z * sine, std::cos(half));
        }
        Matrix4x4f bendMatrix;
        QuaternionToMatrix4x4(bend * sway, bendMatrix);
        const ColorRGBA32 colour = Unpack(tree.color.rgba), lightmap = Unpack(tree.lightmapColor.rgba);
        const float tint[4] = {float((colour.r * (lightmap.r + 1)) >> 8) / 255.0f,
                               float((colour.g * (lightmap.g + 1)) >> 8) / 255.0f,
                               float((colour.b * (lightmap.b + 1)) >> 8) / 255.0f,
                               float((colour.a * (lightmap.a + 1)) >> 8) / 255.0f};
        const int n = std::min({range.count, int(prototype.materials.size()), mesh->GetSubMeshCount()});
        const float scale[4] = {tree.widthScale, tree.heightScale, tree.widthScale, 1};
        const float squashNormal[4] = {cameraForward.x, cameraForward.y, cameraForward.z,
                                       prototype.treeWidth * tree.widthScale * 0.5f * squash};
        const float windVector[4] = {wind.x, wind.y, wind.z, wind.w};
        for (int k = 0; k < n; ++k) {
            const ColorRGBAf& materialColor = prototype.materialColors[size_t(k)];
            const float colourValue[4] = {tint[0] * materialColor.r, tint[1] * materialColor.g,
                                          tint[2] * materialColor.b, tint[3] * materialColor.a};
            m_Scratch.Clear();
            m_Scratch.AddPropertyMatrix(ids.bendTree, bendMatrix.GetPtr());
            m_Scratch.AddPropertyVector(ids.color, colourValue);
            m_Scratch.AddPropertyFloat(ids.cutoff, 0.5f / prototype.halfOverCutoff[size_t(k)]);
            m_Scratch.AddPropertyVector(ids.scale, scale);
            m_Scratch.AddPropertyVector(ids.squashPlaneNormal, squashNormal);
            m_Scratch.AddPropertyFloat(ids.squashAmount, f + (1 - f) * 0.04f);
            m_Scratch.AddPropertyVector(ids.wind, windVector);
            TreeMeshIntermediateRenderer& renderer = *m_Renderers[size_t(range.first + k)];
            renderer.SetLayer(layer);
            renderer.SetCastShadows(f >= 1);
            renderer.SetReceiveShadows(f >= 1);
            renderer.SetLightmapIndexInt(m_LightmapIndex != -1 ? 254 : -1);
            renderer.SetPropertyBlock(m_Scratch);
        }
    }
}

void TreeRenderer::CollectTreeRenderers(DynamicArray<BaseRenderer*>& renderers, DynamicArray<AABB>& bounds) const {
    for (int index : m_FullTrees) {
        if (size_t(index) >= m_TreeRanges.size()) continue;
        const TreeRange range = m_TreeRanges[size_t(index)];
        if (range.first == -1 || range.count <= 0) continue;
        for (int k = 0; k < range.count; ++k) {
            renderers.push_back(m_Renderers[size_t(range.first + k)]);
            bounds.push_back(m_RendererBounds[size_t(range.first + k)]);
        }
    }
}

// --- The partition walk and the billboards

void TreeRenderer::CullNode(TreePartitionNode& node, const Plane* planes, std::vector<int>& individualBillboards,
                            const Vector3f& c) {
    const float D = HorizontalDistanceSqr(c, node.bounds);
    if (D > m_TreeDistanceSqr) return;
    if (!node.IsLeaf()) {
        if (Dot(node.splitNormal, c) + node.splitDistance > 0) {
            CullNode(*node.m_Back, planes, individualBillboards, c);
            CullNode(*node.m_Front, planes, individualBillboards, c);
        } else {
            CullNode(*node.m_Front, planes, individualBillboards, c);
            CullNode(*node.m_Back, planes, individualBillboards, c);
        }
        return;
    }
    std::vector<TreeInstance>& instances = m_Database->GetInstances();
    if (D <= m_FullTreeDistanceSqr) {
        for (int index : node.trees) {
            TreeInstance& tree = instances[size_t(index)];
            const Vector3f p = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
            const float t = (p.x - c.x) * (p.x - c.x) + (p.z - c.z) * (p.z - c.z);
            tree.temporaryDistance = t;
            if (!(t < m_TreeDistanceSqr)) continue;
            if (t >= m_FullTreeDistanceSqr &&
                IntersectAABBFrustum(TreeWorldBounds(*m_Database, tree, m_TerrainPosition, m_TerrainSize), planes))
                individualBillboards.push_back(index);
            else
                m_FullTrees.push_back(index);
        }
        return;
    }
    if (!IntersectAABBFrustum(node.bounds, planes)) return;
    const Vector3f lo = node.bounds.GetMin(), hi = node.bounds.GetMax();
    const int column = c.x > hi.x ? 2 : (c.x > lo.x ? 1 : 0);
    const int row = c.z > hi.z ? 0 : (c.z > lo.z ? 3 : 6);
    node.sortCell = column + row;
    EnsureLeafBillboardMesh(node);
    if (node.sortCell != node.lastSortCell) {
        node.lastSortCell = node.sortCell;
        SortLeaf(node, node.sortCell);
    }
}

void TreeRenderer::SortLeaf(TreePartitionNode& leaf, int cell) {
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    const float dx = kCellDirections[cell][0], dz = kCellDirections[cell][1];
    std::vector<std::pair<float, int>> pairs;
    for (size_t m = 0; m < leaf.billboardMeshes.size(); ++m) {
        const size_t first = m * kMaxTreesPerBillboardMesh;
        const size_t n = std::min(leaf.trees.size() - first, size_t(kMaxTreesPerBillboardMesh));
        pairs.resize(n);
        for (size_t q = 0; q < n; ++q) {
            const Vector3f& position = instances[size_t(leaf.trees[first + q])].position;
            pairs[q] = {dx * position.x + dz * position.z, int(q)};
        }
        if (cell != 4)
            std::stable_sort(pairs.begin(), pairs.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        m_Indices.resize(n * 6);
        for (size_t i = 0; i < n; ++i) WriteQuadIndices(m_Indices.data() + i * 6, size_t(pairs[i].second));
        Mesh& mesh = *leaf.billboardMeshes[m];
        mesh.SetIndices(m_Indices.data(), uint32_t(m_Indices.size()), 0, kPrimitiveTriangles,
                        Mesh::k16BitIndices | Mesh::kDontSupportSubMeshVertexRanges | Mesh::kDontRecalculateBounds);
    }
}

void TreeRenderer::EnsureLeafBillboardMesh(TreePartitionNode& leaf) {
    if (leaf.billboardState == TreePartitionNode::kBillboardNone) {
        leaf.DestroyBillboardMeshes();
        const size_t count = leaf.trees.size();
        for (size_t first = 0; first < count; first += kMaxTreesPerBillboardMesh) {
            Mesh* mesh = CreateMeshObject(kAfterLoadCreatedFromCode, kMemTerrain);
            mesh->SetHideFlags(kBillboardMeshHideFlags);
            mesh->SetName("tree billboard");
            GenerateBillboardMesh(*mesh, leaf.trees.data() + first,
                                  std::min(count - first, size_t(kMaxTreesPerBillboardMesh)), false);
            leaf.billboardMeshes.push_back(mesh);
        }
        leaf.lastSortCell = -1;
    }
    leaf.billboardState = TreePartitionNode::kBillboardDrawn;
    m_BillboardLeaves.push_back(&leaf);
}

void TreeRenderer::GenerateBillboardMesh(Mesh& mesh, const int* trees, size_t count, bool buildIndices) {
    count = std::min(count, size_t(kMaxTreesPerBillboardMesh));
    mesh.ResizeVertices(uint32_t(count * 4), kBillboardChannels);
    const VertexData& data = mesh.GetVertexData();
    uint32_t sp = 0, sc = 0, s0 = 0, s1 = 0;
    uint8_t* positions = data.GetChannelBegin<uint8_t>(kVertexChannelPosition, sp);
    uint8_t* colours = data.GetChannelBegin<uint8_t>(kVertexChannelColor, sc);
    uint8_t* uv0 = data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord0, s0);
    uint8_t* uv1 = data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord1, s1);
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetPrototypes();
    static const std::vector<Rectf> kNoCells;
    const std::vector<Rectf>& cells = m_Imposter ? m_Imposter->GetCells() : kNoCells;
    const bool linear = Texture::GetActiveColorSpace() == 1;
    AABB bounds;
    for (size_t k = 0; k < count; ++k) {
        const TreeInstance& tree = instances[size_t(trees[k])];
        const TreeDatabase::Prototype& prototype = prototypes[size_t(tree.index)];
        const Vector3f p = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
        const float ws = tree.widthScale, hs = tree.heightScale;
        const float h = prototype.treeHeight, v = prototype.treeVisibleHeight, w = prototype.treeWidth;
        const float m = std::max(h, w), pad = (m - h) / 2;
        const Rectf cell = size_t(tree.index) < cells.size() ? cells[size_t(tree.index)] : Rectf();
        const float u0 = cell.x, cw = cell.width;
        const ColorRGBA32 colour = Unpack(tree.color.rgba), lightmap = Unpack(tree.lightmapColor.rgba);
        float rgba[4] = {colour.r / 255.0f * (lightmap.r / 255.0f), colour.g / 255.0f * (lightmap.g / 255.0f),
                         colour.b / 255.0f * (lightmap.b / 255.0f), colour.a / 255.0f * (lightmap.a / 255.0f)};
        if (linear)
            for (int i = 0; i < 3; ++i) rgba[i] = SrgbToLinear(rgba[i]);
        const ColorRGBA32 packed = ColorRGBA32::FromColorRGBA(rgba[0], rgba[1], rgba[2], rgba[3]);
        const float bottom = hs * (v - h - pad), top = hs * (v + pad);
        const float halfWidth = 0.5f * w * ws, halfSize = 0.5f * ws * m;
        const Vector2f corner0[4] = {{u0, -halfSize}, {u0 + cw, -halfSize}, {u0, halfSize}, {u0 + cw, halfSize}};
        const Vector2f corner1[4] = {{-halfWidth, bottom}, {halfWidth, bottom}, {-halfWidth, top}, {halfWidth, top}};
        for (int j = 0; j < 4; ++j) {
            const size_t o = k * 4 + size_t(j);
            std::memcpy(positions + o * sp, &p, sizeof p);
            std::memcpy(colours + o * sc, &packed, sizeof packed);
            std::memcpy(uv0 + o * s0, &corner0[j], sizeof(Vector2f));
            std::memcpy(uv1 + o * s1, &corner1[j], sizeof(Vector2f));
        }
        const AABB box(Vector3f(p.x, p.y + hs * (v - h / 2), p.z), Vector3f(w * ws / 2, h * hs / 2, w * ws / 2));
        if (k == 0) {
            bounds = box;
        } else {
            bounds.Encapsulate(box.GetMin());
            bounds.Encapsulate(box.GetMax());
        }
    }
    mesh.SetBounds(bounds);
    mesh.SetChannelsDirty(kBillboardChannels, false);
    if (!buildIndices) return;
    m_Indices.resize(count * 6);
    for (size_t k = 0; k < count; ++k) WriteQuadIndices(m_Indices.data() + k * 6, k);
    mesh.SetIndices(m_Indices.data(), uint32_t(m_Indices.size()), 0, kPrimitiveTriangles,
                    Mesh::k16BitIndices | Mesh::kDontSupportSubMeshVertexRanges | Mesh::kDontRecalculateBounds);
}

void TreeRenderer::UpdateBillboardProperties(Camera& camera) {
    if (!m_Imposter || !m_Imposter->IsValid()) return;
    const TreePropertyIDs& ids = IDs();
    const Matrix4x4f& matrix = m_Imposter->GetCameraMatrix();
    float first = 0, second = 0;
    m_Imposter->GetBillboardAngleFactors(first, second);
    const Vector3f position = camera.GetGameObject().GetTransform().GetPosition();
    const float right[4] = {matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0), 0};
    const float up[4] = {matrix.Get(0, 1), matrix.Get(1, 1), matrix.Get(2, 1), second};
    const float front[4] = {matrix.Get(0, 2), matrix.Get(1, 2), matrix.Get(2, 2), 0};
    const float cameraPos[4] = {position.x, position.y, position.z, first};
    const float distances[4] = {m_TreeDistanceSqr, 0, 0, 0};
    m_BillboardProperties.Clear();
    m_BillboardProperties.AddPropertyVector(ids.cameraRight, right);
    m_BillboardProperties.AddPropertyVector(ids.cameraUp, up);
    m_BillboardProperties.AddPropertyVector(ids.cameraFront, front);
    m_BillboardProperties.AddPropertyVector(ids.cameraPos, cameraPos);
    m_BillboardProperties.AddPropertyVector(ids.distances, distances);
}
