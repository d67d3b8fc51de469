// A small scene driven from a script component inside the player's frame.
#include <string>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Core/Objects/TextAsset.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Gizmos.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/TextAsset.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

namespace {

using OrvanEngine::GameObject;
using scenetest::FrameScript;
using sr::Str;

// The frame renders and presents: a recording device stands in for the GPU.
class PlayerLoopScene : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override {
        FrameScript::Step() = nullptr;
        if (m_Text) DestroySingleObject(m_Text);
        SetGfxDevice(nullptr);
        SceneFixture::TearDown();
    }
    GfxDeviceRecorder m_Device;
    TextAsset* m_Text = nullptr;
};

TEST_F(PlayerLoopScene, AScriptDrivesTheSceneThroughTheScriptAPIFrameByFrame) {
    m_Text = static_cast<TextAsset*>(Object::CreateByClassID(kClassTextAsset));
    m_Text->SetScript("level: 3");
    sr::Ref<OrvanEngine::TextAsset> text(static_cast<OrvanEngine::TextAsset*>(GetOrCreateScriptingWrapper(m_Text)));

    sr::Ref<GameObject> root = GameObject::Create(Str("Root"));
    sr::Ref<GameObject> lamp = GameObject::Create(Str("Lamp"));
    sr::Ref<GameObject> sparks = GameObject::Create(Str("Sparks"));
    lamp->get_transform()->set_parent(root->get_transform());
    sparks->get_transform()->set_parent(root->get_transform());
    ASSERT_TRUE(lamp->AddComponent<OrvanEngine::Light>() != nullptr);
    ASSERT_TRUE(root->AddComponent(Str("ParticleSystem")) != nullptr);
    ASSERT_TRUE(sparks->AddComponent(Str("ParticleSystem")) != nullptr);
    sr::Ref<FrameScript> script = root->AddComponent<FrameScript>();
    ASSERT_TRUE(script != nullptr);

    std::string readText;
    bool aliveAfterStop = true;
    FrameScript::Step() = [&](FrameScript& self) {
        auto system = self.GetComponent<OrvanEngine::ParticleSystem>();
        switch (self.frames) {
        case 1:
            system->set_startSpeed(2.0f);
            system->Play();
            readText = text->get_text()->ToUtf8();
            self.GetComponentInChildren<OrvanEngine::Light>()->set_enabled(false);
            OrvanEngine::Gizmos::DrawLine({}, {0, 1, 0});
            break;
        case 2:
            system->Stop();
            aliveAfterStop = system->IsAlive();
            OrvanEngine::Object::Destroy(self.get_transform()->Find(Str("Lamp"))->get_gameObject());
            break;
        default:
            break;
        }
    };

    GetTimeManager()->ResetClocks();
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(PlayerLoop()) << frame;

    EXPECT_EQ(script->frames, 3);
    EXPECT_EQ(readText, "level: 3");
    auto systems = root->GetComponentsInChildren<OrvanEngine::ParticleSystem>();
    ASSERT_EQ(systems->Length(), 2);
    for (const auto& system : *systems) EXPECT_FALSE(system->get_isPlaying());
    // Stopping: alive until the end of the frame's particle update finds no particle left.
    EXPECT_TRUE(aliveAfterStop);
    EXPECT_TRUE(lamp == nullptr);
    EXPECT_EQ(root->get_transform()->get_childCount(), 1);
}

}  // namespace
