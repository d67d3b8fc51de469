// Trees on terrains: the tree database's checks and changes, the prototype
// records, the partition and its billboard meshes, the imposter atlas and
// the per-frame work of the tree renderer.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/MeshObject.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/Terrain/Trees/TreeRenderer.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::FillHeightmap;

std::vector<std::string> Messages(const DeviceLogCapture& log) {
    std::vector<std::string> out;
    for (const DeviceLogCapture::Entry& entry : log.GetEntries()) out.push_back(entry.message);
    return out;
}
using terraintest::Recorder;

std::string TreeShader(const char* name, const char* tail = "") {
    return std::string("Shader \"") + name +
           "\" { Properties { _MainTex (\"B\", 2D) = \"white\" {} _Color (\"C\", Color) = (1,1,1,1) "
           "_Cutoff (\"A\", Float) = 0.25 } SubShader { Pass { SetTexture [_MainTex] { combine texture } } } " +
           tail + "}";
}

template <class T>
std::vector<T> TreeChannelOf(const Mesh& mesh, int channel) {
    uint32_t stride = 0;
    const uint8_t* begin = mesh.GetVertexData().GetChannelBegin<uint8_t>(channel, stride);
    std::vector<T> out(mesh.GetVertexCount());
    for (size_t i = 0; begin && i < out.size(); ++i) std::memcpy(&out[i], begin + i * stride, sizeof(T));
    return out;
}

std::vector<uint32_t> Indices(const Mesh& mesh) {
    std::vector<uint32_t> out;
    mesh.GetAllTriangles(out);
    return out;
}

// Six indices a quad: 4q, 4q + 1, 4q + 2, 4q + 2, 4q + 1, 4q + 3.
std::vector<uint32_t> Quads(const std::vector<uint32_t>& order) {
    std::vector<uint32_t> out;
    for (uint32_t q : order) out.insert(out.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 2, 4 * q + 1, 4 * q + 3});
    return out;
}

