// The script API of sprites, sprite renderers, the sprite data utility and
// the skinned renderer's bones, called through the script classes on live
// wrappers, with the script runtime and the engine started as the player
// starts them.
#include <gtest/gtest.h>

#include <cstdarg>

#include "Runtime/Camera/Scripting/CameraScriptingModule.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/SkinnedMeshRenderer.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/SpriteInternalCalls.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Player/TestModules.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

// The graphics bindings, and the camera's for the skybox's material.
void RegisterGraphicsAndCameraScripting(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsScriptingModule);
    registry.Register(&RegisterCameraScriptingModule);
}

[[maybe_unused]] ::testing::Environment* const s_Environment =
    scriptingtest::AddEngineScriptEnvironment({.module = &RegisterGraphicsAndCameraScripting});

template <class T>
T* Wrap(Object* object) {
    return static_cast<T*>(GetOrCreateScriptingWrapper(object));
}

class GraphicsScriptAPI : public ::testing::Test {
protected:
    void TearDown() override {
        for (Object* object : made) DestroySingleObject(object);
    }
    template <class T>
    T* Make(int classID) {
        auto* object = static_cast<T*>(Object::CreateByClassID(classID));
        object->Reset();
        made.push_back(object);
        return object;
    }
    // A 30 x 20 sprite whose 26 x 16 texture rectangle lies at (10, 4) of a
    // 64 x 32 texture, 1 pixel in from its left and 2 from its bottom.
    Sprite* PaddedSprite(bool withTexture = true) {
        auto* sprite = Make<Sprite>(kClassSprite);
        sprite->SetRect(Rectf(0.f, 0.f, 30.f, 20.f));
        sprite->SetBorder(Vector4f(3.f, 2.f, 4.f, 5.f));
        sprite->SetPixelsToUnits(50.f);
        SpriteRenderData& rd = sprite->GetRenderData();
        rd.textureRect = Rectf(10.f, 4.f, 26.f, 16.f);
        rd.textureRectOffset = Vector2f(1.f, 2.f);
        if (withTexture) {
            auto* texture = Make<Texture2D>(kClassTexture2D);
            EXPECT_TRUE(texture->InitTexture(64, 32, kTexFormatRGBA32));
            rd.texture = PPtr<Texture2D>(texture->GetInstanceID());
        }
        return sprite;
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    std::vector<Object*> made;
};

TEST_F(GraphicsScriptAPI, EveryCallIsRegistered) {
    std::vector<std::string> names = OrvanEngine::SpriteInternalCallNames();
    names.push_back("OrvanEngine.SkinnedMeshRenderer::get_bones()");
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(names), std::vector<std::string>{});
}

