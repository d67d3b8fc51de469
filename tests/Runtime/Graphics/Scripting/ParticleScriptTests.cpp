// Particle systems played, stopped and asked for life with their children:
// the tree is collected root first and depth first, and a child without a
// particle system cuts off everything below it.
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Particles/Scripting/ParticlesScriptingModule.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Transform.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

// Game objects, components and particle systems from script code; the
// binary's environment (GraphicsScriptAPITests.cpp) starts them.
[[maybe_unused]] const bool s_Modules = [] {
    GetModuleRegistry().Register(&RegisterSceneBindingsModule);
    GetModuleRegistry().Register(&RegisterParticlesScriptingModule);
    return true;
}();

using OrvanEngine::GameObject;
using OrvanEngine::ParticleSystem;
using sr::Str;

class ParticleScript : public ::testing::Test {
protected:
    sr::Ref<GameObject> Child(const char* name, const sr::Ref<GameObject>& parent) {
        sr::Ref<GameObject> go = GameObject::Create(Str(name));
        if (parent.get()) go->get_transform()->set_parent(parent->get_transform());
        return go;
    }
    sr::Ref<ParticleSystem> AddSystem(const sr::Ref<GameObject>& go) {
        return GameObject::As<ParticleSystem>(go->AddComponent(Str("ParticleSystem")));
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
};

TEST_F(ParticleScript, AChildWithoutASystemCutsOffItsSubtree) {
    sr::Ref<GameObject> root = Child("Root", nullptr);
    sr::Ref<GameObject> bare = Child("Bare", root);
    sr::Ref<GameObject> leaf = Child("Leaf", bare);
    sr::Ref<GameObject> side = Child("Side", root);
    sr::Ref<ParticleSystem> rootSystem = AddSystem(root);
    sr::Ref<ParticleSystem> leafSystem = AddSystem(leaf);
    sr::Ref<ParticleSystem> sideSystem = AddSystem(side);
    ASSERT_TRUE(rootSystem.get() && leafSystem.get() && sideSystem.get());

    // All three play on awake; stopping and clearing with the children
    // leaves the grandchild alone.
    rootSystem->Stop();
    rootSystem->Clear();
    EXPECT_TRUE(leafSystem->get_isPlaying());
    ParticleSystem::Internal_Stop(leafSystem);
    ParticleSystem::Internal_Clear(leafSystem);
    EXPECT_FALSE(leafSystem->get_isPlaying());
    EXPECT_FALSE(rootSystem->get_isPlaying());
    EXPECT_FALSE(sideSystem->get_isPlaying());

    rootSystem->Play();
    EXPECT_TRUE(rootSystem->get_isPlaying());
    EXPECT_TRUE(sideSystem->get_isPlaying());
    EXPECT_FALSE(leafSystem->get_isPlaying());

    // The grandchild's life is not asked either.
    rootSystem->Stop();
    rootSystem->Clear();
    leafSystem->Play(false);
    EXPECT_TRUE(leafSystem->IsAlive());
    EXPECT_FALSE(rootSystem->IsAlive());
    sideSystem->Play(false);
    EXPECT_TRUE(rootSystem->IsAlive());

    OrvanEngine::Object::DestroyImmediate(root);
}

}  // namespace
