// Behaviours, particle systems, text assets and gizmos through the script API.
#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Core/Objects/TextAsset.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/BehaviourInternalCalls.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Gizmos.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/TextAsset.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

namespace {

using OrvanEngine::GameObject;
using scenetest::Thrown;
using sr::Str;

class BehaviourBindings : public scenetest::SceneFixture {
protected:
    sr::Ref<OrvanEngine::ParticleSystem> AddSystem(const sr::Ref<GameObject>& go) {
        return GameObject::As<OrvanEngine::ParticleSystem>(go->AddComponent(Str("ParticleSystem")));
    }
};

TEST_F(BehaviourBindings, EveryCallOfTheGroupIsRegistered) {
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::BehaviourInternalCallNames()),
              std::vector<std::string>{});
}

TEST_F(BehaviourBindings, DisablingABehaviourTakesItOutOfTheActiveAndEnabledState) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Lamp"));
    sr::Ref<OrvanEngine::Light> light = go->AddComponent<OrvanEngine::Light>();
    ASSERT_TRUE(light != nullptr);
    EXPECT_TRUE(light->get_enabled());
    EXPECT_TRUE(light->get_isActiveAndEnabled());
    light->set_enabled(false);
    EXPECT_FALSE(light->get_enabled());
    EXPECT_FALSE(light->get_isActiveAndEnabled());
    light->set_enabled(true);
    go->SetActive(false);
    EXPECT_TRUE(light->get_enabled());
    EXPECT_FALSE(light->get_isActiveAndEnabled());
    // A destroyed behaviour is a null reference.
    OrvanEngine::Object::DestroyImmediate(light);
    EXPECT_EQ(Thrown([&] { light->get_enabled(); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(BehaviourBindings, AParticleSystemPlaysStopsWithLiveParticlesAndClears) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Smoke"));
    sr::Ref<OrvanEngine::ParticleSystem> system = AddSystem(go);
    ASSERT_TRUE(system != nullptr);
    EXPECT_TRUE(go->get_transform()->get_particleSystem() == system);
    auto* native = static_cast<ParticleSystem*>(system->GetCachedPtr());
    system->Stop();
    system->Clear();
    native->SetDuration(2.5f);
    native->SetStartDelay(0.5f);
    native->SetStartLifetime(4.0f);
    EXPECT_EQ(system->get_duration(), 2.5f);
    EXPECT_EQ(system->get_startDelay(), 0.5f);
    EXPECT_EQ(system->get_startLifetime(), 4.0f);
    system->set_startSpeed(7.0f);
    EXPECT_EQ(native->GetStartSpeed(), 7.0f);

    EXPECT_FALSE(system->IsAlive());
    system->Play();
    EXPECT_TRUE(system->get_isPlaying());
    native->GetEmissionModule().GetEmissionData().rate.SetScalar(20.0f);
    native->UpdateSingle(false, false, 0, 1.0f);  // past the delay, emitting
    ASSERT_GT(native->GetParticleCount(), 0u);
    system->Stop();
    EXPECT_TRUE(system->IsAlive());  // stopped, its particles still live
    system->Clear();
    EXPECT_FALSE(system->get_isPlaying());
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(BehaviourBindings, PlayStopAndClearReachTheChildSystemsOnlyWhenAsked) {
    sr::Ref<GameObject> parent = GameObject::Create(Str("Fire"));
    sr::Ref<GameObject> child = GameObject::Create(Str("Sparks"));
    child->get_transform()->set_parent(parent->get_transform());
    sr::Ref<OrvanEngine::ParticleSystem> outer = AddSystem(parent);
    sr::Ref<OrvanEngine::ParticleSystem> inner = AddSystem(child);
    outer->Stop();
    outer->Clear();  // both were playing on awake
    auto* innerNative = static_cast<ParticleSystem*>(inner->GetCachedPtr());
    auto* outerNative = static_cast<ParticleSystem*>(outer->GetCachedPtr());

    outer->Play(false);
    EXPECT_TRUE(outer->get_isPlaying());
    EXPECT_FALSE(inner->get_isPlaying());
    outer->Play();
    EXPECT_TRUE(inner->get_isPlaying());
    innerNative->UpdateSingle(false, false, 0, 0.5f);  // the child has live particles
    outer->Stop();
    outer->Clear(false);
    EXPECT_FALSE(outer->get_isPlaying());
    EXPECT_FALSE(OrvanEngine::ParticleSystem::Internal_IsAlive(outer));
    EXPECT_TRUE(OrvanEngine::ParticleSystem::Internal_IsAlive(inner));
    EXPECT_TRUE(outer->IsAlive());  // with its children
    EXPECT_EQ(outerNative->GetParticleCount(), 0u);
}

TEST_F(BehaviourBindings, ParticleSystemsKeepTheirSettingsInTheirCopies) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Dust"));
    sr::Ref<OrvanEngine::ParticleSystem> system = AddSystem(go);
    auto* native = static_cast<ParticleSystem*>(system->GetCachedPtr());
    native->SetDuration(3.0f);
    native->SetStartLifetime(1.5f);
    system->set_startSpeed(9.0f);
    sr::Ref<GameObject> copy = OrvanEngine::Object::Instantiate(go);
    sr::Ref<OrvanEngine::ParticleSystem> copied =
        GameObject::As<OrvanEngine::ParticleSystem>(copy->GetComponent(sr::GetSystemType<OrvanEngine::ParticleSystem>()));
    ASSERT_TRUE(copied != nullptr);
    EXPECT_EQ(copied->get_duration(), 3.0f);
    EXPECT_EQ(copied->get_startLifetime(), 1.5f);
    EXPECT_EQ(static_cast<ParticleSystem*>(copied->GetCachedPtr())->GetStartSpeed(), 9.0f);
}

TEST_F(BehaviourBindings, TextStopsAtTheFirstZeroByteWhileBytesKeepThemAll) {
    auto* native = static_cast<TextAsset*>(Object::CreateByClassID(kClassTextAsset));
    ASSERT_NE(native, nullptr);
    native->SetScript(EngineString("ab\0cd", 5));
    auto asset = sr::Ref<OrvanEngine::TextAsset>(
        static_cast<OrvanEngine::TextAsset*>(GetOrCreateScriptingWrapper(native)));
    ASSERT_TRUE(asset != nullptr);
    EXPECT_EQ(asset->get_text()->ToUtf8(), "ab");
    sr::Ref<sr::Array<uint8_t>> bytes = asset->get_bytes();
    ASSERT_EQ(bytes->Length(), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->Data()), 5), std::string("ab\0cd", 5));
    native->SetScript(EngineString());
    EXPECT_EQ(asset->get_bytes()->Length(), 0);
    EXPECT_EQ(asset->get_text()->ToUtf8(), "");
    DestroySingleObject(native);
}

TEST_F(BehaviourBindings, GizmoCallsDoNothingEvenWithNullArguments) {
    EXPECT_EQ(Thrown([] {
                  OrvanEngine::Gizmos::DrawLine({}, {1, 2, 3});
                  OrvanEngine::Gizmos::DrawIcon({}, nullptr);
                  OrvanEngine::Gizmos::set_color({});
                  OrvanEngine::BehaviourInternalCalls::Gizmos_DrawLine(nullptr, nullptr);
                  OrvanEngine::BehaviourInternalCalls::Gizmos_SetColor(nullptr);
              }),
              "");
}

}  // namespace
