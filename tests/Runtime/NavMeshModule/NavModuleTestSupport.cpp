#include "tests/Runtime/NavMeshModule/NavModuleTestSupport.h"

#include <algorithm>
#include <cstdarg>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshModule.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "tests/Runtime/Player/TestModules.h"

namespace navtest {

namespace {

int Silence(int, const char*, va_list) { return 0; }

void Record(const char* text, int, const char*, int, int, int, int) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    Logs().push_back(t);
}

Object* NewManager(int classID, int slot) {
    Object* manager = Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    manager->Reset();
    SetManagerByIndex(slot, manager);
    return manager;
}

class NavEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterTestModules({});
        GetModuleRegistry().Register(&RegisterPhysicsModule);
        GetModuleRegistry().Register(&RegisterTerrainModule);
        GetModuleRegistry().Register(&RegisterNavMeshModule);
        ASSERT_TRUE(InitializeEngineRuntime());
        SetLogOutputCallback(&Silence);
        ASSERT_TRUE(InitializeEngine());
        ASSERT_TRUE(InitializeEngineGraphics());
        SetLogEntryCallback(&Record);
        NewManager(kClassNavMeshLayers, kManagerNavMeshLayers);
        NewManager(kClassPhysicsManager, kManagerPhysics)->OnAfterLoad(kAfterLoadDefault);
        NewManager(kClassNavMeshSettings, kManagerNavMeshSettings);
        ASSERT_NE(GetNavMeshManager(), nullptr);
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new NavEnvironment);

}  // namespace

std::vector<std::string>& Logs() {
    static std::vector<std::string> logs;
    return logs;
}

int CountLogs(const std::string& text) { return int(std::count(Logs().begin(), Logs().end(), text)); }

dtMeshSetup Setup(int maxPolygons) {
    dtMeshSetup s{};
    s.tileWidth = s.tileHeight = 10.0f;
    s.maxTiles = 16;
    s.maxPolygons = maxPolygons;
    return s;
}

std::vector<unsigned char> TileSet(const dtMeshSetup& setup, const std::vector<NavTileSource>& sources) {
    std::vector<std::vector<unsigned char>> tiles;
    for (const NavTileSource& source : sources) {
        std::string error;
        tiles.push_back(WriteNavTile(source, setup, &error));
        EXPECT_FALSE(tiles.back().empty()) << error;
    }
    return WriteNavTileSet(setup, tiles);
}

std::vector<unsigned char> GridSet(int w, int h, int n, int maxPolygons) {
    const dtMeshSetup setup = Setup(maxPolygons);
    std::vector<NavTileSource> sources;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sources.push_back(MakeQuadTile(setup, x, y, n));
    return TileSet(setup, sources);
}

void NavFixture::SetUp() {
    Logs().clear();
    NavMeshManager::SetDeltaTimeOverride(nullptr);
}

void NavFixture::TearDown() {
    std::vector<Orvan::GameObject*> roots;
    for (Orvan::GameObject* o : m_Objects)
        if (!o->GetTransform().GetParent()) roots.push_back(o);
    for (Orvan::GameObject* o : roots) DestroyObjectWithChecks(o, true);
    m_Objects.clear();
    settings().SetNavMeshAsset(nullptr);
    manager().UnloadNavMesh();
    for (NavMesh* asset : m_Assets) DestroySingleObject(asset);
    m_Assets.clear();
    NavMeshManager::SetDeltaTimeOverride(nullptr);
}

NavMesh* NavFixture::MakeAsset(const std::vector<unsigned char>& blob) {
    auto* asset = static_cast<NavMesh*>(Object::CreateByClassID(kClassNavMesh, 0, kMemBaseObject, kCreateObjectDefault));
    asset->Reset();
    asset->SetMeshData(blob.data(), blob.size());
    m_Assets.push_back(asset);
    return asset;
}

void NavFixture::LoadLevel(NavMesh* asset) {
    settings().SetNavMeshAsset(asset);
    settings().OnAfterLoad(kAfterLoadDefault);
}

Orvan::GameObject* NavFixture::Make(const char* name, std::initializer_list<const char*> components, Vector3f position,
                                    Vector3f scale) {
    Orvan::GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform"});
    gameObject->GetTransform().SetPosition(position);
    gameObject->GetTransform().SetLocalScale(scale);
    for (const char* component : components) AddComponent(*gameObject, component, nullptr);
    m_Objects.push_back(gameObject);
    return gameObject;
}

void NavFixture::Destroy(Orvan::GameObject* gameObject) {
    std::erase(m_Objects, gameObject);
    DestroyObjectWithChecks(gameObject, true);
}

void NavFixture::Frame(float dt) {
    NavMeshManager::SetDeltaTimeOverride(&dt);
    manager().Update();
    NavMeshManager::SetDeltaTimeOverride(nullptr);
}

}  // namespace navtest