class TreeRendererTest : public terraintest::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 640.f, 480.f));
        terraintest::ProvideShader("Diffuse", TreeShader("Diffuse"));
        terraintest::ProvideShader(kBillboardTreeShaderName, TreeShader(kBillboardTreeShaderName));
        terraintest::ProvideShader("Test/TreeBillboard", TreeShader("Test/TreeBillboard"));
        m_TreeShader = terraintest::ProvideShader(
            "Test/Tree", TreeShader("Test/Tree", "Dependency \"BillboardShader\" = \"Test/TreeBillboard\" "));
        m_PlainShader = terraintest::ProvideShader("Test/PlainTree", TreeShader("Test/PlainTree"));
        m_Caps = GetGraphicsCaps();
        GetGraphicsCaps().supportsRenderTextures = true;
    }
    void TearDown() override {
        m_Renderers.clear();
        GetGraphicsCaps() = m_Caps;
        GetRenderManager().SetCurrentCamera(nullptr);
        for (Object* object : m_Owned) DestroySingleObject(object);
        DrawingFixture::TearDown();
    }
    // A terrain 32 x 32 x 10 rising along x.
    TerrainData* Data() {
        TerrainData* data = MakeData();
        FillHeightmap(data->GetHeightmap(), 1, Vector3f(1, 10, 1), [](int x, int) { return x * 500; });
        return data;
    }
    // A tree prefab whose mesh spans min..max; its material's shader has a
    // billboard shader unless `plain`.
    Orvan::GameObject* Prefab(Vector3f min = Vector3f(-1, 0, -1), Vector3f max = Vector3f(1, 4, 1), bool plain = false) {
        Orvan::GameObject* go = Make("Oak", {"MeshFilter", "MeshRenderer"}, Vector3f(0, 0, 0));
        Mesh* mesh = CreateMeshObject(kAfterLoadCreatedFromCode, kMemGeometry);
        m_Owned.push_back(mesh);
        const std::vector<Vector3f> corners = {min, Vector3f(max.x, min.y, min.z), max};
        mesh->SetVertices(corners.data(), 3);
        const std::vector<Vector2f> uvs(3, Vector2f(0, 0));
        mesh->SetUv(0, uvs.data(), 3);
        const uint32_t triangle[3] = {0, 1, 2};
        mesh->SetTrianglesFromScript(triangle, 3, 0, kPrimitiveTriangles);
        mesh->RecalculateBounds();
        Get<MeshFilter>(go)->SetSharedMesh(PPtr<Mesh>(mesh));
        Material* material = Material::CreateMaterial(plain ? m_PlainShader : m_TreeShader, 0);
        material->SetColor(GetShaderPropertyID("_Color"), ColorRGBAf(0.5f, 1, 1, 1));
        m_Owned.push_back(material);
        auto* renderer = Get<MeshRenderer>(go);
        renderer->SetMaterialCount(1);
        renderer->SetMaterialAt(PPtr<Material>(material), 0);
        return go;
    }
    static TreeInstance Tree(float x, float z, int index = 0) {
        TreeInstance tree;
        tree.position = Vector3f(x, 0, z);
        tree.widthScale = tree.heightScale = 1;
        tree.color.rgba = tree.lightmapColor.rgba = 0xFFFFFFFFu;
        tree.index = index;
        return tree;
    }
    TerrainData* Forest(const std::vector<TreeInstance>& trees, Orvan::GameObject* prefab = nullptr) {
        TerrainData* data = Data();
        TreeDatabase& database = data->GetTreeDatabase();
        TreePrototype prototype;
        prototype.prefab = PPtr<Orvan::GameObject>(prefab ? prefab : Prefab());
        database.m_TreePrototypes = {prototype};
        database.m_TreeInstances = trees;
        database.RefreshPrototypes();
        return data;
    }
    TreeRenderer& Renderer(TerrainData* data, int lightmapIndex = -1) {
        m_Renderers.push_back(std::make_unique<TreeRenderer>(data->GetTreeDatabase(), Vector3f(0, 0, 0), lightmapIndex));
        return *m_Renderers.back();
    }
    Camera* Eye(Vector3f position, Vector3f degrees = Vector3f(0, 0, 0)) {
        Orvan::GameObject* go = Make("Eye", {"Camera"}, position);
        go->GetTransform().SetLocalEulerAngles(degrees);
        auto* camera = Get<Camera>(go);
        GetRenderManager().SetCurrentCamera(camera);
        return camera;
    }
    static const float* Property(const TreeMeshIntermediateRenderer& renderer, const char* name, int rows = 1,
                                 int cols = 4) {
        return renderer.GetPropertyBlock().FindProperty(GetShaderPropertyID(name), rows, cols);
    }

    Shader* m_TreeShader = nullptr;
    Shader* m_PlainShader = nullptr;
    GraphicsCaps m_Caps;
    std::vector<Object*> m_Owned;
    std::vector<std::unique_ptr<TreeRenderer>> m_Renderers;
};

// --- The database

TEST_F(TreeRendererTest, ValidationClampsPositionsAndReportsEachInvalidIndexOnce) {
    TerrainData* data = Forest({});
    TreeDatabase& database = data->GetTreeDatabase();
    TreeInstance outside = Tree(1.2f, 0.5f);
    outside.position.y = -0.1f;
    database.m_TreeInstances = {Tree(0.1f, 0.1f, 1), outside, Tree(0.2f, 0.2f, 1), Tree(0.3f, 0.3f, -2)};
    DeviceLogCapture log;
    database.ValidateTrees();
    ASSERT_EQ(database.m_TreeInstances.size(), 1u);
    EXPECT_EQ(database.m_TreeInstances[0].position, Vector3f(1, 0, 0.5f));
    EXPECT_EQ(Messages(log), (std::vector<std::string>{"Tree removed: invalid prototype index -2",
                                                        "Tree removed: invalid prototype index 1"}));
}

TEST_F(TreeRendererTest, AddingPlacesTheTreeOnTheSurfaceAndABadIndexNotifiesNobody) {
    TerrainData* data = Forest({});
    Orvan::GameObject* user = Make("User", {}, Vector3f(0, 0, 0));
    AddListener(user);
    data->AddUser(user);
    TreeDatabase& database = data->GetTreeDatabase();
    TreeInstance tree = Tree(0.25f, 0.5f);
    tree.position.y = 0.9f;
    EXPECT_TRUE(database.AddTree(tree));
    const Heightmap& heightmap = data->GetHeightmap();
    EXPECT_FLOAT_EQ(database.m_TreeInstances[0].position.y,
                    heightmap.GetInterpolatedHeight(0.25f, 0.5f) / heightmap.GetSize().y);
    EXPECT_EQ(terraintest::Heard().size(), 1u);

    DeviceLogCapture log;
    EXPECT_FALSE(database.AddTree(Tree(0.5f, 0.5f, 1)));
    EXPECT_EQ(Messages(log), std::vector<std::string>{"Cannot add tree instance: invalid prototype index 1"});
    EXPECT_EQ(database.m_TreeInstances.size(), 1u);
    EXPECT_EQ(terraintest::Heard().size(), 1u);
}

