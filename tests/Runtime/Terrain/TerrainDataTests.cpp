// Terrain data: new values, its serialized form and type tree, remapping,
// the user set and "OnTerrainChanged".
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::Heard;
using terraintest::Plan;
using terraintest::TerrainFixture;

class TerrainDataTest : public TerrainFixture {};

std::vector<uint8_t> Bytes(Object& object) {
    DynamicArray<uint8_t> written;
    WriteObjectToVector(object, written);
    return std::vector<uint8_t>(written.begin(), written.end());
}

const TypeTree* Child(const TypeTree& node, const char* name) {
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name) return &child;
    return nullptr;
}

// Follows names down from the root; fails the test when one is missing.
const TypeTree& Path(const TypeTree& root, std::initializer_list<const char*> names) {
    const TypeTree* node = &root;
    for (const char* name : names) {
        const TypeTree* next = Child(*node, name);
        EXPECT_NE(next, nullptr) << "no node " << name << " under " << node->m_Name;
        if (!next) return root;
        node = next;
    }
    return *node;
}

void Visit(const TypeTree& node, const std::function<void(const TypeTree&)>& f) {
    f(node);
    for (const TypeTree& child : node.m_Children) Visit(child, f);
}

TEST_F(TerrainDataTest, ANewTerrainDataHasTheDocumentedValues) {
    TerrainData* data = MakeData();
    EXPECT_EQ(data->GetSplatDatabase().m_AlphamapResolution, 512);
    EXPECT_EQ(data->GetSplatDatabase().m_BaseMapResolution, 512);
    const DetailDatabase& details = data->GetDetailDatabase();
    EXPECT_EQ(details.m_PatchSamples, 8);
    EXPECT_EQ(details.m_PatchCount, 0);
    EXPECT_EQ(details.WavingGrassTint, ColorRGBAf(0.7f, 0.6f, 0.5f, 0.0f));
    EXPECT_EQ(details.m_WavingGrassStrength, 0.5f);
    EXPECT_EQ(details.m_WavingGrassAmount, 0.5f);
    EXPECT_EQ(details.m_WavingGrassSpeed, 0.5f);
    EXPECT_EQ(data->GetHeightmap().m_Scale, Vector3f(1, 1, 1));
    EXPECT_TRUE(data->GetHeightmap().m_Heights.empty());
    EXPECT_TRUE(data->GetUsers().empty());
    // New array elements before their fields are read.
    EXPECT_EQ(SplatPrototype().tileSize, Vector2f(15, 15));
    EXPECT_EQ(TreePrototype().bendFactor, 1.0f);
    const DetailPrototype prototype;
    EXPECT_EQ(prototype.noiseSpread, 10.0f);
    EXPECT_EQ(prototype.renderMode, 2);
    EXPECT_EQ(prototype.healthyColor, ColorRGBAf(67 / 255.0f, 249 / 255.0f, 42 / 255.0f, 1));
}

// The empty name (4), splat part (16), detail part (60) and heightmap part
// (44); the heights' count sits at byte 80 and its samples pad to 4.
TEST_F(TerrainDataTest, EmptyArraysWriteCountsOnlyAndHeightsPadToFour) {
    struct Case {
        size_t samples;
        size_t size;
    };
    for (const Case c : {Case{0, 124}, Case{1, 128}, Case{2, 128}, Case{3, 132}}) {
        SCOPED_TRACE(c.samples);
        TerrainData* data = MakeData("");
        data->GetHeightmap().m_Heights.assign(c.samples, int16_t(-1));
        const std::vector<uint8_t> bytes = Bytes(*data);
        ASSERT_EQ(bytes.size(), c.size);
        int32_t count = -1;
        std::memcpy(&count, bytes.data() + 80, 4);
        EXPECT_EQ(count, int32_t(c.samples));
        // Padding bytes are zero, the samples themselves 0xFF.
        for (size_t i = 84 + 2 * c.samples; i < ((84 + 2 * c.samples + 3) & ~size_t(3)); ++i) EXPECT_EQ(bytes[i], 0);
    }
}

