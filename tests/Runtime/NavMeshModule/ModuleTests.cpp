// The module's registration, the layers, the asset and settings, and the manager's bookkeeping.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "tests/Runtime/NavMeshModule/NavModuleTestSupport.h"

namespace {

using namespace navtest;

class Module : public NavFixture {};

TEST_F(Module, ClassesRegisterOnTheirBasesAndTheSettingsFillTheNavigationHook) {
    const int classes[][2] = {{126, 6}, {194, 130}, {195, 8}, {196, 3}, {191, 8}, {208, 8}};
    for (const auto& [id, base] : classes) {
        SCOPED_TRACE(id);
        ASSERT_NE(Object::GetClassInfo(id), nullptr);
        EXPECT_TRUE(Object::IsDerivedFromClassID(id, base));
    }
    EXPECT_NE(GetPlayerLoopHooks().slots[kHookNavMesh], nullptr);
    EXPECT_NE(GetNavMeshManager(), nullptr);
}

TEST_F(Module, LayersResetToTheirBuiltInCostsEditTypesAndNames) {
    NavMeshLayers& layers = *GetNavMeshLayers();
    layers.Reset();
    const char* names[] = {"Default", "Not Walkable", "Jump"};
    const float costs[] = {1, 1, 2};
    const int editTypes[] = {2, 0, 2};
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layers.GetLayerCost(i), i < 3 ? costs[i] : 1.0f);
        EXPECT_EQ(layers.GetLayer(i).editType, i < 3 ? editTypes[i] : 3);
        if (i < 3) {
            EXPECT_EQ(layers.GetLayer(i).name, names[i]);
        }
    }
    EXPECT_EQ(CountLogs("Index out of bounds"), 0);
    for (int bad : {32, -1}) EXPECT_EQ(layers.GetLayerCost(bad), 0.0f);
    EXPECT_EQ(CountLogs("Index out of bounds"), 2);
}

TEST_F(Module, TheLayersTypeTreeNamesItsRecordsAndFlagsWhatMayNotBeEdited) {
    NavMeshLayers& layers = *GetNavMeshLayers();
    layers.Reset();
    TypeTree root;
    TypeTreeTransfer transfer(0, root, &layers, int32_t(sizeof(NavMeshLayers)));
    layers.TransferTypeTree(transfer);
    const TypeTree& base = root.m_Name == "Base" ? root : root.m_Children.front();
    std::vector<const TypeTree*> records;
    for (const TypeTree& child : base.m_Children)
        if (child.m_Type == "NavMeshLayerData") records.push_back(&child);
    ASSERT_EQ(records.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        const std::string expected = i < 3 ? "Built-in Layer " + std::to_string(i) : "User Layer " + std::to_string(i - 3);
        EXPECT_EQ(records[size_t(i)]->m_Name.c_str(), expected);
        const int editType = layers.GetLayer(i).editType;
        for (const TypeTree& field : records[size_t(i)]->m_Children) {
            const int bit = field.m_Name == "name" ? 1 : field.m_Name == "cost" ? 2 : 0;
            if (bit) {
                EXPECT_EQ((field.m_MetaFlag & 0x10) != 0, (editType & bit) == 0) << field.m_Name.c_str();
            }
        }
    }
}

TEST_F(Module, AnEmptyBlobGivesNoMeshAndACorruptOneFailsOnce) {
    NavMesh* empty = MakeAsset({});
    empty->CreateNavMesh();
    EXPECT_EQ(empty->GetNavMesh(), nullptr);
    EXPECT_TRUE(Logs().empty());

    for (int word : {0, 1}) {  // magic, then version
        SCOPED_TRACE(word);
        Logs().clear();
        std::vector<unsigned char> blob = GridSet(1, 1);
        blob[size_t(word) * 4] ^= 0xFF;
        NavMesh* bad = MakeAsset(blob);
        bad->CreateNavMesh();
        EXPECT_EQ(CountLogs("Creating NavMesh failed"), 1);
        EXPECT_EQ(bad->GetNavMesh(), nullptr);
        EXPECT_EQ(bad->GetQuery(), nullptr);
        EXPECT_EQ(bad->GetHeightQuery(), nullptr);
    }
}