TEST_F(TreeRendererTest, RemovingTakesEveryPrototypeWithinTheRadiusAndANoOpIsSilent) {
    TerrainData* data = Forest({});
    TreeDatabase& database = data->GetTreeDatabase();
    database.m_TreePrototypes.push_back(database.m_TreePrototypes[0]);
    database.m_TreeInstances = {Tree(0.5f, 0.5f, 0), Tree(0.5f, 0.75f, 1), Tree(0.5f, 0.8f, 1)};
    Orvan::GameObject* user = Make("User", {}, Vector3f(0, 0, 0));
    AddListener(user);
    data->AddUser(user);
    EXPECT_EQ(database.RemoveTrees(0.5f, 0.5f, 0.25f, -1), 2);  // the second exactly at the radius
    ASSERT_EQ(database.m_TreeInstances.size(), 1u);
    EXPECT_FLOAT_EQ(database.m_TreeInstances[0].position.z, 0.8f);
    EXPECT_EQ(terraintest::Heard().size(), 1u);
    EXPECT_EQ(database.RemoveTrees(0.5f, 0.8f, 0.1f, 0), 0);
    EXPECT_EQ(terraintest::Heard().size(), 1u);
}

TEST_F(TreeRendererTest, PrototypeRecordsMeasureTheMeshAndOwnTheirMaterialCopies) {
    TerrainData* data = Forest({}, Prefab(Vector3f(-0.5f, 0, -0.5f), Vector3f(1.5f, 2, 0.5f)));
    TreeDatabase& database = data->GetTreeDatabase();
    TreeDatabase::Prototype& record = database.GetPrototypes()[0];
    EXPECT_FLOAT_EQ(record.treeHeight, 2);
    EXPECT_FLOAT_EQ(record.treeVisibleHeight, 2);
    EXPECT_FLOAT_EQ(record.treeWidth, 2.85f);
    EXPECT_FLOAT_EQ(record.treeAspectRatio, 1.425f);
    EXPECT_FLOAT_EQ(record.materialColors[0].r, 0.5f);
    EXPECT_FLOAT_EQ(record.halfOverCutoff[0], 2);
    EXPECT_EQ(record.billboardMaterials[0].Get()->GetShader()->GetName(), std::string("Test/TreeBillboard"));
    const int first = record.materials[0].GetInstanceID();
    const int firstBillboard = record.billboardMaterials[0].GetInstanceID();
    database.RefreshPrototypes();
    EXPECT_EQ(PPtr<Material>(first).Get(), nullptr);
    EXPECT_EQ(PPtr<Material>(firstBillboard).Get(), nullptr);

    // Without a billboard shader the tree still draws in full.
    Orvan::GameObject* plain = Prefab(Vector3f(-1, 0, -1), Vector3f(1, 4, 1), true);
    database.m_TreePrototypes[0].prefab = PPtr<Orvan::GameObject>(plain);
    DeviceLogCapture log;
    database.RefreshPrototypes();
    EXPECT_EQ(log.Count("The tree Oak must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting "
                        "will not work correctly."),
              1);
    ASSERT_EQ(database.GetPrototypes()[0].materials.size(), 1u);
    EXPECT_EQ(database.GetPrototypes()[0].billboardMaterials[0].Get()->GetShader(), m_PlainShader);
}

// --- The partition and the billboards

TEST_F(TreeRendererTest, ThePartitionSplitsSpreadTreesAcrossTheirCentreAndKeepsOnePointWhole) {
    std::vector<TreeInstance> spread, stacked;
    for (int i = 0; i < 501; ++i) {
        spread.push_back(Tree(0.1f + 0.8f * float(i) / 500, 0.5f));
        stacked.push_back(Tree(0.5f, 0.5f));
    }
    TerrainData* data = Forest(spread);
    TreeDatabase& database = data->GetTreeDatabase();
    auto root = TreePartitionNode::Build(database, Vector3f(0, 0, 0), Vector3f(32, 10, 32), 500);
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_EQ(root->splitNormal, Vector3f(1, 0, 0));
    EXPECT_NEAR(root->splitDistance, -16, 1e-4f);
    EXPECT_EQ(root->m_Front->trees.size() + root->m_Back->trees.size(), 501u);

    database.m_TreeInstances = stacked;
    root = TreePartitionNode::Build(database, Vector3f(0, 0, 0), Vector3f(32, 10, 32), 500);
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(root->trees.size(), 501u);
}