TEST_F(TerrainDataTest, ADetailPatchPadsEachByteArray) {
    TerrainData* data = MakeData("");
    DetailPatch patch;
    patch.layerIndices.bytes = {1, 2, 3, 4, 5};
    patch.numberOfObjects.bytes = {9};
    data->GetDetailDatabase().m_Patches.push_back(patch);
    const std::vector<uint8_t> bytes = Bytes(*data);
    // Patches start after the name and splat part; then the count, 24 bytes of bounds.
    const size_t layer = 4 + 16 + 4 + 24;
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + layer, 4);
    EXPECT_EQ(count, 5);
    std::memcpy(&count, bytes.data() + layer + 4 + 8, 4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(bytes.size(), 124u + 24 + 4 + 8 + 4 + 4);
}

TEST_F(TerrainDataTest, TheTypeTreeCarriesTheStoredFlagsAndVersions) {
    TerrainData* data = MakeData();
    TypeTree tree;
    GenerateTypeTree(*data, tree);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TerrainData");
    const TypeTree& heights = Path(tree, {"m_Heightmap", "m_Heights"});
    EXPECT_NE(heights.m_MetaFlag & kMetaFlagAlignBytes, 0);
    EXPECT_NE(Path(tree, {"m_Heightmap"}).m_MetaFlag & kMetaFlagAnyChildAligned, 0);
    EXPECT_NE(tree.m_MetaFlag & kMetaFlagAnyChildAligned, 0);
    EXPECT_NE(Path(tree, {"m_SplatDatabase"}).m_MetaFlag & kMetaFlagInternal, 0);

    const TypeTree& patch = Path(tree, {"m_DetailDatabase", "m_Patches", "Array", "data"});
    for (const char* name : {"layerIndices", "numberOfObjects"}) {
        const TypeTree& field = Path(patch, {name});
        EXPECT_EQ(field.m_MetaFlag & kMetaFlagAlignBytes, 0) << name;
        EXPECT_NE(Path(field, {"Array"}).m_MetaFlag & kMetaFlagAlignBytes, 0) << name;
        EXPECT_NE(field.m_MetaFlag & kMetaFlagAnyChildAligned, 0) << name;
    }
    for (const TypeTree* node = &patch; node; node = node->m_Father)
        EXPECT_NE(node->m_MetaFlag & kMetaFlagAnyChildAligned, 0) << node->m_Name;

    EXPECT_EQ(Path(tree, {"m_DetailDatabase", "m_DetailPrototypes", "Array", "data"}).m_Version, 2);
    const TypeTree& instance = Path(tree, {"m_DetailDatabase", "m_TreeInstances", "Array", "data"});
    EXPECT_EQ(instance.m_ByteSize, 32);
    for (const char* name : {"color", "lightmapColor"}) {
        const TypeTree& color = Path(instance, {name});
        EXPECT_EQ(color.m_Version, 2) << name;
        ASSERT_EQ(color.m_Children.size(), 1u);
        EXPECT_EQ(color.m_Children.front().m_Name, "rgba");
        EXPECT_EQ(color.m_Children.front().m_Type, "unsigned int");
        EXPECT_NE(color.m_Children.front().m_MetaFlag & kMetaFlagInternal, 0);
    }
    EXPECT_EQ(Path(tree, {"m_DetailDatabase", "m_TreePrototypes", "Array", "data"}).m_ByteSize, 12);
    EXPECT_EQ(Path(tree, {"m_SplatDatabase", "m_Splats", "Array", "data"}).m_ByteSize, 32);
    EXPECT_EQ(Path(tree, {"m_DetailDatabase", "m_DetailPrototypes", "Array", "data"}).m_ByteSize, 84);
    int vectors = 0;
    Visit(tree, [&](const TypeTree& node) {
        if (node.m_Type == "Vector3f" || node.m_Type == "Vector2f") {
            ++vectors;
            EXPECT_NE(node.m_MetaFlag & kMetaFlagVectorValue, 0) << node.m_Name;
        }
    });
    // m_Center, m_Extent, the rotations' data, position, tileSize, tileOffset, m_Scale.
    EXPECT_EQ(vectors, 7);
}

