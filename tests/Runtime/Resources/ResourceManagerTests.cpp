#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Resources/ResourceManager.h"

namespace {

// Records which persistent objects were asked for and "loads" each as a
// texture under its ID; destroys them when it goes.
class RecordingManager final : public FilelessPersistentManager {
public:
    ~RecordingManager() override {
        for (int id : loads)
            if (Object* object = Object::FindLoadedObject(id)) DestroySingleObject(object);
    }
    Object* LoadObject(int instanceID) override {
        loads.push_back(instanceID);
        return Object::CreateByClassID(kClassTexture2D, instanceID);
    }
    std::vector<int> loads;
};

class ManagerScope {
public:
    explicit ManagerScope(PersistentManager& manager) : m_Previous(&GetPersistentManager()) {
        SetPersistentManager(&manager);
    }
    ~ManagerScope() { SetPersistentManager(m_Previous); }

private:
    PersistentManager* m_Previous;
};

ResourceManager* NewResourceManager() {
    return static_cast<ResourceManager*>(Object::CreateByClassID(kClassResourceManager));
}

}  // namespace

TEST(ResourceManager, PathLookupLowersOnlyAsciiLettersAndKeepsReadOrder) {
    ResourceManager* manager = NewResourceManager();
    manager->AddAsset("textures/hero", 100);
    manager->AddAsset("textures/hero", 102);
    manager->AddAsset("Caps/Key", 104);
    manager->AddAsset("\xc3\x84pfel", 106);  // a non-ASCII capital stays as it is

    struct Case {
        const char* query;
        std::vector<int> found;
    } cases[] = {
        {"Textures/HERO", {100, 102}},
        {"textures/hero", {100, 102}},
        {"Caps/Key", {}},
        {"caps/key", {}},
        {"\xc3\x84pfel", {106}},
        {"\xc3\xa4pfel", {}},
        {"missing", {}},
    };
    for (const Case& c : cases) {
        std::vector<int> found;
        const ResourceManager::Range range = manager->GetPathRange(c.query);
        for (auto it = range.first; it != range.second; ++it) found.push_back(it->second.GetInstanceID());
        EXPECT_EQ(found, c.found) << c.query;
    }
    DestroySingleObject(manager);
}

TEST(ResourceManager, DependenciesLoadDepthFirstInStoredOrderAndCyclesEnd) {
    RecordingManager recording;
    ManagerScope scope(recording);
    ResourceManager* manager = NewResourceManager();
    // A needs B and C, B needs D and A (a cycle), D needs B.
    const int A = 2, B = 4, C = 6, D = 8;
    manager->AddDependencies(A, {B, C});
    manager->AddDependencies(B, {D, A});
    manager->AddDependencies(D, {B});
    manager->PreloadDependencies(A);
    EXPECT_EQ(recording.loads, (std::vector<int>{B, D, A, C}));

    manager->PreloadDependencies(C);  // no entry: nothing more
    EXPECT_EQ(recording.loads.size(), 4u);
    DestroySingleObject(manager);
}

TEST(ResourceManager, LongDependencyChainNeedsNoRecursion) {
    RecordingManager recording;
    ManagerScope scope(recording);
    ResourceManager* manager = NewResourceManager();
    const int count = 100000;
    for (int i = 1; i <= count; ++i) manager->AddDependencies(2 * i, {2 * (i + 1)});
    manager->PreloadDependencies(2);
    EXPECT_EQ(recording.loads.size(), size_t(count));
    DestroySingleObject(manager);
}

TEST(BuiltinResources, TableHasSeventyEntriesMatchedByExactClass) {
    BuiltinResourceManager registry;
    registry.InitializeResources();
    ASSERT_EQ(registry.GetEntries().size(), 70u);
    EXPECT_EQ(registry.GetResourcePath(), "Library/orvan default resources");

    int fontID = 0, materialID = 0, textureID = 0, softID = 0;
    for (const auto& entry : registry.GetEntries()) {
        if (std::string(entry.name) == "Arial.ttf") {
            if (entry.classID == Object::StringToClassID("Font")) fontID = entry.instanceID;
            if (entry.classID == Object::StringToClassID("Material")) materialID = entry.instanceID;
            if (entry.classID == kClassTexture2D) textureID = entry.instanceID;
        }
        if (std::string(entry.name) == "Soft.psd") softID = entry.instanceID;
    }
    EXPECT_NE(fontID, 0);
    EXPECT_NE(fontID, materialID);
    EXPECT_NE(fontID, textureID);
    EXPECT_NE(materialID, textureID);

    // The entry's object, as if already loaded from the resource file.
    Object* soft = Object::CreateByClassID(kClassTexture2D, softID);
    ASSERT_NE(soft, nullptr);
    {
        LogCapture log;
        EXPECT_EQ(registry.GetResource(kClassTexture, "Soft.psd"), nullptr);
        EXPECT_EQ(registry.GetResource(kClassTexture2D, "UI/UI-Default.shader"), nullptr);
        EXPECT_TRUE(log.Messages().empty());
    }
    EXPECT_EQ(registry.GetResource(kClassTexture2D, "Soft.psd"), soft);
    DestroySingleObject(soft);

    // Listed but not loadable: the error, and null.
    LogCapture log;
    EXPECT_EQ(registry.GetResource(kClassTexture2D, "WarningSign.psd"), nullptr);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"The resource WarningSign.psd could not be loaded from the resource file!"}));
}

TEST(BuiltinResources, BeforeInitialisationOnlyFiveNamesAreLookedUp) {
    BuiltinResourceManager registry;
    registry.InitializeResources();
    int haloID = 0, softID = 0;
    for (const auto& entry : registry.GetEntries()) {
        if (std::string(entry.name) == "Internal-Halo.shader") haloID = entry.instanceID;
        if (std::string(entry.name) == "Soft.psd") softID = entry.instanceID;
    }
    const int shaderClass = Object::StringToClassID("Shader");
    Object* halo = Object::CreateByClassID(shaderClass, haloID);
    Object* soft = Object::CreateByClassID(kClassTexture2D, softID);
    registry.MarkUninitializedForTesting();
    EXPECT_EQ(registry.GetResource(shaderClass, "Internal-Halo.shader"), halo);
    EXPECT_EQ(registry.GetResource(kClassTexture2D, "Soft.psd"), nullptr);
    DestroySingleObject(halo);
    DestroySingleObject(soft);
}
