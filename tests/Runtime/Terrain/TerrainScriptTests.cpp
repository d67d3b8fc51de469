// The script class Terrain over its internal calls: the registered names,
// the script side winning reads, lightmap settings, neighbours, the active
// list, the two raising calls and terrain game objects made by script.
#include <string>
#include <vector>

#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Terrain/Scripting/TerrainScriptBindings.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Terrain/NativeTerrain.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Terrain.h"
#include "ScriptAPI/TerrainInternalCalls.h"
#include "tests/Runtime/Scripting/ThrownText.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using OrvanEngine::Terrain;
namespace calls = OrvanEngine::TerrainInternalCalls;

class TerrainScriptTest : public terraintest::TerrainFixture {
protected:
    sr::Ref<OrvanEngine::GameObject> Wrapper(Orvan::GameObject* gameObject) {
        return sr::Ref<OrvanEngine::GameObject>(
            static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject)));
    }
    sr::Ref<Terrain> AddTerrain(Orvan::GameObject* gameObject) { return Wrapper(gameObject)->AddComponent<Terrain>(); }
    static NativeTerrain& Native(const sr::Ref<Terrain>& terrain) {
        return *static_cast<NativeTerrain*>(terrain->get_InternalInstance());
    }
    static sr::Ref<OrvanEngine::TerrainData> ScriptData(TerrainData* data) {
        return sr::Ref<OrvanEngine::TerrainData>(
            static_cast<OrvanEngine::TerrainData*>(GetOrCreateScriptingWrapper(data)));
    }
};

TEST_F(TerrainScriptTest, TheFiftyCallsRegisterUnderTheirNamesAndResolveByFullSignature) {
    const std::vector<std::string> expected = {
        "OrvanEngine.TerrainData::HasUser",
        "OrvanEngine.Terrain::MakeSureObjectIsAlive",
        "OrvanEngine.Terrain::Construct",
        "OrvanEngine.Terrain::Cleanup",
        "OrvanEngine.Terrain::GetEditorRenderFlags",
        "OrvanEngine.Terrain::SetEditorRenderFlags",
        "OrvanEngine.Terrain::Internal_GetTerrainData",
        "OrvanEngine.Terrain::Internal_SetTerrainData",
        "OrvanEngine.Terrain::Internal_GetTreeDistance",
        "OrvanEngine.Terrain::Internal_SetTreeDistance",
        "OrvanEngine.Terrain::Internal_GetTreeBillboardDistance",
        "OrvanEngine.Terrain::Internal_SetTreeBillboardDistance",
        "OrvanEngine.Terrain::Internal_GetTreeCrossFadeLength",
        "OrvanEngine.Terrain::Internal_SetTreeCrossFadeLength",
        "OrvanEngine.Terrain::Internal_GetTreeMaximumFullLODCount",
        "OrvanEngine.Terrain::Internal_SetTreeMaximumFullLODCount",
        "OrvanEngine.Terrain::Internal_GetDetailObjectDistance",
        "OrvanEngine.Terrain::Internal_SetDetailObjectDistance",
        "OrvanEngine.Terrain::Internal_GetDetailObjectDensity",
        "OrvanEngine.Terrain::Internal_SetDetailObjectDensity",
        "OrvanEngine.Terrain::Internal_GetHeightmapPixelError",
        "OrvanEngine.Terrain::Internal_SetHeightmapPixelError",
        "OrvanEngine.Terrain::Internal_GetHeightmapMaximumLOD",
        "OrvanEngine.Terrain::Internal_SetHeightmapMaximumLOD",
        "OrvanEngine.Terrain::Internal_GetBasemapDistance",
        "OrvanEngine.Terrain::Internal_SetBasemapDistance",
        "OrvanEngine.Terrain::Internal_GetLightmapIndex",
        "OrvanEngine.Terrain::Internal_SetLightmapIndex",
        "OrvanEngine.Terrain::Internal_GetLightmapSize",
        "OrvanEngine.Terrain::Internal_SetLightmapSize",
        "OrvanEngine.Terrain::Internal_GetCastShadows",
        "OrvanEngine.Terrain::Internal_SetCastShadows",
        "OrvanEngine.Terrain::Internal_GetMaterialTemplate",
        "OrvanEngine.Terrain::Internal_SetMaterialTemplate",
        "OrvanEngine.Terrain::Internal_GetDrawTreesAndFoliage",
        "OrvanEngine.Terrain::Internal_SetDrawTreesAndFoliage",
        "OrvanEngine.Terrain::Internal_GetCollectDetailPatches",
        "OrvanEngine.Terrain::Internal_SetCollectDetailPatches",
        "OrvanEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight",
        "OrvanEngine.Terrain::Internal_ApplyDelayedHeightmapModification",
        "OrvanEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance",
        "OrvanEngine.Terrain::Internal_SetNeighbors",
        "OrvanEngine.Terrain::Internal_GetPosition",
        "OrvanEngine.Terrain::Internal_Flush",
        "OrvanEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees",
        "OrvanEngine.Terrain::Internal_OnTerrainChanged",
        "OrvanEngine.Terrain::Internal_OnEnable",
        "OrvanEngine.Terrain::Internal_OnDisable",
        "OrvanEngine.Terrain::get_activeTerrain",
        "OrvanEngine.Terrain::get_activeTerrains",
    };
    EXPECT_EQ(TerrainInternalCallRegistrationNames(), expected);
    const std::vector<std::string> full = OrvanEngine::TerrainInternalCallNames();
    ASSERT_EQ(full.size(), expected.size());
    for (size_t i = 0; i < full.size(); ++i) EXPECT_EQ(full[i].rfind(expected[i] + "(", 0), 0u) << full[i];
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(full), std::vector<std::string>{});
}

