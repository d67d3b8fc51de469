// The scenes' own components: the spinner, the texture scroller, the
// activation trigger and mesh combining.
#include <vector>

#include "Game/Scene/ActivationTrigger.h"
#include "Game/Scene/CombineChildren.h"
#include "Game/Scene/MotionComponents.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::ActivationMode;
using Game::ActivationTrigger;
using Game::CombineChildren;
using OrvanEngine::GameObject;
using OrvanEngine::Material;
using OrvanEngine::Mesh;
using OrvanEngine::Renderer;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

// Materials are made on a shader of the test's own, checked against a
// recording device.
class SceneComponents : public GameFrameTest {
protected:
    void SetUp() override {
        previous = ::IsGfxDevicePresent() ? &::GetGfxDevice() : nullptr;
        ::SetGfxDevice(&device);
        GameFrameTest::SetUp();
    }
    void TearDown() override {
        GameFrameTest::TearDown();
        if (shader != nullptr) ::DestroySingleObject(shader);
        ::SetGfxDevice(previous);
    }
    sr::Ref<Renderer> Draw(const sr::Ref<GameObject>& object) {
        return OrvanEngine::Object::As<Renderer>(object->AddComponent(sr::Str("MeshRenderer")));
    }
    sr::Ref<Material> NewMaterial(const char* name) {
        if (shader == nullptr) {
            shader = static_cast<::Shader*>(::Object::CreateByClassID(::kClassShader));
            shader->Reset();
            shader->SetScript(::EngineString("Shader \"Test/Scene\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} }"
                                                  " SubShader { Pass { } } }"));
        }
        auto material = Material::Create(sr::Ref<OrvanEngine::Shader>(
            static_cast<OrvanEngine::Shader*>(::GetOrCreateScriptingWrapper(shader))));
        material->set_name(sr::Str(name));
        return material;
    }
    // A unit cube of six faces of four vertices each, with normals; with
    // split, its last face is a second sub-mesh.
    sr::Ref<Mesh> Cube(bool split = false) {
        auto mesh = sr::New<Mesh>();
        auto vertices = sr::Array<Vector3>::New(24);
        auto normals = sr::Array<Vector3>::New(24);
        std::vector<int32_t> first, second;
        const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int face = 0; face < 6; ++face) {
            const Vector3 n = axes[face / 2] * (face % 2 == 0 ? 1.0f : -1.0f);
            const Vector3 u = axes[(face / 2 + 1) % 3], v = axes[(face / 2 + 2) % 3];
            const Vector3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
            for (int c = 0; c < 4; ++c) {
                (*vertices)[face * 4 + c] = corners[c] * 0.5f;
                (*normals)[face * 4 + c] = n;
            }
            auto& list = split && face == 5 ? second : first;
            for (int32_t index : {0, 1, 2, 0, 2, 3}) list.push_back(face * 4 + index);
        }
        mesh->set_vertices(vertices);
        mesh->set_normals(normals);
        const auto toArray = [](const std::vector<int32_t>& list) {
            auto array = sr::Array<int32_t>::New(static_cast<int32_t>(list.size()));
            for (size_t i = 0; i < list.size(); ++i) (*array)[static_cast<int32_t>(i)] = list[i];
            return array;
        };
        mesh->set_triangles(toArray(first));
        if (split) {
            static_cast<::Mesh*>(::ScriptingObjectGetCachedPtr(mesh.get()))->SetSubMeshCount(2);
            mesh->SetTriangles(toArray(second), 1);
        }
        return mesh;
    }
    // A child of parent at x drawing mesh with the materials.
    sr::Ref<Renderer> Piece(const sr::Ref<GameObject>& parent, float x, const sr::Ref<Mesh>& mesh,
                            std::vector<sr::Ref<Material>> materials) {
        sr::Ref<GameObject> piece = Make("piece");
        piece->get_transform()->set_parent(parent->get_transform());
        piece->get_transform()->set_localPosition(Vector3(x, 0, 0));
        piece->AddComponent<OrvanEngine::MeshFilter>()->set_sharedMesh(mesh);
        sr::Ref<Renderer> renderer = Draw(piece);
        auto list = sr::Array<sr::Ref<Material>>::New(static_cast<int32_t>(materials.size()));
        for (size_t i = 0; i < materials.size(); ++i) (*list)[static_cast<int32_t>(i)] = materials[i];
        renderer->set_sharedMaterials(list);
        return renderer;
    }
    scriptingtest::LogRecorder log;
    ::GfxDeviceRecorder device;
    ::GfxDevice* previous = nullptr;
    ::Shader* shader = nullptr;
};