TEST_F(TerrainDataTest, AFilledDataSetReadsBackAndRewritesIdentically) {
    TerrainData* data = MakeData("Hills");
    terraintest::FillHeightmap(data->GetHeightmap(), 1, Vector3f(2, 50, 3), [](int x, int z) { return x * 100 + z; });
    data->GetSplatDatabase().m_Splats.push_back(SplatPrototype{PPtr<Texture2D>(0), PPtr<Texture2D>(0), {4, 5}, {1, 2}});
    DetailPatch patch;
    patch.layerIndices.bytes = {1, 2, 3};
    data->GetDetailDatabase().m_Patches.push_back(patch);
    data->GetDetailDatabase().m_DetailPrototypes.resize(2);
    data->GetDetailDatabase().m_RandomRotations = {Vector3f(1, 2, 3)};
    data->GetTreeDatabase().m_TreePrototypes.resize(1);
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0.25f, 0.75f);
    tree.color.rgba = 0x11223344u;
    data->GetTreeDatabase().m_TreeInstances = {tree, tree};
    const std::vector<uint8_t> bytes = Bytes(*data);

    TerrainData* second = MakeData("");
    DynamicArray<uint8_t> input(kMemSerialization);
    for (uint8_t b : bytes) input.push_back(b);
    ReadObjectFromVector(*second, input);
    EXPECT_EQ(Bytes(*second), bytes);
    EXPECT_EQ(second->GetHeightmap().m_Heights, data->GetHeightmap().m_Heights);
    EXPECT_EQ(second->GetTreeDatabase().m_TreeInstances[1].color.rgba, 0x11223344u);
    // Arrays read from a file hold no spare capacity.
    EXPECT_EQ(second->GetHeightmap().m_Heights.capacity(), second->GetHeightmap().m_Heights.size());
}

TEST_F(TerrainDataTest, LoadedDataThatBreaksTheLayoutIsReportedOnceAndHasNoHeightField) {
    TerrainData* source = MakeData("Broken Hills");
    terraintest::FillHeightmap(source->GetHeightmap(), 1, Vector3f(1, 10, 1), [](int, int) { return 100; });
    source->GetHeightmap().m_MinMaxPatchHeights.pop_back();
    const std::vector<uint8_t> bytes = Bytes(*source);
    TerrainData* loaded = MakeData("");
    DynamicArray<uint8_t> input(kMemSerialization);
    for (uint8_t b : bytes) input.push_back(b);
    logtest::LogCapture log;
    ReadObjectFromVector(*loaded, input);
    loaded->OnAfterLoad(0);
    ASSERT_EQ(log.Messages().size(), 1u) << log.Output();
    EXPECT_NE(log.Output().find("Broken Hills"), std::string::npos);
    Heightmap& heightmap = loaded->GetHeightmap();
    EXPECT_FALSE(heightmap.IsUsable());
    EXPECT_EQ(heightmap.GetInterpolatedHeight(0.5f, 0.5f), 0.0f);
    EXPECT_EQ(heightmap.GetNxHeightField(), nullptr);
}

class RecordingFunctor : public GenerateIDFunctor {
public:
    int MapID(int instanceID, int metaFlags) override {
        seen.push_back(instanceID);
        flags.push_back(metaFlags);
        return instanceID;
    }
    std::vector<int> seen;
    std::vector<int> flags;
};