TEST_F(Module, AHeightQueryExistsOnlyForHeightMeshTilesOrHeightmaps) {
    NavMesh* plain = MakeAsset(GridSet(1, 1));
    plain->CreateNavMesh();
    ASSERT_NE(plain->GetNavMesh(), nullptr);
    EXPECT_EQ(plain->GetHeightQuery(), nullptr);

    NavMesh* withTerrain = MakeAsset(GridSet(1, 1));
    withTerrain->GetHeightmaps().push_back(HeightmapData{});
    withTerrain->CreateNavMesh();
    ASSERT_NE(withTerrain->GetHeightQuery(), nullptr);
    EXPECT_FLOAT_EQ(withTerrain->GetHeightQuery()->GetProbeOffset(),
                    1.05f * withTerrain->GetNavMesh()->tileAtIndex(0)->header->agentClimb);
}

TEST_F(Module, LoadingALevelTwiceRebuildsTheMeshAndTheManagerFollows) {
    NavMesh* asset = MakeAsset(GridSet(2, 2));
    Orvan::GameObject* walker = Make("Walker", {"NavMeshAgent"}, Vector3f(5, 0, 5));
    LoadLevel(asset);
    const dtNavMesh* first = asset->GetNavMesh();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager().GetNavMesh(), first);
    const int member = Get<NavMeshAgent>(walker)->GetMemberIndex();
    EXPECT_NE(member, -1);
    LoadLevel(asset);
    EXPECT_EQ(manager().GetNavMesh(), asset->GetNavMesh());
    EXPECT_NE(manager().GetNavMesh(), nullptr);
    // Rebuilding the mesh unloaded the crowd first, so the agent got a new member.
    EXPECT_NE(Get<NavMeshAgent>(walker)->GetMemberIndex(), -1);

    LoadLevel(nullptr);
    EXPECT_EQ(manager().GetCrowd(), nullptr);
    EXPECT_EQ(Get<NavMeshAgent>(walker)->GetMemberIndex(), -1);
    Frame();  // nothing to do without a mesh
}

TEST_F(Module, ASecondLoadOnTheSameCrowdRelocatesMembers) {
    NavMesh* asset = MakeAsset(GridSet(2, 2));
    LoadLevel(asset);
    Orvan::GameObject* walker = Make("Walker", {"NavMeshAgent"}, Vector3f(5, 0, 5));
    const int member = Get<NavMeshAgent>(walker)->GetMemberIndex();
    ASSERT_NE(member, -1);
    dtCrowdManager* before = manager().GetCrowd();
    manager().LoadNavMesh(asset->GetNavMesh(), nullptr);
    EXPECT_EQ(manager().GetCrowd(), before);
    EXPECT_EQ(Get<NavMeshAgent>(walker)->GetMemberIndex(), member);
}

TEST_F(Module, RemovingAnAgentFromTheMiddleMovesTheLastIntoItsSlot) {
    NavMesh* asset = MakeAsset(GridSet(2, 2));
    LoadLevel(asset);
    Orvan::GameObject* a = Make("A", {"NavMeshAgent"}, Vector3f(2, 0, 2));
    Orvan::GameObject* b = Make("B", {"NavMeshAgent"}, Vector3f(4, 0, 2));
    Orvan::GameObject* c = Make("C", {"NavMeshAgent"}, Vector3f(6, 0, 2));
    ASSERT_EQ(manager().GetAgents().size(), 3u);
    Get<NavMeshAgent>(b)->SetEnabled(false);
    ASSERT_EQ(manager().GetAgents().size(), 2u);
    EXPECT_EQ(manager().GetAgents()[1], Get<NavMeshAgent>(c));
    EXPECT_EQ(Get<NavMeshAgent>(c)->ManagerIndex(), 1);
    EXPECT_EQ(Get<NavMeshAgent>(b)->ManagerIndex(), -1);
    Get<NavMeshAgent>(c)->SetEnabled(false);
    ASSERT_EQ(manager().GetAgents().size(), 1u);
    EXPECT_EQ(manager().GetAgents()[0], Get<NavMeshAgent>(a));
}

}  // namespace