TEST_F(SceneComponents, ASpinnerTurnsByTheHeightOfItsRightVector) {
    sr::Ref<GameObject> level = Make("level");
    Add<Game::ForwardSpinner>(level);
    sr::Ref<GameObject> upright = Make("upright");
    upright->get_transform()->set_rotation(OrvanEngine::Quaternion::Euler(0, 0, 90));  // right points up
    Add<Game::ForwardSpinner>(upright);
    Frame(0.1);
    EXPECT_EQ(level->get_transform()->get_rotation(), OrvanEngine::Quaternion::get_identity());
    // -200 degrees a second for 0.1 s about the forward axis: 90 - 20.
    EXPECT_NEAR(upright->get_transform()->get_eulerAngles().z, 70.0f, 0.5f);
}

TEST_F(SceneComponents, AScrollerKeepsCountingWhileItsRendererIsOffAndFailsWithoutOne) {
    sr::Ref<GameObject> sign = Make("sign");
    sign->AddComponent<OrvanEngine::MeshFilter>();
    sr::Ref<Renderer> renderer = Draw(sign);
    renderer->set_material(NewMaterial("sign"));
    sr::Ref<Game::TextureScroller> scroller = Add<Game::TextureScroller>(sign);
    scroller->scrollSpeed = Vector2(0.5f, 0);
    renderer->set_enabled(false);
    for (int i = 0; i < 10; ++i) Frame(0.1);
    renderer->set_enabled(true);
    for (int i = 0; i < 10; ++i) Frame(0.1);
    EXPECT_NEAR(scroller->offset.x, 1.0f, 1e-4f);
    EXPECT_EQ(scroller->offset.y, 0.0f);

    scroller->materialIndex = 1;
    Add<Game::TextureScroller>(Make("bare"));
    Frames(2);  // each frame fails for each
    EXPECT_EQ(log.With("IndexOutOfRangeException").size(), 2u);
    EXPECT_EQ(log.With("NullReferenceException").size(), 2u);
}