TEST_F(TerrainDataTest, RemappingVisitsTheReferencesInStoredOrderWithTheMaterialLast) {
    TerrainData* data = MakeData();
    data->GetSplatDatabase().m_Splats.push_back(SplatPrototype{PPtr<Texture2D>(2), PPtr<Texture2D>(4), {}, {}});
    data->GetSplatDatabase().m_AlphaTextures.push_back(PPtr<Texture2D>(6));
    DetailPrototype detail;
    detail.prototype = PPtr<Orvan::GameObject>(8);
    detail.prototypeTexture = PPtr<Texture2D>(10);
    data->GetDetailDatabase().m_DetailPrototypes.push_back(detail);
    data->GetTreeDatabase().m_TreePrototypes.push_back(TreePrototype{PPtr<Orvan::GameObject>(12), 1});
    data->GetDetailDatabase().m_PreloadTextureAtlasData.push_back(PPtr<Texture2D>(14));
    data->GetHeightmap().m_DefaultPhysicMaterial = PPtr<PhysicMaterial>(16);

    RecordingFunctor functor;
    RemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(&functor);
    data->TransferRemap(transfer);
    EXPECT_EQ(functor.seen, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16}));
    for (int f : functor.flags) EXPECT_NE(f & kMetaFlagInternal, 0);
}

TEST_F(TerrainDataTest, TheUserSetKeepsEachGameObjectOnce) {
    TerrainData* data = MakeData();
    Orvan::GameObject* a = Make("A", {}, Vector3f(0, 0, 0));
    Orvan::GameObject* b = Make("B", {}, Vector3f(0, 0, 0));
    data->AddUser(a);
    data->AddUser(a);
    EXPECT_EQ(data->GetUsers().size(), 1u);
    data->RemoveUser(b);
    EXPECT_EQ(data->GetUsers().size(), 1u);
    EXPECT_TRUE(data->HasUser(a));
    EXPECT_FALSE(data->HasUser(b));
    EXPECT_FALSE(data->HasUser(nullptr));
    data->AddUser(nullptr);
    EXPECT_TRUE(data->HasUser(nullptr));
}

TEST_F(TerrainDataTest, NotificationWalksUsersByInstanceIDAndSkipsDestroyedOnes) {
    TerrainData* data = MakeData();
    // Runtime instance IDs count down: the later object has the lower ID.
    Orvan::GameObject* first = Make("First", {}, Vector3f(0, 0, 0));
    Orvan::GameObject* second = Make("Second", {}, Vector3f(0, 0, 0));
    Orvan::GameObject* gone = Make("Gone", {}, Vector3f(0, 0, 0));
    for (Orvan::GameObject* o : {first, second, gone}) {
        AddListener(o);
        data->AddUser(o);
    }
    const int goneID = gone->GetInstanceID();
    Destroy(gone);
    data->NotifyUsers(kTreeInstancesChanged);
    const bool firstIsLower = first->GetInstanceID() < second->GetInstanceID();
    EXPECT_EQ(Heard(), firstIsLower ? (std::vector<std::string>{"First", "Second"})
                                    : (std::vector<std::string>{"Second", "First"}));
    // The stale ID stays.
    EXPECT_EQ(data->GetUsers().count(goneID), 1u);
}

TEST_F(TerrainDataTest, AHandlerThatSwitchesUsersMeanwhileIsSafe) {
    TerrainData* data = MakeData();
    Orvan::GameObject* a = Make("A", {}, Vector3f(0, 0, 0));
    Orvan::GameObject* b = Make("B", {}, Vector3f(0, 0, 0));
    Orvan::GameObject* late = Make("Late", {}, Vector3f(0, 0, 0));
    Orvan::GameObject* lower = a->GetInstanceID() < b->GetInstanceID() ? a : b;
    Orvan::GameObject* higher = lower == a ? b : a;
    AddListener(lower, true);
    AddListener(higher);
    AddListener(late);
    data->AddUser(a);
    data->AddUser(b);
    // The first one heard removes the other and adds a third.
    Plan() = terraintest::SwitchPlan{data, higher, late};
    data->NotifyUsers(kTreeInstancesChanged);
    EXPECT_EQ(Heard(), (std::vector<std::string>{lower->GetName()}));
    EXPECT_TRUE(data->HasUser(late));
    EXPECT_FALSE(data->HasUser(higher));
}

}  // namespace