TEST_F(TreeRendererTest, InsertingIntoAFullLeafRebuildsAndKeepsTheOtherTreesRenderers) {
    TerrainData* data = Forest(std::vector<TreeInstance>(1000, Tree(0.5f, 0.5f)));
    TreeDatabase& database = data->GetTreeDatabase();
    TreeRenderer& renderer = Renderer(data);
    renderer.GetPartition()->sortCell = 42;  // a rebuilt partition starts afresh
    const TreeMeshIntermediateRenderer* first = renderer.GetMeshRenderers()[0];
    database.m_TreeInstances.push_back(Tree(0.5f, 0.5f));
    renderer.InjectTree();
    EXPECT_EQ(renderer.GetPartition()->sortCell, 0);
    EXPECT_EQ(renderer.GetPartition()->trees.size(), 1001u);
    EXPECT_EQ(renderer.GetMeshRenderers()[0], first);
    EXPECT_EQ(renderer.GetMeshRenderers().size(), 1001u);
}

TEST_F(TreeRendererTest, BillboardVerticesCarryTheCornersOfTheTreesCell) {
    struct Case {
        float height, visibleHeight, width;
        float bottom, top, halfWidth, halfSize;
    };
    const Case cases[] = {{10, 10, 4, 0, 10, 2, 5}, {4, 4, 12, -4, 8, 6, 6}};
    for (const Case& c : cases) {
        TerrainData* data = Forest({Tree(0.5f, 0.25f)});
        TreeRenderer& renderer = Renderer(data);
        TreeDatabase::Prototype& record = data->GetTreeDatabase().GetPrototypes()[0];
        record.treeHeight = c.height;
        record.treeVisibleHeight = c.visibleHeight;
        record.treeWidth = c.width;
        Mesh* mesh = CreateMeshObject(kAfterLoadCreatedFromCode, kMemGeometry);
        m_Owned.push_back(mesh);
        const int trees[1] = {0};
        renderer.GenerateBillboardMesh(*mesh, trees, 1, true);
        const std::vector<Vector2f> uv0 = TreeChannelOf<Vector2f>(*mesh, kVertexChannelTexCoord0);
        const std::vector<Vector2f> uv1 = TreeChannelOf<Vector2f>(*mesh, kVertexChannelTexCoord1);
        const Rectf cell = renderer.GetImposter()->GetCells()[0];
        ASSERT_EQ(uv1.size(), 4u);
        EXPECT_EQ(uv1[0], Vector2f(-c.halfWidth, c.bottom));
        EXPECT_EQ(uv1[3], Vector2f(c.halfWidth, c.top));
        EXPECT_EQ(uv0[1], Vector2f(cell.x + cell.width, -c.halfSize));
        EXPECT_EQ(uv0[2], Vector2f(cell.x, c.halfSize));
        const Vector3f root = TreeChannelOf<Vector3f>(*mesh, kVertexChannelPosition)[2];
        EXPECT_EQ(root, TreeWorldPosition(data->GetTreeDatabase().m_TreeInstances[0], Vector3f(0, 0, 0),
                                          data->GetHeightmap().GetSize()));
        EXPECT_EQ(Indices(*mesh), Quads({0}));
    }
}

TEST_F(TreeRendererTest, InLinearSpaceBillboardColoursAreConvertedWithAlphaKept) {
    TreeInstance tree = Tree(0.5f, 0.5f);
    tree.color.rgba = 0x80FF8040u;  // r 0x40, g 0x80, b 0xFF, a 0x80
    TerrainData* data = Forest({tree});
    TreeRenderer& renderer = Renderer(data);
    Mesh* mesh = CreateMeshObject(kAfterLoadCreatedFromCode, kMemGeometry);
    m_Owned.push_back(mesh);
    const int trees[1] = {0};
    Texture::SetActiveColorSpaceFunction([] { return 1; });
    renderer.GenerateBillboardMesh(*mesh, trees, 1, false);
    Texture::SetActiveColorSpaceFunction(nullptr);
    const ColorRGBA32 colour = TreeChannelOf<ColorRGBA32>(*mesh, kVertexChannelColor)[0];
    auto linear = [](float x) { return x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f); };
    EXPECT_EQ(colour, ColorRGBA32::FromColorRGBA(linear(0x40 / 255.f), linear(0x80 / 255.f), 1, 0x80 / 255.f));
}