TEST_F(TerrainScriptTest, TheScriptFieldWinsAReadAndTheNativeLightmapSizeStays) {
    sr::Ref<Terrain> terrain = AddTerrain(Make("Ground", {}, Vector3f(0, 0, 0)));
    NativeTerrain& native = Native(terrain);
    terrain->set_treeDistance(100);
    native.m_TreeDistance = 7;
    EXPECT_EQ(terrain->get_treeDistance(), 100.f);
    EXPECT_EQ(native.m_TreeDistance, 100.f);

    terrain->set_lightmapSize(512);
    EXPECT_EQ(terrain->get_lightmapSize(), 512);
    EXPECT_EQ(calls::Terrain_GetLightmapSize(&native), 1024);

    EXPECT_EQ(terrain->get_lightmapIndex(), -1);
    terrain->ShiftLightmapIndex(3);
    EXPECT_EQ(terrain->get_lightmapIndex(), 2);
    EXPECT_EQ(native.m_LightmapIndex, 2);

    terrain->set_detailObjectDensity(1.5f);
    EXPECT_EQ(native.m_DetailObjectDensity, 1.f);
}

TEST_F(TerrainScriptTest, NeighboursThatAreDestroyedPassZero) {
    sr::Ref<Terrain> centre = AddTerrain(Make("Centre", {}, Vector3f(0, 0, 0)));
    sr::Ref<Terrain> left = AddTerrain(Make("Left", {}, Vector3f(-64, 0, 0)));
    Orvan::GameObject* topObject = Make("Top", {}, Vector3f(0, 0, 64));
    sr::Ref<Terrain> top = AddTerrain(topObject);
    NativeTerrain* leftNative = &Native(left);
    Destroy(topObject);
    centre->SetNeighbors(left, top, sr::Ref<Terrain>(), sr::Ref<Terrain>());
    NativeTerrain& native = Native(centre);
    EXPECT_EQ(native.GetNeighbor(0), leftNative);  // -x
    EXPECT_EQ(native.GetNeighbor(3), nullptr);     // +z
}

TEST_F(TerrainScriptTest, TwoTerrainsOnOneObjectListTheFirstTwice) {
    Orvan::GameObject* gameObject = Make("Ground", {}, Vector3f(0, 0, 0));
    sr::Ref<Terrain> first = AddTerrain(gameObject);
    sr::Ref<Terrain> second = AddTerrain(gameObject);
    first->get_InternalInstance();
    second->get_InternalInstance();
    auto active = Terrain::get_activeTerrains();
    ASSERT_TRUE(active.get());
    ASSERT_EQ(active->Length(), 2);
    EXPECT_EQ((*active)[0].get(), first.get());
    EXPECT_EQ((*active)[1].get(), first.get());
    EXPECT_EQ(Terrain::get_activeTerrain().get(), first.get());
}

TEST_F(TerrainScriptTest, ConstructAndHasUserRaiseOnADeadScriptObject) {
    Orvan::GameObject* gameObject = Make("Ground", {}, Vector3f(0, 0, 0));
    sr::Ref<Terrain> terrain = AddTerrain(gameObject);
    TerrainData* data = MakeData();
    sr::Ref<OrvanEngine::TerrainData> scriptData = ScriptData(data);
    // Setting the data alone registers nothing; refreshing the users re-enables the terrain on it.
    terrain->set_terrainData(scriptData);
    EXPECT_FALSE(scriptData->HasUser(Wrapper(gameObject)));
    Terrain::RefreshTerrainUsers();
    EXPECT_TRUE(scriptData->HasUser(Wrapper(gameObject)));
    EXPECT_FALSE(scriptData->HasUser(sr::Ref<OrvanEngine::GameObject>()));

    Destroy(gameObject);
    const std::string construct = scriptingtest::Thrown([&] { calls::Terrain_Construct(terrain.get()); });
    EXPECT_EQ(construct.rfind("System.NullReferenceException", 0), 0u) << construct;
    DestroyData(data);
    const std::string hasUser = scriptingtest::Thrown([&] { scriptData->HasUser(sr::Ref<OrvanEngine::GameObject>()); });
    EXPECT_EQ(hasUser.rfind("System.NullReferenceException", 0), 0u) << hasUser;
}

TEST_F(TerrainScriptTest, ATerrainGameObjectHasTheTerrainThenItsColliderOnTheData) {
    TerrainData* data = MakeData();
    terraintest::FillHeightmap(data->GetHeightmap(), 1, Vector3f(1, 10, 1), [](int, int) { return 0; });
    sr::Ref<OrvanEngine::GameObject> created = Terrain::CreateTerrainGameObject(ScriptData(data));
    auto* gameObject = static_cast<Orvan::GameObject*>(ScriptingObjectGetCachedPtr(created.get()));
    ASSERT_NE(gameObject, nullptr);
    m_Objects.push_back(gameObject);
    ASSERT_EQ(gameObject->GetComponentCount(), 3);
    EXPECT_TRUE(Object::IsDerivedFrom(gameObject->GetComponentAtIndex(1), kClassScriptBehaviour));
    auto* collider = dynamic_cast<TerrainCollider*>(gameObject->GetComponentAtIndex(2));
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->GetTerrainDataInstanceID(), data->GetInstanceID());
    sr::Ref<Terrain> terrain = OrvanEngine::Object::As<Terrain>(created->GetComponent(sr::GetSystemType<Terrain>()));
    EXPECT_EQ(Native(terrain).m_TerrainData, data->GetInstanceID());
    EXPECT_TRUE(data->HasUser(gameObject));
}

}  // namespace