TEST_F(SceneComponents, ATriggerActsWhenItsCountReachesZeroOrOnEveryActivationWithRepeat) {
    struct Case {
        int32_t count;
        bool repeat;
        std::vector<bool> acts;  // after each activation: target active
    } cases[] = {
        {3, false, {false, false, true, false, false}},
        {1, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        sr::Ref<GameObject> target = Make("target");
        sr::Ref<ActivationTrigger> trigger = Add<ActivationTrigger>(Make("trigger"));
        trigger->Target = target;
        trigger->TriggerCount = c.count;
        trigger->RepeatTrigger = c.repeat;
        for (size_t n = 0; n < c.acts.size(); ++n) {
            target->SetActive(false);
            trigger->get_gameObject()->SendMessage(sr::Str("Activate"));
            EXPECT_EQ(target->get_activeSelf(), c.acts[n]) << c.count << " activation " << n + 1;
        }
    }
    EXPECT_TRUE(MethodsFoundByName(ActivationTrigger::StaticClass(),
                                   {MessageReceiver("Activate"), MessageReceiver("OnTriggerEnter")}));
}

TEST_F(SceneComponents, ReplaceWithoutASourceAndEnableOnAGameObjectLeaveTheTarget) {
    sr::Ref<GameObject> target = Make("target");
    sr::Ref<ActivationTrigger> trigger = Add<ActivationTrigger>(Make("trigger"));
    trigger->Target = target;
    trigger->Action = static_cast<int32_t>(ActivationMode::Replace);
    trigger->Activate();
    Frame();
    ASSERT_TRUE(target != nullptr);

    sr::Ref<ActivationTrigger> enabler = Add<ActivationTrigger>(Make("enabler"));
    enabler->Action = static_cast<int32_t>(ActivationMode::Enable);
    enabler->Target = target;
    enabler->Activate();  // a game object: nothing to enable
    sr::Ref<ActivationTrigger> sleeping = Add<ActivationTrigger>(target);
    sleeping->set_enabled(false);
    enabler->TriggerCount = 1;
    enabler->Target = sleeping;
    enabler->Activate();
    EXPECT_TRUE(sleeping->get_enabled());

    sr::Ref<GameObject> source = Make("source");
    trigger->Source = source;
    trigger->TriggerCount = 1;
    target->get_transform()->set_position(Vector3(4, 5, 6));
    trigger->Activate();
    Frame();
    EXPECT_TRUE(target == nullptr);
    sr::Ref<GameObject> copy = GameObject::Find(sr::Str("source(Clone)"));
    ASSERT_TRUE(copy != nullptr);
    EXPECT_EQ(copy->get_transform()->get_position(), Vector3(4, 5, 6));
}

TEST_F(SceneComponents, OneMaterialMergesIntoTheObjectsOwnMeshAndTheSourcesGoDark) {
    sr::Ref<GameObject> group = Make("group");
    const sr::Ref<Material> stone = NewMaterial("stone");
    sr::Ref<Renderer> a = Piece(group, 0, Cube(), {stone});
    sr::Ref<Renderer> b = Piece(group, 2, Cube(), {stone});
    sr::Ref<Renderer> off = Piece(group, 4, Cube(), {stone});
    off->set_enabled(false);
    Add<CombineChildren>(group);
    Frame();
    EXPECT_FALSE(a->get_enabled());
    EXPECT_FALSE(b->get_enabled());
    const sr::Ref<Mesh> merged = group->GetComponent<OrvanEngine::MeshFilter>()->get_sharedMesh();
    ASSERT_TRUE(merged != nullptr);
    EXPECT_EQ(merged->get_name()->ToUtf8(), "Combined Mesh");
    EXPECT_EQ(merged->get_vertexCount(), 48);
    const auto indices = merged->GetTriangles(0);
    ASSERT_EQ(indices->Length(), 72);
    EXPECT_EQ((*indices)[36], 24);
    EXPECT_EQ((*merged->get_vertices())[24].x, 2 - 0.5f + 1.0f);  // the second cube's first vertex, moved
    EXPECT_TRUE(group->get_renderer()->get_enabled());
    EXPECT_EQ(group->get_renderer()->get_sharedMaterial().get(), stone.get());
    EXPECT_EQ(group->get_transform()->get_childCount(), 3);  // no child made for one group
}

TEST_F(SceneComponents, MoreMaterialsMakeOneChildEachAndAThirdMaterialUsesTheLastSubMesh) {
    sr::Ref<GameObject> group = Make("group");
    const sr::Ref<Material> wood = NewMaterial("wood"), stone = NewMaterial("stone"), moss = NewMaterial("moss");
    Piece(group, 0, Cube(true), {wood, stone, moss});
    Add<CombineChildren>(group);
    Frame();
    std::vector<std::pair<std::string, int32_t>> made;  // material, indices
    for (int32_t c = 0; c < group->get_transform()->get_childCount(); ++c) {
        const sr::Ref<GameObject> child = group->get_transform()->GetChild(c)->get_gameObject();
        if (child->get_name()->ToUtf8() != "Combined mesh") continue;
        made.emplace_back(child->get_renderer()->get_sharedMaterial()->get_name()->ToUtf8(),
                          child->GetComponent<OrvanEngine::MeshFilter>()->get_sharedMesh()->GetTriangles(0)->Length());
    }
    const std::vector<std::pair<std::string, int32_t>> expected = {{"wood", 30}, {"stone", 6}, {"moss", 6}};
    EXPECT_EQ(made, expected);
}

TEST_F(SceneComponents, AGroupAboveTheVertexLimitStaysAsItWasWithOneWarning) {
    auto big = sr::New<Mesh>();
    big->set_vertices(sr::Array<Vector3>::New(40000));
    auto triangle = sr::Array<int32_t>::New(3);
    (*triangle)[1] = 1;
    (*triangle)[2] = 2;
    big->set_triangles(triangle);
    sr::Ref<GameObject> group = Make("group");
    const sr::Ref<Material> sand = NewMaterial("sand"), stone = NewMaterial("stone");
    sr::Ref<Renderer> a = Piece(group, 0, big, {sand});
    sr::Ref<Renderer> b = Piece(group, 1, big, {sand});
    sr::Ref<Renderer> small = Piece(group, 2, Cube(), {stone});
    Add<CombineChildren>(group);
    Frame();
    EXPECT_TRUE(a->get_enabled());
    EXPECT_TRUE(b->get_enabled());
    EXPECT_FALSE(small->get_enabled());
    EXPECT_EQ(log.With("too many vertices").size(), 1u);
}

}  // namespace
}  // namespace gametest