TEST_F(TreeRendererTest, FarLeavesDrawOneSortedMeshAndResortOnlyWhenTheCameraChangesCell) {
    std::vector<TreeInstance> trees;
    for (int i = 0; i < 6; ++i) trees.push_back(Tree(0.6f + 0.05f * float(i), 0.9f - 0.05f * float(i)));
    TerrainData* data = Forest(trees);
    TreeRenderer& renderer = Renderer(data);
    TreePartitionNode& leaf = *renderer.GetPartition();
    ASSERT_TRUE(leaf.IsLeaf());

    Camera* camera = Eye(Vector3f(0, 100, 50), Vector3f(90, 0, 0));
    renderer.Render(*camera, {}, 50, 0, 5, 5000, 0);
    ASSERT_EQ(leaf.billboardMeshes.size(), 1u);
    Mesh& mesh = *leaf.billboardMeshes[0];
    EXPECT_EQ(mesh.GetName(), std::string("tree billboard"));
    EXPECT_EQ(mesh.GetHideFlags(), 4);
    EXPECT_EQ(leaf.lastSortCell, 0);
    // Cell 0 looks along (-1, 0, 1): the trees of largest z - x first.
    EXPECT_EQ(Indices(mesh), Quads({5, 4, 3, 2, 1, 0}));

    camera->GetGameObject().GetTransform().SetPosition(Vector3f(25, 100, 50));
    renderer.Render(*camera, {}, 50, 0, 5, 5000, 0);
    EXPECT_EQ(leaf.lastSortCell, 1);
    // Cell 1 looks along +z: the smallest z first.
    EXPECT_EQ(Indices(mesh), Quads({5, 4, 3, 2, 1, 0}));
    const std::vector<uint16_t> marked = {0, 1, 2, 2, 1, 3};
    mesh.SetIndices(marked.data(), 6, 0, kPrimitiveTriangles, Mesh::k16BitIndices);
    renderer.Render(*camera, {}, 50, 0, 5, 5000, 0);
    EXPECT_EQ(Indices(mesh), Quads({0}));
}

TEST_F(TreeRendererTest, ALeafOfMoreThan16384TreesDrawsSeveralMeshes) {
    TerrainData* data = Forest(std::vector<TreeInstance>(16385, Tree(0.8f, 0.8f)));
    TreeRenderer& renderer = Renderer(data);
    TreePartitionNode& leaf = *renderer.GetPartition();
    Camera* camera = Eye(Vector3f(0, 100, 0), Vector3f(90, 0, 0));
    renderer.Render(*camera, {}, 50, 0, 5, 5000, 0);
    ASSERT_EQ(leaf.billboardMeshes.size(), 2u);
    EXPECT_EQ(leaf.billboardMeshes[0]->GetVertexCount(), 65536u);
    EXPECT_EQ(leaf.billboardMeshes[1]->GetVertexCount(), 4u);
    EXPECT_EQ(leaf.billboardMeshes[1]->GetTotalIndexCount(), 6u);
}

// Trees beyond the full-tree distance in a leaf within it are drawn as
// billboards of their own, also in meshes of at most 16384 trees.
TEST_F(TreeRendererTest, MoreThan16384IndividualBillboardsDrawSeveralMeshes) {
    // All at (25.6, 25.6): the leaf's box starts 4 from the camera, the trees 5.
    TerrainData* data = Forest(std::vector<TreeInstance>(16385, Tree(0.8f, 0.8f)));
    TreeRenderer& renderer = Renderer(data);
    Camera* camera = Eye(Vector3f(20.6f, 100, 25.6f), Vector3f(90, 0, 0));
    renderer.Render(*camera, {}, 50, 0, 4.5f, 5000, 0);
    ASSERT_EQ(renderer.GetIndividualBillboards().size(), 16385u);
    const std::vector<Mesh*>& meshes = renderer.GetIndividualBillboardMeshes();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->GetVertexCount(), 65536u);
    EXPECT_EQ(meshes[1]->GetVertexCount(), 4u);
    EXPECT_EQ(meshes[1]->GetTotalIndexCount(), 6u);
}

