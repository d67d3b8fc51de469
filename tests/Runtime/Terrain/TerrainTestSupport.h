#pragma once
// The engine with the 3D physics and terrain modules and the physics kit,
// started once for the binary; small builders of terrain data.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Terrain/TerrainData.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

class GfxDeviceRecorder;
class Shader;

namespace terraintest {

// The game objects that heard "OnTerrainChanged", in order.
std::vector<std::string>& Heard();
// What a Switcher does when it hears the message: the data to change, the
// user it removes and the one it adds (either may be null).
struct SwitchPlan {
    TerrainData* data = nullptr;
    Orvan::GameObject* remove = nullptr;
    Orvan::GameObject* add = nullptr;
};
SwitchPlan& Plan();

// Records its game object's name on "OnTerrainChanged".
class Listener : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("TerrainTest", Listener, OrvanEngine::ScriptBehaviour);

public:
    void OnTerrainChanged();
    SR_METHOD(OnTerrainChanged);
};

// Records like a Listener, then carries out the plan once: a handler that
// disables one terrain and enables another meanwhile.
class Switcher : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("TerrainTest", Switcher, OrvanEngine::ScriptBehaviour);

public:
    void OnTerrainChanged();
    SR_METHOD(OnTerrainChanged);
};

// A heightmap of the given levels (side 16 * 2^levels + 1) whose sample at
// (x, z) is sample(x, z), with its patch data computed.
template <class SampleAt>
void FillHeightmap(Heightmap& heightmap, int levels, const Vector3f& scale, const SampleAt& sample) {
    const int side = 16 * (1 << levels) + 1;
    heightmap.m_Width = heightmap.m_Height = side;
    heightmap.m_Levels = levels;
    heightmap.m_Scale = scale;
    heightmap.m_Heights.assign(size_t(side) * size_t(side), 0);
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z) heightmap.m_Heights[size_t(x) * size_t(side) + size_t(z)] = int16_t(sample(x, z));
    heightmap.RecomputeAllPatches();
}

// The shader the script mapper (made first when needed) finds under the
// name; one made from the text when there is none. An empty text leaves it
// unparsed, which the device reports as unsupported.
Shader* ProvideShader(const char* name, const std::string& text);

// One recording device for the binary: shaders parsed while it is installed
// keep state made by it. Installed by DrawingFixture for its tests.
GfxDeviceRecorder& Recorder();

class TerrainFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void AddListener(Orvan::GameObject* gameObject, bool switcher = false);

    TerrainData* MakeData(const char* name = "Ground Data");
    // A root object at the position with the components.
    Orvan::GameObject* Make(const char* name, std::initializer_list<const char*> components, Vector3f position);
    template <class T>
    T* Get(Orvan::GameObject* gameObject) {
        return static_cast<T*>(gameObject->FindComponentDerivedFrom(T::kClassID));
    }
    void Destroy(Orvan::GameObject* gameObject);
    void DestroyData(TerrainData* data);
    void Step(int steps = 1);

    std::vector<Orvan::GameObject*> m_Objects;
    std::vector<TerrainData*> m_Data;

private:
    std::optional<scriptingtest::ScopedScriptManager> m_ScopedManager;
};

// A terrain fixture with the recording device installed.
class DrawingFixture : public TerrainFixture {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace terraintest