TEST_F(GraphicsScriptAPI, SpriteGettersAndDataUtility) {
    Sprite* sprite = PaddedSprite();
    auto* script = Wrap<OrvanEngine::Sprite>(sprite);
    ASSERT_NE(script, nullptr);
    const OrvanEngine::Rect rect = script->get_rect();
    EXPECT_EQ(rect.width, 30.f);
    EXPECT_EQ(rect.height, 20.f);
    EXPECT_EQ(script->get_pixelsPerUnit(), 50.f);
    const OrvanEngine::Rect textureRect = script->get_textureRect();
    EXPECT_EQ(textureRect.x, 10.f);
    EXPECT_EQ(textureRect.width, 26.f);
    const OrvanEngine::Vector4 border = script->get_border();
    EXPECT_EQ(border.w, 5.f);
    EXPECT_EQ(script->get_texture().get(), GetOrCreateScriptingWrapper(sprite->GetRenderData().texture.Get()));
    // The fill's one ask gives what the getters give.
    const OrvanEngine::SpriteFill fill = script->GetFill();
    EXPECT_TRUE(fill.hasTexture);
    EXPECT_EQ(fill.textureWidth, 64);
    EXPECT_EQ(fill.textureHeight, 32);
    EXPECT_TRUE(fill.textureRectValid);
    EXPECT_EQ(fill.textureRect.x, 10.f);
    EXPECT_EQ(fill.textureRect.y, 4.f);
    EXPECT_EQ(fill.textureRect.width, 26.f);
    EXPECT_EQ(fill.textureRect.height, 16.f);

    const sr::Ref<OrvanEngine::Sprite> ref(script);
    using OrvanEngine::Sprites::DataUtility;
    struct Case {
        const char* what;
        OrvanEngine::Vector4 got, expected;
    };
    const Case cases[] = {
        {"outer", DataUtility::GetOuterUV(ref), {10.f / 64, 4.f / 32, 36.f / 64, 20.f / 32}},
        // Left 10 + 3 - 1, right 36 - (4 - 3), bottom 4 + 2 - 2, top 20 - (5 - 2).
        {"inner", DataUtility::GetInnerUV(ref), {12.f / 64, 4.f / 32, 35.f / 64, 17.f / 32}},
        {"padding", DataUtility::GetPadding(ref), {1.f, 2.f, 3.f, 2.f}},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.got.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(c.got.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(c.got.z, c.expected.z) << c.what;
        EXPECT_FLOAT_EQ(c.got.w, c.expected.w) << c.what;
    }
    const OrvanEngine::Vector2 minSize = DataUtility::GetMinSize(ref);
    EXPECT_EQ(minSize.x, 7.f);
    EXPECT_EQ(minSize.y, 7.f);

    // Without a texture the UV rectangles are the whole unit square.
    auto* bare = Wrap<OrvanEngine::Sprite>(PaddedSprite(false));
    const OrvanEngine::Vector4 whole = DataUtility::GetInnerUV(sr::Ref<OrvanEngine::Sprite>(bare));
    EXPECT_EQ(whole.x, 0.f);
    EXPECT_EQ(whole.w, 1.f);
    EXPECT_EQ(bare->get_texture().get(), nullptr);
    const OrvanEngine::SpriteFill bareFill = bare->GetFill();
    EXPECT_FALSE(bareFill.hasTexture);
    EXPECT_EQ(bareFill.textureWidth, 0);
    EXPECT_TRUE(bareFill.textureRectValid);
}

TEST_F(GraphicsScriptAPI, SpriteErrorsRaiseScriptExceptions) {
    Sprite* sprite = PaddedSprite();
    sprite->GetRenderData().settingsRaw = kSpritePackingTight;
    auto* script = Wrap<OrvanEngine::Sprite>(sprite);
    EXPECT_EQ(scriptingtest::Thrown([&] { script->get_textureRect(); }),
              "OrvanEngine.OrvanException: Sprite is not rectangle-packed. TextureRect is invalid.");
    // The fill's ask does not raise: it says the rectangle is not there.
    EXPECT_FALSE(script->GetFill().textureRectValid);
    // A null sprite, and an object of another class passed as a sprite.
    EXPECT_NE(scriptingtest::Thrown([] { OrvanEngine::Sprites::DataUtility::GetOuterUV(nullptr); })
                  .find("NullReferenceException"),
              std::string::npos);
    auto* texture = reinterpret_cast<OrvanEngine::Sprite*>(
        GetOrCreateScriptingWrapper(sprite->GetRenderData().texture.Get()));
    // Straight to the engine's call, as the runtime hands it any object: a
    // member call on it would claim a Sprite that is not there.
    EXPECT_NE(scriptingtest::Thrown([&] { OrvanEngine::SpriteInternalCalls::Sprite_GetPixelsPerUnit(texture); })
                  .find("NullReferenceException"),
              std::string::npos);
}

TEST_F(GraphicsScriptAPI, SettingASpriteStoresItsIDAndAnythingElseAsNone) {
    Orvan::GameObject* go = CoreTest::NewGameObject("Sprites");
    auto* renderer = static_cast<SpriteRenderer*>(Object::CreateByClassID(kClassSpriteRenderer));
    renderer->Reset();
    go->AddComponentInternal(renderer);
    auto* script = Wrap<OrvanEngine::SpriteRenderer>(renderer);
    ASSERT_NE(script, nullptr);
    Sprite* sprite = PaddedSprite();
    script->set_sprite(sr::Ref<OrvanEngine::Sprite>(Wrap<OrvanEngine::Sprite>(sprite)));
    EXPECT_EQ(renderer->GetSprite().GetInstanceID(), sprite->GetInstanceID());
    script->set_sprite(sr::Ref<OrvanEngine::Sprite>(reinterpret_cast<OrvanEngine::Sprite*>(
        GetOrCreateScriptingWrapper(sprite->GetRenderData().texture.Get()))));
    EXPECT_EQ(renderer->GetSprite().GetInstanceID(), 0);
    script->set_sprite(sr::Ref<OrvanEngine::Sprite>(Wrap<OrvanEngine::Sprite>(sprite)));
    script->set_sprite(nullptr);
    EXPECT_EQ(renderer->GetSprite().GetInstanceID(), 0);
    CoreTest::DestroyHierarchy(go);
    EXPECT_NE(scriptingtest::Thrown([&] { script->set_sprite(nullptr); }).find("NullReferenceException"),
              std::string::npos);
}

TEST_F(GraphicsScriptAPI, BonesAreTheTransformsInOrderWithNullForMissingOnes) {
    Orvan::GameObject* root = CoreTest::NewGameObject("Skinned");
    Orvan::GameObject* first = CoreTest::NewGameObject("Hip");
    Orvan::GameObject* second = CoreTest::NewGameObject("Knee");
    auto* renderer = static_cast<SkinnedMeshRenderer*>(Object::CreateByClassID(kClassSkinnedMeshRenderer));
    renderer->Reset();
    root->AddComponentInternal(renderer);
    DynamicArray<PPtr<Transform>> bones = renderer->GetBones();
    bones.Clear();
    bones.push_back(PPtr<Transform>(first->QueryComponent<Transform>()->GetInstanceID()));
    bones.push_back(PPtr<Transform>(987654));
    bones.push_back(PPtr<Transform>(second->QueryComponent<Transform>()->GetInstanceID()));
    renderer->SetBones(bones);

    auto* script = Wrap<OrvanEngine::SkinnedMeshRenderer>(renderer);
    ASSERT_NE(script, nullptr);
    const sr::Ref<OrvanEngine::SkinnedMeshRenderer::TransformArray> result = script->get_bones();
    ASSERT_NE(result.get(), nullptr);
    ASSERT_EQ(result->Length(), 3);
    EXPECT_EQ((*result)[0].get(), Wrap<OrvanEngine::Transform>(first->QueryComponent<Transform>()));
    EXPECT_EQ((*result)[1].get(), nullptr);
    EXPECT_EQ((*result)[2].get(), Wrap<OrvanEngine::Transform>(second->QueryComponent<Transform>()));

    bones.Clear();
    renderer->SetBones(bones);
    EXPECT_EQ(script->get_bones()->Length(), 0);
    for (Orvan::GameObject* go : {root, first, second}) CoreTest::DestroyHierarchy(go);
}

}  // namespace