// --- The frame

TEST_F(TreeRendererTest, DistancesFollowTheImposter) {
    TerrainData* data = Forest({Tree(0.5f, 0.5f)});
    TreeRenderer& renderer = Renderer(data);
    Camera* camera = Eye(Vector3f(16, 2, 0));
    renderer.Render(*camera, {}, 50, 0, 50, 40, 5);
    EXPECT_FLOAT_EQ(renderer.GetFullTreeDistance(), 40);
    EXPECT_FLOAT_EQ(renderer.GetCrossFadeLength(), 0);

    GetGraphicsCaps().supportsRenderTextures = false;
    TreeRenderer& flat = Renderer(data);
    EXPECT_FALSE(flat.GetImposter()->IsValid());
    flat.Render(*camera, {}, 50, 0, 50, 5000, 5);
    EXPECT_FLOAT_EQ(flat.GetTreeDistanceSqr(), 2500);
    EXPECT_FLOAT_EQ(flat.GetCrossFadeLength(), 0);
    EXPECT_TRUE(flat.GetIndividualBillboards().empty());
}

TEST_F(TreeRendererTest, FullTreesGetTheirTintBendAndLightmapIndex) {
    TreeInstance dark = Tree(0.5f, 0.6f);
    dark.lightmapColor.rgba = 0;
    TerrainData* data = Forest({Tree(0.5f, 0.5f), dark});
    for (int lightmap : {3, -1}) {
        TreeRenderer& renderer = Renderer(data, lightmap);
        Camera* camera = Eye(Vector3f(16, 2, 8));
        renderer.Render(*camera, {}, 50, 0, 50, 5000, -1);
        ASSERT_EQ(renderer.GetFullTrees().size(), 2u);
        const TreeMeshIntermediateRenderer& lit = *renderer.GetMeshRenderers()[0];
        const TreeMeshIntermediateRenderer& unlit = *renderer.GetMeshRenderers()[1];
        EXPECT_EQ(lit.GetLightmapIndexInt(), lightmap == -1 ? -1 : 254);
        EXPECT_FLOAT_EQ(Property(lit, "_SquashAmount", 1, 1)[0], 1);
        EXPECT_TRUE(lit.GetCastShadows());
        const float* colour = Property(lit, "_Color");
        EXPECT_FLOAT_EQ(colour[0], 0.5f);
        EXPECT_FLOAT_EQ(colour[1], 1);
        EXPECT_FLOAT_EQ(Property(unlit, "_Color")[1], 0);
        const float* bend = Property(lit, "_TerrainEngineBendTree", 4, 4);
        for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(bend[i], i % 5 == 0 ? 1 : 0);
        const float* wind = Property(lit, "_Wind");
        EXPECT_EQ(std::vector<float>(wind, wind + 4), std::vector<float>(4, 0));
        DynamicArray<BaseRenderer*> collected;
        DynamicArray<AABB> bounds;
        renderer.CollectTreeRenderers(collected, bounds);
        EXPECT_EQ(collected.size(), 2u);
        EXPECT_EQ(bounds.size(), 2u);
    }
}

TEST_F(TreeRendererTest, AtMostFourLightsAreUsedAndTheRestAreDark) {
    TerrainData* data = Forest({Tree(0.5f, 0.5f)});
    TreeRenderer& renderer = Renderer(data);
    Camera* camera = Eye(Vector3f(16, 2, 8));
    std::vector<Light*> lights;
    for (int i = 0; i < 5; ++i) {
        auto* light = Get<Light>(Make("Sun", {"Light"}, Vector3f(0, 0, 0)));
        light->SetType(1);
        lights.push_back(light);
    }
    Tintwork::PropertySheet* sheet = Tintwork::GetGlobalPropertySheet();
    ASSERT_NE(sheet, nullptr);
    auto colour = [&](int j) {
        const float* value = sheet->GetVectorOrZero(GetShaderPropertyID(("_TerrainTreeLightColors" + std::to_string(j)).c_str()));
        return value[0] + value[1] + value[2];
    };
    renderer.Render(*camera, lights, 50, 0, 50, 5000, 5);
    for (int j = 0; j < 4; ++j) EXPECT_GT(colour(j), 0) << j;
    renderer.Render(*camera, {lights[0]}, 50, 0, 50, 5000, 5);
    EXPECT_GT(colour(0), 0);
    for (int j = 1; j < 4; ++j) EXPECT_EQ(colour(j), 0) << j;
}

