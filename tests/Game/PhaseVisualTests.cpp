// The environment phase's visuals: the backdrop shown for the run's section
// with its glow and tint faded, the texture blend of a renderer, and the
// environment sets with their material values faded; each fade reaches its
// target on its last frame, and an index beyond the authored arrays stops
// the operation without reading past them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Scene/LightingController.h"
#include "Game/Scene/Environment/EnvironmentContentChecks.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Scene/Environment/PhaseVisuals.h"
#include "Game/Scene/Environment/PhaseEnvironmentMaterials.h"
#include "Game/Scene/Environment/PhaseTextureBlend.h"
#include "Game/Scene/Environment/PhaseBackdropController.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Track/TrackDatabase.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Texture.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {
namespace phasevisuals {

using Game::EnvironmentPhaseManager;
using Game::PhaseBackdropController;
using Game::PhaseEnvironmentMaterials;
using Game::PhaseTextureBlend;
using OrvanEngine::Color;
namespace N = Game::PhaseVisualNames;

constexpr Color kCurrent(0.5f, 0.2f, 0.1f, 0.3f);
constexpr Color kTarget(0.1f, 0.4f, 0.6f, 0.5f);

::testing::AssertionResult Near(Color a, Color b) {
    const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    if (d < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << " " << a.g << " " << a.b << " " << a.a << ") vs (" << b.r
                                         << " " << b.g << " " << b.b << " " << b.a << ")";
}

int TagNumber(const char* name) {
    static int next = kFirstUserTag + 811;
    int tag = StringToTag(name);
    if (tag < 0) {
        while (!TagToString(next).empty()) ++next;
        RegisterDefaultTag(tag = next, name);
    }
    return tag;
}

class PhaseVisualTest : public GameFrameTest {
protected:
    // Shaders check their passes against the device.
    void SetUp() override {
        previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
        GameFrameTest::SetUp();
        // The manager only holds the durations here: the tests send the phases.
        phases = Add<EnvironmentPhaseManager>(Make("Phases"));
        Game::EventBus::RemoveAllListeners(phases);
        phases->backdropFadeDuration = phases->materialFadeDuration = phases->textureBlendDuration = 0.4f;
        database = Add<Game::TrackDatabase>(Make("Track"));
        Frame();
    }
    void TearDown() override {
        Game::DeviceFeatureTable::switched = nullptr;
        PhaseEnvironmentMaterials::generatedMaterialsReady = false;
        GameFrameTest::TearDown();
        for (auto it = shaders.rbegin(); it != shaders.rend(); ++it) DestroySingleObject(*it);
        SetGfxDevice(previous);
    }
    // A section with these visual indices.
    void Section(int backdrop, int blend, int environment) {
        auto section = sr::New<Game::TrackTheme>();
        section->backdropIndex = backdrop;
        section->blendTextureIndex = blend;
        section->environmentIndex = environment;
        database->Themes->Add(section);
    }
    static void RunStart(int section) {
        Game::EventBus::Send<Game::Events::RunStartInfo>(sr::New<Game::RunStartRecord>(0.0f, 0, section, 0));
    }
    static void Phase(int phase) {
        Game::EventBus::Send<Game::Events::EnvironmentPhaseChanged>(static_cast<Game::EnvironmentPhase>(phase));
    }
    // The lighting's first light now at kCurrent, blending to kTarget.
    void Lighting() {
        auto lighting = Add<Game::LightingController>(Make("Lights"));
        lighting->lightCount = 1;
        Frame();
        lighting->StopAllCoroutines();
        lighting->colours = sr::Array<Color>::New(1);
        (*lighting->colours)[0] = kCurrent;
        lighting->targetColours = sr::Array<Color>::New(1);
        (*lighting->targetColours)[0] = kTarget;
    }
    // An object drawn with a material of its own.
    sr::Ref<OrvanEngine::GameObject> Drawn(const char* name, const char* tag = nullptr) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        if (tag != nullptr) native->SetTag(TagNumber(tag));
        auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
        shader->Reset();
        shaders.push_back(shader);
        shader->SetScript(EngineString(
            "Shader \"Test/Phase\" { Properties { _BlendFrom (\"F\", 2D) = \"white\" {} _BlendTo (\"T\", 2D) = \"white\" {}"
            " _EnvFrom (\"F\", 2D) = \"white\" {} _EnvTo (\"T\", 2D) = \"white\" {} } SubShader { Pass { } } }"));
        auto object = sr::Ref<OrvanEngine::GameObject>(
            static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
        object->get_renderer()->set_sharedMaterial(OrvanEngine::Material::Create(
            sr::Ref<OrvanEngine::Shader>(static_cast<OrvanEngine::Shader*>(GetOrCreateScriptingWrapper(shader)))));
        return object;
    }
    static sr::Ref<OrvanEngine::Material> MaterialOf(const sr::Ref<OrvanEngine::GameObject>& object) {
        return object->get_renderer()->get_sharedMaterial();
    }
    static sr::Ref<System::String> Name(std::string_view name) { return sr::Str(name); }

    sr::Ref<EnvironmentPhaseManager> phases;
    sr::Ref<Game::TrackDatabase> database;
    std::vector<Shader*> shaders;
    GfxDeviceRecorder device;
    GfxDevice* previous = nullptr;
};

TEST_F(PhaseVisualTest, HandlersAreFoundByName) {
    const auto phase = BusHandler("EnvironmentPhaseChanged"), start = BusHandler("RunStartInfo");
    EXPECT_TRUE(MethodsFoundByName(PhaseBackdropController::StaticClass(), {phase, start, BusHandler("LevelReady")}));
    EXPECT_TRUE(MethodsFoundByName(PhaseTextureBlend::StaticClass(), {phase, start}));
    EXPECT_TRUE(MethodsFoundByName(PhaseEnvironmentMaterials::StaticClass(),
                                   {phase, start, BusHandler("GeneratedMaterialsReady")}));
}

TEST_F(PhaseVisualTest, TheBackdropOfTheSectionShowsAndItsGlowAndTintFadeToThePhaseOnTheLastFrame) {
    Section(0, 0, 0);
    Section(1, 0, 0);
    Lighting();
    const auto a = Drawn("BackdropA"), b = Drawn("BackdropB");
    auto backdrop = Add<PhaseBackdropController>(Make("Backdrop"));
    backdrop->phaseTints = sr::Array<Color>::New(4);
    (*backdrop->phaseTints)[2] = Color(0.8f, 0.4f, 0.0f, 1.0f);
    RunStart(1);
    Phase(2);
    EXPECT_FALSE(a->get_renderer()->get_enabled());
    EXPECT_TRUE(b->get_renderer()->get_enabled());
    EXPECT_TRUE(Near(backdrop->glowFrom, Color(0.65f, 0.26f, 0.13f, 1.0f)));  // RGB x 1.3, alpha 1
    EXPECT_TRUE(Near(backdrop->glowTo, Color(0.13f, 0.52f, 0.78f, 1.0f)));

    // T = 0.4 s at 0.1 s a frame: t = 0.25 at once, 0.5, 0.75, then 1 on the last frame.
    const auto material = MaterialOf(b);
    const Color tintTo = (*backdrop->phaseTints)[2];
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
        if (t > 0.25f) Frame();
        EXPECT_TRUE(Near(material->GetColor(Name(N::BackdropTintProperty)), Color::Lerp(Color(), tintTo, t))) << t;
        EXPECT_TRUE(Near(material->GetColor(Name(N::BackdropGlowProperty)),
                         Color::Lerp(backdrop->glowFrom, backdrop->glowTo, t)))
            << t;
    }
    // A new phase starts from the tint reached; section 0 shows the first backdrop.
    RunStart(0);
    Phase(3);
    EXPECT_TRUE(Near(backdrop->tintFrom, tintTo));
    EXPECT_TRUE(a->get_renderer()->get_enabled());
    EXPECT_FALSE(b->get_renderer()->get_enabled());
}

TEST_F(PhaseVisualTest, ABackdropMissingFromTheSceneOrBeyondTheArraysSwitchesNothing) {
    Section(0, 0, 0);
    Section(2, 0, 0);  // a backdrop index beyond the two names
    const auto a = Drawn("BackdropA");
    auto backdrop = Add<PhaseBackdropController>(Make("Backdrop"));
    backdrop->phaseTints = sr::Array<Color>::New(4);
    (*backdrop->phaseTints)[1] = Color(1, 1, 1, 1);
    RunStart(0);
    Phase(1);
    Frames(5);
    EXPECT_FALSE(backdrop->backdropsResolved);  // no "BackdropB": nothing switched, no fade
    EXPECT_TRUE(a->get_renderer()->get_enabled());
    EXPECT_FALSE(MaterialOf(a)->HasProperty(Name(N::BackdropTintProperty)) &&
                 MaterialOf(a)->GetColor(Name(N::BackdropTintProperty)).r > 0.0f);

    const auto b = Drawn("BackdropB");
    RunStart(1);
    Phase(1);
    EXPECT_TRUE(backdrop->backdropsResolved);
    EXPECT_TRUE(a->get_renderer()->get_enabled());  // index 2 stops before switching anything
    EXPECT_TRUE(b->get_renderer()->get_enabled());
    EXPECT_EQ(backdrop->backdropIndex, 0);
}

TEST_F(PhaseVisualTest, AFadeOfNoDurationAppliesNothing) {
    phases->backdropFadeDuration = 0;
    Section(0, 0, 0);
    const auto a = Drawn("BackdropA");
    Drawn("BackdropB");
    auto backdrop = Add<PhaseBackdropController>(Make("Backdrop"));
    backdrop->phaseTints = sr::Array<Color>::New(4);
    (*backdrop->phaseTints)[1] = Color(1, 1, 1, 1);
    RunStart(0);
    Phase(1);
    Frames(3);
    EXPECT_TRUE(Near(backdrop->tint, Color()));
    EXPECT_TRUE(Near(MaterialOf(a)->GetColor(Name(N::BackdropTintProperty)), Color()));
}

TEST_F(PhaseVisualTest, TheTextureBlendTakesThePhasesArrayAtTheSectionsIndex) {
    Section(0, 1, 0);
    Section(0, 3, 0);  // beyond the arrays
    const auto target = Drawn("Ground");
    auto blend = Add<PhaseTextureBlend>(target);
    blend->targetRenderer = target->get_renderer();
    using Textures = PhaseTextureBlend::TextureArray;
    sr::Ref<Textures>* arrays[] = {&blend->phase0Textures, &blend->phase1Textures, &blend->phase2Textures,
                                   &blend->phase3Textures};
    for (sr::Ref<Textures>* array : arrays) {
        *array = Textures::New(2);
        for (int i = 0; i < 2; ++i) (**array)[i] = OrvanEngine::Texture2D::Create(2, 2);
    }
    RunStart(0);
    EXPECT_EQ(blend->GetPhaseTexture(2), (*blend->phase2Textures)[1]);
    EXPECT_EQ(blend->GetPhaseTexture(3), (*blend->phase3Textures)[1]);  // the first declared array
    EXPECT_EQ(blend->GetPhaseTexture(5), nullptr);

    Phase(1);
    const auto material = MaterialOf(target);  // the renderer's own copy, made at the first blend
    Frames(2);
    Phase(2);  // the first blend goes on beside the second
    EXPECT_EQ(material->GetTexture(Name(N::BlendFromTextureProperty)), (*blend->phase1Textures)[1]);
    EXPECT_EQ(material->GetTexture(Name(N::BlendToTextureProperty)), (*blend->phase2Textures)[1]);
    EXPECT_FLOAT_EQ(material->GetFloat(Name(N::BlendProperty)), 0.25f);  // the first step at once
    Frames(4);
    EXPECT_FLOAT_EQ(material->GetFloat(Name(N::BlendProperty)), 1.0f);

    // A phase with no texture and an index beyond the arrays change nothing.
    Phase(5);
    RunStart(1);
    Phase(3);
    EXPECT_EQ(material->GetTexture(Name(N::BlendToTextureProperty)), (*blend->phase2Textures)[1]);
    EXPECT_FLOAT_EQ(material->GetFloat(Name(N::BlendProperty)), 1.0f);
}

class EnvironmentMaterialsTest : public PhaseVisualTest {
protected:
    void Settings() {
        auto settings = Add<Game::PhaseEnvironmentSettings>(Make("Settings"));
        using Floats = Game::PhaseEnvironmentSettings::FloatArray;
        settings->phaseValueA = Floats::New(4);
        settings->phaseValueB = Floats::New(4);
        settings->phaseValueC = Floats::New(4);
        settings->phaseTextures = Game::PhaseEnvironmentSettings::TextureArray::New(4);
        for (int p = 0; p < 4; ++p) {
            (*settings->phaseValueA)[p] = 0.1f * (p + 1);
            (*settings->phaseValueB)[p] = 10.0f * (p + 1);
            (*settings->phaseValueC)[p] = 0.5f * p;  // phase 3's 1.5 is clamped to 1
            (*settings->phaseTextures)[p] = OrvanEngine::Texture2D::Create(2, 2);
        }
        settings->secondGroupShade = 0.25f;
    }
    sr::Ref<PhaseEnvironmentMaterials> Materials() {
        // The component looks its sets up by tag: the game's tag table has
        // both, whichever test runs first.
        TagNumber("EnvironmentSetA");
        TagNumber("EnvironmentSetB");
        auto materials = Add<PhaseEnvironmentMaterials>(Make("Environment"));
        Frame();
        return materials;
    }
};

TEST_F(EnvironmentMaterialsTest, OnlyTheSectionsEnvironmentSetStaysActiveAndItsValuesFade) {
    Game::DeviceFeatureTable::SetFeatureEnabled(N::GeneratedMaterialsFeature, false);
    Section(0, 0, 1);
    Settings();
    Lighting();
    const auto a0 = Drawn("Hills EnvironmentA", "EnvironmentSetA"), a1 = Drawn("Hills EnvironmentB", "EnvironmentSetA");
    const auto b0 = Drawn("Trees EnvironmentA", "EnvironmentSetB"), b1 = Drawn("Trees EnvironmentB", "EnvironmentSetB");
    auto materials = Materials();
    EXPECT_TRUE(Near(MaterialOf(a1)->GetColor(Name(N::EnvTintProperty)), kCurrent));
    RunStart(0);
    Phase(2);
    EXPECT_FALSE(a0->get_activeSelf());
    EXPECT_FALSE(b0->get_activeSelf());
    EXPECT_TRUE(a1->get_activeSelf());
    EXPECT_TRUE(b1->get_activeSelf());
    EXPECT_EQ(MaterialOf(a1)->GetTexture(Name(N::EnvToTextureProperty)), (*materials->textures)[2]);
    EXPECT_EQ(MaterialOf(a1)->GetTexture(Name(N::EnvFromTextureProperty)), (*materials->textures)[0]);
    Frames(4);
    const auto a = MaterialOf(a1), b = MaterialOf(b1);
    EXPECT_TRUE(Near(a->GetColor(Name(N::EnvShadeProperty)), Color(0.3f, 0.3f, 0.3f, 1.0f)));
    EXPECT_TRUE(Near(b->GetColor(Name(N::EnvShadeProperty)), Color(0.75f, 0.75f, 0.75f, 1.0f)));
    EXPECT_FLOAT_EQ(a->GetFloat(Name(N::EnvValueProperty)), 30.0f);
    EXPECT_FLOAT_EQ(b->GetFloat(Name(N::EnvBlendProperty)), 1.0f);
    EXPECT_TRUE(Near(a->GetColor(Name(N::EnvTintProperty)), kTarget));

    // A phase beyond the four keeps the last targets but still shows the set.
    a1->SetActive(false);
    Phase(5);
    EXPECT_TRUE(a1->get_activeSelf());
    EXPECT_FLOAT_EQ(materials->toValues->b, 30.0f);
    EXPECT_EQ(materials->toValues->texture, (*materials->textures)[2]);
}

TEST_F(EnvironmentMaterialsTest, TheGlobalValueWaitsForTheGeneratedMaterialsAndIsClamped) {
    Game::DeviceFeatureTable::SetFeatureEnabled(N::GeneratedMaterialsFeature, true);
    Section(0, 0, 0);
    Settings();
    const auto scenery = Drawn("Scenery");
    auto materials = Materials();
    RunStart(0);
    Phase(3);
    Frames(6);  // no provider yet: the fade waits
    EXPECT_EQ(materials->generatedMaterials, nullptr);
    auto provider = Add<Game::GeneratedMaterialProvider>(Make("Provider"));
    provider->materials = Game::GeneratedMaterialProvider::MaterialArray::New(1);
    (*provider->materials)[0] = MaterialOf(scenery);
    Frames(5);
    ASSERT_NE(materials->generatedMaterials, nullptr);
    EXPECT_FLOAT_EQ(MaterialOf(scenery)->GetFloat(Name(N::EnvGlobalProperty)), 1.0f);

    // Materials started after the provider was ready fetch its list at start.
    auto late = Materials();
    ASSERT_NE(late->generatedMaterials, nullptr);
    EXPECT_EQ(late->generatedMaterials->get_Count(), 1);
}

TEST_F(EnvironmentMaterialsTest, MaterialsAreFoundByTheirShadersNameOnce) {
    const auto one = Drawn("One"), two = Drawn("Two");
    two->get_renderer()->set_sharedMaterial(MaterialOf(one));
    const auto found = PhaseEnvironmentMaterials::FindMaterialsUsingShader(sr::Str("Test/Phase"));
    int count = 0;
    for (const auto& material : *found) count += material == MaterialOf(one) ? 1 : 0;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(PhaseEnvironmentMaterials::FindMaterialsUsingShader(sr::Str("Test/None"))->get_Count(), 0);
}

TEST_F(PhaseVisualTest, TheDataBuildRefusesSectionIndicesBeyondTheVisualArrays) {
    Section(1, 0, 0);
    Section(2, 1, 0);  // beyond the two default backdrops and the one-texture phases
    const auto visuals = Make("Visuals");
    auto backdrops = Add<PhaseBackdropController>(visuals);
    backdrops->phaseTints = sr::Array<Color>::New(3);  // one phase short
    auto blend = Add<PhaseTextureBlend>(visuals);
    const auto one = [] { return PhaseTextureBlend::TextureArray::New(1); };
    blend->phase0Textures = one();
    blend->phase1Textures = one();
    blend->phase2Textures = one();
    blend->phase3Textures = one();
    const std::vector<Game::BuiltObjectView> objects = {{"level0", "Track", 3, database},
                                                        {"level0", "Visuals", 9, backdrops},
                                                        {"level0", "Visuals", 9, blend}};
    std::vector<Game::DataBuildFault> faults;
    Game::CheckPhaseVisualIndices(objects, faults);
    std::vector<std::string> messages;
    for (const auto& fault : faults) messages.push_back(fault.message);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "a PhaseBackdropController holds 3 phase tints, fewer than the 4 phases",
                            "track section 1's backdrop index 2 is beyond the 2 backdrops",
                            "track section 1's blend texture index 1 is beyond a phase's 1 textures"}));

    (*database->Themes)[1]->backdropIndex = 1;
    (*database->Themes)[1]->blendTextureIndex = 0;
    backdrops->phaseTints = sr::Array<Color>::New(4);
    faults.clear();
    Game::CheckPhaseVisualIndices(objects, faults);
    EXPECT_TRUE(faults.empty());
}

}  // namespace phasevisuals
}  // namespace
}  // namespace gametest
