#pragma once
// The engine with the navigation, 3D physics and terrain modules, started
// once for the binary; a fixture that builds levels from the tile writer.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Tools/DataBuilder/NavTiles/NavTileWriter.h"

namespace navtest {

// The texts logged since the fixture began.
std::vector<std::string>& Logs();
int CountLogs(const std::string& text);

// 10 m tiles from the origin, room for 16 tiles of 256 polygons.
dtMeshSetup Setup(int maxPolygons = 256);
std::vector<unsigned char> TileSet(const dtMeshSetup& setup, const std::vector<NavTileSource>& tiles);
// A w x h grid of tiles of n x n quads each.
std::vector<unsigned char> GridSet(int w, int h, int n = 2, int maxPolygons = 256);

class NavFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    NavMesh* MakeAsset(const std::vector<unsigned char>& blob);
    // The settings name the asset (null for none) and load as a level does.
    void LoadLevel(NavMesh* asset);
    Orvan::GameObject* Make(const char* name, std::initializer_list<const char*> components, Vector3f position,
                            Vector3f scale = Vector3f(1, 1, 1));
    template <class T>
    T* Get(Orvan::GameObject* gameObject) {
        return static_cast<T*>(gameObject->FindComponentDerivedFrom(T::kClassID));
    }
    void Destroy(Orvan::GameObject* gameObject);
    // One manager update with this delta time.
    void Frame(float dt = 1.0f / 30.0f);

    NavMeshManager& manager() { return *GetNavMeshManager(); }
    NavMeshSettings& settings() { return *GetNavMeshSettings(); }
    dtCrowdManager& crowd() { return *manager().GetCrowd(); }

    std::vector<Orvan::GameObject*> m_Objects;
    std::vector<NavMesh*> m_Assets;
};

}  // namespace navtest