// --- The imposter

TEST_F(TreeRendererTest, AtlasWidthsFollowTheCellsSummedWidths) {
    struct Case {
        std::vector<float> aspects;
        int width;
    };
    const Case cases[] = {{{1}, 256}, {{1, 0.5f, 2}, 512}, {std::vector<float>(20, 1), 2048}};
    for (const Case& c : cases) {
        float sum = 0;
        for (float aspect : c.aspects) sum += 256 * std::min(aspect, 1.0f) + 1;
        EXPECT_EQ(ImposterRenderTexture::AtlasWidthFor(sum), c.width);
    }
}

TEST_F(TreeRendererTest, TheImposterCameraAndTexturesAreHiddenAndOrthographic) {
    GetGraphicsCaps().hasRenderTextureMipMaps = true;
    // Width 1.9 x 1 and height 2 x 0.95: aspect ratio 1.
    TerrainData* data = Forest({Tree(0.5f, 0.5f)}, Prefab(Vector3f(-1, 0, -1), Vector3f(1, 1.9f, 1)));
    ImposterRenderTexture imposter(data->GetTreeDatabase());
    ASSERT_TRUE(imposter.IsValid());
    Camera* camera = imposter.GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().GetName(), std::string("Imposter Camera"));
    EXPECT_EQ(camera->GetGameObject().GetHideFlags(), 13);
    EXPECT_EQ(camera->GetClearFlags(), 2u);
    EXPECT_EQ(camera->GetBackgroundColor(), ColorRGBAf(0.2f, 0.2f, 0.2f, 0));
    EXPECT_TRUE(camera->GetOrthographic());
    EXPECT_EQ(camera->GetCullingMask(), 0u);
    EXPECT_FALSE(camera->GetEnabled());
    for (RenderTexture* texture : {imposter.GetTextureA(), imposter.GetTextureB()}) {
        EXPECT_EQ(texture->GetName(), std::string("Tree Imposter Texture"));
        EXPECT_EQ(texture->GetHideFlags(), 13);
    }
    EXPECT_FALSE(imposter.GetTextureA()->GetMipMap());
    EXPECT_TRUE(imposter.GetTextureB()->GetMipMap());
    const Rectf cell = imposter.GetCells()[0];
    EXPECT_FLOAT_EQ(cell.x, 1.0f / 256);
    EXPECT_FLOAT_EQ(cell.width, 256.0f / 257 - 2.0f / 256);
}

TEST_F(TreeRendererTest, ASlowTurnNeverRendersUntilTheSteadyAtlasIsMadeOnce) {
    TerrainData* data = Forest({Tree(0.5f, 0.5f)});
    ImposterRenderTexture imposter(data->GetTreeDatabase());
    Camera* eye = Eye(Vector3f(0, 0, 0), Vector3f(10, 0, 0));
    imposter.GetTextureB()->Create();
    imposter.GetTextureA()->Create();
    imposter.UpdateImposters(*eye);  // the first view turns from nowhere
    EXPECT_EQ(imposter.GetCurrentTexture(), imposter.GetTextureA());
    Recorder().ClearDraws();
    int changes = 0;
    for (int frame = 1; frame <= 17; ++frame) {
        eye->GetGameObject().GetTransform().SetLocalEulerAngles(Vector3f(10 + 0.05f * float(frame % 2), 0, 0));
        changes += imposter.UpdateImposters(*eye) ? 1 : 0;
        if (frame <= 16) {
            EXPECT_TRUE(Recorder().GetDraws().empty()) << frame;
        }
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(imposter.GetCurrentTexture(), imposter.GetTextureB());
    EXPECT_FALSE(Recorder().GetDraws().empty());

    // A prototype without billboard materials leaves its cell clear.
    std::vector<PPtr<Material>>& billboards = data->GetTreeDatabase().GetPrototypes()[0].billboardMaterials;
    for (PPtr<Material>& material : billboards) m_Owned.push_back(material.Get());
    billboards.clear();
    Recorder().ClearDraws();
    eye->GetGameObject().GetTransform().SetLocalEulerAngles(Vector3f(40, 0, 0));
    imposter.UpdateImposters(*eye);
    EXPECT_TRUE(Recorder().GetDraws().empty());
}

}  // namespace
