// Panels over live game objects: widgets batched into draw calls by depth
// and material, sprites of an atlas by name, textures, labels with markup,
// effects and overflow, replacement chains and the root's scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "Kits/Panelkit/PanelkitImage.h"
#include "Kits/Panelkit/UIFont.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UIRoot.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/Scripting/TextScriptingModule.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Transform.h"
#include "tests/Kits/Panelkit/LogCounter.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace panelkittest {

using OrvanEngine::Color;
using OrvanEngine::GameObject;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;
using namespace Panelkit;

namespace {

class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        root = Make("Root");
        panel = root->AddComponent<UIPanel>();
        atlasTexture = NativeTexture(64, 32);
        atlasMaterial = NativeMaterial(atlasTexture);
        atlas = Make("Atlas")->AddComponent<UIAtlas>();
        atlas->material = atlasMaterial;
        atlas->sprites = SpriteList::New();
        atlas->sprites->Add(NativeSprite("Ring", OrvanEngine::Rect(0, 0, 16, 16), atlasTexture));
        atlas->sprites->Add(NativeSprite("Frame", OrvanEngine::Rect(16, 0, 32, 32), atlasTexture, Vector4(4, 4, 4, 4)));
    }
    void TearDown() override {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (::Object* object = Object::FindLoadedObject(*it)) DestroyObjectWithChecks(static_cast<Orvan::GameObject*>(object), true);
        for (::Object* object : natives) DestroySingleObject(object);
    }
    sr::Ref<GameObject> Make(const char* name, const sr::Ref<GameObject>& parent = nullptr) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
        made.push_back(native->GetInstanceID());
        sr::Ref<GameObject> go(static_cast<GameObject*>(GetOrCreateScriptingWrapper(native)));
        if (parent != nullptr) go->get_transform()->SetParent(parent->get_transform(), false);
        return go;
    }
    template <class T>
    T* Native(int classID) {
        auto* object = static_cast<T*>(::Object::CreateByClassID(classID));
        object->Reset();
        natives.push_back(object);
        return object;
    }
    template <class T>
    static sr::Ref<T> Wrap(::Object* object) {
        return sr::Ref<T>(static_cast<T*>(GetOrCreateScriptingWrapper(object)));
    }
    ::Texture2D* NativeTexture(int w, int h) {
        auto* texture = Native<::Texture2D>(kClassTexture2D);
        EXPECT_TRUE(texture->InitTexture(w, h, kTexFormatRGBA32));
        return texture;
    }
    sr::Ref<OrvanEngine::Material> NativeMaterial(::Texture2D* texture) {
        sr::Ref<OrvanEngine::Material> m = Wrap<OrvanEngine::Material>(Native<::Material>(kClassMaterial));
        m->set_mainTexture(Wrap<OrvanEngine::Texture>(texture));
        return m;
    }
    sr::Ref<OrvanEngine::Sprite> NativeSprite(const char* name, OrvanEngine::Rect r, ::Texture2D* texture,
                                              Vector4 border = Vector4(0, 0, 0, 0)) {
        auto* sprite = Native<::Sprite>(kClassSprite);
        sprite->SetName(name);
        sprite->SetRect(Rectf(r.x, r.y, r.width, r.height));
        sprite->SetBorder(Vector4f(border.x, border.y, border.z, border.w));
        sprite->GetRenderData().textureRect = Rectf(r.x, r.y, r.width, r.height);
        sprite->GetRenderData().texture = PPtr<::Texture2D>(texture->GetInstanceID());
        return Wrap<OrvanEngine::Sprite>(sprite);
    }
    // Every draw call's index, vertices, uvs and colours, in order.
    std::vector<float> Drawn() const {
        std::vector<float> all;
        for (int32_t i = 0; i < panel->get_drawCallCount(); ++i) {
            sr::Ref<OrvanEngine::Mesh> mesh = panel->GetDrawCallMesh(i);
            all.push_back(float(i));
            for (const Vector3& v : *mesh->get_vertices()) all.insert(all.end(), {v.x, v.y, v.z});
            for (const OrvanEngine::Vector2& uv : *mesh->get_uv()) all.insert(all.end(), {uv.x, uv.y});
            for (const Color& c : *mesh->get_colors()) all.insert(all.end(), {c.r, c.g, c.b, c.a});
        }
        return all;
    }
    // An engine font over the free sans face, glyphs drawn when asked.
    sr::Ref<OrvanEngine::Font> DynamicFont() {
        std::ifstream in(std::string(ORVAN_FONT_DIR) + "/LiberationSans-Regular.ttf", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto* font = Native<::Font>(kClassFont);
        font->SetConvertCase(::Font::kDynamicFont);
        font->SetFontSize(16);
        font->SetAscent(14.484375f);  // the face's, at 16 px, as the shipped font gives it
        font->SetFontNames({EngineString("Liberation Sans")});
        font->SetFontData(::Font::FontData(bytes.begin(), bytes.end()));
        font->SetTexture(PPtr<::Texture>(NativeTexture(256, 256)));
        font->SetMaterial(PPtr<FontMaterialReference>(Native<::Material>(kClassMaterial)->GetInstanceID()));
        font->OnAfterLoad(0);
        return Wrap<OrvanEngine::Font>(font);
    }
    sr::Ref<UISprite> Sprite(const char* name, const char* spriteName, int32_t depth = 0) {
        sr::Ref<UISprite> s = Make(name, root)->AddComponent<UISprite>();
        s->atlas = atlas;
        s->spriteName = sr::Str(spriteName);
        s->depth = depth;
        return s;
    }
    sr::Ref<UILabel> Label(const char* name, const char* text, int32_t depth = 0) {
        sr::Ref<UILabel> l = Make(name, root)->AddComponent<UILabel>();
        l->dynamicFont = font != nullptr ? font : (font = DynamicFont());
        l->text = sr::Str(text);
        l->fontSize = 16;
        l->depth = depth;
        return l;
    }
    // The quads a widget fills, in its own space.
    static UIGeometry Filled(UIWidget& widget) {
        UIGeometry g;
        widget.OnFill(g);
        return g;
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "Panelkit.dll"}};
    std::vector<int> made;
    std::vector<::Object*> natives;
    sr::Ref<GameObject> root;
    sr::Ref<UIPanel> panel;
    ::Texture2D* atlasTexture = nullptr;
    sr::Ref<OrvanEngine::Material> atlasMaterial;
    sr::Ref<UIAtlas> atlas;
    sr::Ref<OrvanEngine::Font> font;
};

TEST_F(Panels, OneAtlasIsOneDrawCallAndAnotherMaterialBetweenDepthsSplitsIt) {
    Sprite("A", "Ring", 0);
    Sprite("B", "Frame", 1);
    panel->Refresh();
    EXPECT_EQ(panel->get_drawCallCount(), 1);
    EXPECT_EQ(panel->GetDrawCallMesh(0)->get_vertexCount(), 8);

    // A dynamic-font label is a second material: one more draw call.
    Label("Text", "Hi", 2);
    panel->Refresh();
    EXPECT_EQ(panel->get_drawCallCount(), 2);

    // Sorted by depth: a sprite above the label needs a third call; at the
    // label's depth it joins the other sprites (by material).
    sr::Ref<UISprite> top = Sprite("C", "Ring", 3);
    panel->Refresh();
    EXPECT_EQ(panel->get_drawCallCount(), 3);
    top->set_depth(2);
    panel->Refresh();
    EXPECT_EQ(panel->get_drawCallCount(), 2);
}

// A refresh that fills the same quads leaves the mesh as it is; each change
// (and a change back) reaches it, and a mesh made anew after its call went
// away is given its quads.
TEST_F(Panels, EveryChangedFillReachesThePanelsMesh) {
    sr::Ref<UISprite> s = Sprite("A", "Ring");
    panel->Refresh();
    panel->Refresh();
    auto firstColour = [&] { return (*panel->GetDrawCallMesh(0)->get_colors())[0]; };
    auto firstX = [&] { return (*panel->GetDrawCallMesh(0)->get_vertices())[0].x; };
    ASSERT_EQ(panel->GetDrawCallMesh(0)->get_vertexCount(), 4);
    const float x = firstX();
    s->set_color(Color(1, 0, 0, 1));
    panel->Refresh();
    EXPECT_EQ(firstColour().g, 0.f);
    s->set_color(Color(1, 1, 1, 1));
    panel->Refresh();
    EXPECT_EQ(firstColour().g, 1.f);
    s->get_transform()->set_localPosition(OrvanEngine::Vector3(10, 0, 0));
    panel->Refresh();
    EXPECT_FLOAT_EQ(firstX(), x + 10.f);

    s->get_gameObject()->SetActive(false);
    panel->Refresh();
    EXPECT_EQ(panel->get_drawCallCount(), 0);
    s->get_gameObject()->SetActive(true);
    panel->Refresh();
    ASSERT_EQ(panel->get_drawCallCount(), 1);
    EXPECT_EQ(panel->GetDrawCallMesh(0)->get_vertexCount(), 4);
    EXPECT_FLOAT_EQ(firstX(), x + 10.f);
}

TEST_F(Panels, OnlyEnabledActiveWidgetsAboveTheNextPanelAreDrawn) {
    sr::Ref<UISprite> a = Sprite("A", "Ring");
    sr::Ref<UISprite> b = Sprite("B", "Ring");
    sr::Ref<UISprite> missing = Sprite("Missing", "NoSuchSprite");
    LogCounter missingLines("has no sprite \"NoSuchSprite\"");
    sr::Ref<GameObject> inner = Make("Inner", root);
    sr::Ref<UIPanel> innerPanel = inner->AddComponent<UIPanel>();
    sr::Ref<UISprite> c = Make("C", inner)->AddComponent<UISprite>();
    c->atlas = atlas;
    c->spriteName = sr::Str("Ring");
    panel->Refresh();
    innerPanel->Refresh();
    EXPECT_EQ(panel->get_widgetCount(), 2);  // the missing sprite draws nothing, C is the inner panel's
    EXPECT_EQ(innerPanel->get_widgetCount(), 1);
    EXPECT_EQ(Filled(*missing).QuadCount(), 0);
    panel->Refresh();
    EXPECT_EQ(missingLines.count(), 1);  // once per name, however often it is drawn

    b->set_enabled(false);
    panel->Refresh();
    EXPECT_EQ(panel->get_widgetCount(), 1);
    a->get_gameObject()->SetActive(false);
    panel->Refresh();
    EXPECT_EQ(panel->get_drawCallCount(), 0);
}

// A panel keeps the widgets it collected until the hierarchy below it
// changes: each change here must reach the next rebuild.
TEST_F(Panels, APanelCollectsItsWidgetsAgainAfterEveryChangeOfItsTree) {
    sr::Ref<UISprite> a = Sprite("A", "Ring");
    sr::Ref<UISprite> b = Sprite("B", "Ring");
    b->get_transform()->set_localPosition(Vector3(100, 0, 0));
    sr::Ref<GameObject> group = Make("Group", root);
    sr::Ref<UISprite> c = Make("C", group)->AddComponent<UISprite>();
    c->atlas = atlas;
    c->spriteName = sr::Str("Ring");
    sr::Ref<GameObject> outside = Make("Outside");
    sr::Ref<UIPanel> inner;
    sr::Ref<UISprite> added;
    const auto firstX = [&] { return (*panel->GetDrawCallMesh(0)->get_vertices())[0].x; };
    panel->Refresh();
    ASSERT_EQ(panel->get_widgetCount(), 3);
    const float ax = firstX();

    struct Step {
        const char* change;
        std::function<void()> apply;
        int32_t widgets;
    };
    const Step steps[] = {
        {"a widget added", [&] { added = Sprite("Added", "Ring"); }, 4},
        {"a widget destroyed", [&] { OrvanEngine::Object::DestroyImmediate(added); }, 3},
        {"a widget disabled", [&] { a->set_enabled(false); }, 2},
        {"a widget enabled", [&] { a->set_enabled(true); }, 3},
        {"a group deactivated", [&] { group->SetActive(false); }, 2},
        {"a group activated", [&] { group->SetActive(true); }, 3},
        {"a group moved out of the panel", [&] { group->get_transform()->SetParent(outside->get_transform()); }, 2},
        {"a group moved back", [&] { group->get_transform()->SetParent(root->get_transform()); }, 3},
        {"a panel added over a group", [&] { inner = group->AddComponent<UIPanel>(); }, 2},
        {"that panel destroyed", [&] { OrvanEngine::Object::DestroyImmediate(inner); }, 3},
    };
    for (const Step& step : steps) {
        step.apply();
        panel->Refresh();
        EXPECT_EQ(panel->get_widgetCount(), step.widgets) << step.change;
    }
    // The draw order follows the sibling order. A move among siblings alone
    // sends no message, so its mover says so.
    EXPECT_FLOAT_EQ(firstX(), ax);
    b->get_transform()->SetAsFirstSibling();
    UIWidget::TreeChanged();
    panel->Refresh();
    EXPECT_FLOAT_EQ(firstX(), ax + 100.f);
}

TEST_F(Panels, DrawCallsCopyTheMaterialWithQueuesByPanelDepth) {
    Sprite("A", "Ring");
    sr::Ref<GameObject> other = Make("Other");
    sr::Ref<UIPanel> below = other->AddComponent<UIPanel>();
    below->set_depth(-1);
    panel->Refresh();
    ASSERT_EQ(panel->get_drawCallCount(), 1);
    EXPECT_NE(panel->GetDrawCallMaterial(0).get(), atlasMaterial.get());
    EXPECT_EQ(below->get_startingRenderQueue(), UIPanel::kFirstRenderQueue);
    EXPECT_EQ(panel->get_startingRenderQueue(), UIPanel::kFirstRenderQueue + UIPanel::kQueuesPerPanel);
    below->set_depth(5);
    EXPECT_EQ(panel->get_startingRenderQueue(), UIPanel::kFirstRenderQueue);
}

// A frame makes the meshes again only when something they show changed:
// after a quiet frame, each change here (fields set directly too, past the
// setters) must reach the very next frame, and the frame after it is quiet
// again.
TEST_F(Panels, AFrameRebuildsOnlyAfterAChangeAndEveryChangeReachesTheNextFrame) {
    sr::Ref<GameObject> group = Make("Group", root);
    sr::Ref<UISprite> s = Make("S", group)->AddComponent<UISprite>();
    s->atlas = atlas;
    s->spriteName = sr::Str("Ring");
    sr::Ref<UILabel> l = Label("L", "Hi", 1);
    sr::Ref<UISprite> anchored = Sprite("Anchored", "Frame", 2);
    anchored->get_leftAnchor()->Set(s->get_transform(), 1.f, 0);
    sr::Ref<GameObject> top = Make("Top");
    root->get_transform()->SetParent(top->get_transform(), false);
    sr::Ref<UIPanel> above = top->AddComponent<UIPanel>();
    const auto frame = [&] { root->SendMessage(sr::Str("LateUpdate")); };
    // Every draw call's vertices, texture coordinates and colours.
    const auto drawn = [&] {
        std::vector<float> all;
        for (int32_t i = 0; i < panel->get_drawCallCount(); ++i) {
            sr::Ref<OrvanEngine::Mesh> mesh = panel->GetDrawCallMesh(i);
            for (const Vector3& v : *mesh->get_vertices()) all.insert(all.end(), {v.x, v.y, v.z});
            for (const OrvanEngine::Vector2& uv : *mesh->get_uv()) all.insert(all.end(), {uv.x, uv.y});
            for (const Color& c : *mesh->get_colors()) all.insert(all.end(), {c.r, c.g, c.b, c.a});
        }
        return all;
    };
    frame();
    frame();
    int32_t quiet = panel->get_rebuildCount();
    frame();
    EXPECT_EQ(panel->get_rebuildCount(), quiet) << "a quiet frame rebuilt";

    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    const Step steps[] = {
        {"a label's text set", [&] { l->set_text(sr::Str("Hello")); }},
        {"a label's text written directly", [&] { l->text = sr::Str("Bye"); }},
        {"a widget's alpha written directly", [&] { s->color.a = 0.5f; }},
        {"a widget's colour set", [&] { s->set_color(Color(1, 0, 0, 0.5f)); }},
        {"a parent moved", [&] { group->get_transform()->set_localPosition(Vector3(20, 0, 0)); }},
        {"a widget scaled", [&] { s->get_transform()->set_localScale(Vector3(2, 2, 1)); }},
        {"a widget's width written directly", [&] { s->width = 60; }},
        {"a widget's pivot written directly", [&] { s->pivot = 0; }},
        {"a sprite's picture written directly", [&] { s->spriteName = sr::Str("Frame"); }},
        {"a sprite's type and fill written directly", [&] { s->type = UISprite::kFilled, s->fillAmount = 0.5f; }},
        {"a widget's depth written directly", [&] { l->depth = -1; }},
        {"a panel above faded", [&] { above->alpha = 0.5f; }},
        {"the panel's own alpha set", [&] { panel->set_alpha(0.25f); }},
    };
    for (const Step& step : steps) {
        const std::vector<float> before = drawn();
        step.apply();
        frame();
        EXPECT_EQ(panel->get_rebuildCount(), quiet + 1) << step.change;
        EXPECT_NE(drawn(), before) << step.change << ": not drawn";
        // The change is drawn as a whole rebuild draws it.
        const std::vector<float> after = drawn();
        panel->Refresh();
        EXPECT_EQ(drawn(), after) << step.change << ": drawn otherwise than a rebuild draws it";
        frame();
        EXPECT_EQ(panel->get_rebuildCount(), quiet + 2) << step.change << ": the next frame rebuilt";
        quiet = panel->get_rebuildCount();
    }
    // The panel moved as a whole (a scroll view's content, with its clip
    // window moved the other way) keeps its meshes.
    panel->set_clipping(1);
    frame();
    quiet = panel->get_rebuildCount();
    root->get_transform()->set_localPosition(Vector3(0, 30, 0));
    panel->clipRegion = Vector4(0, -30, 200, 100);
    frame();
    EXPECT_EQ(panel->get_rebuildCount(), quiet);
}

// The hierarchy's change count is the whole scene's: widgets that come and
// go under another panel leave this panel's meshes standing, while a widget
// of its own that comes, goes or moves between its children makes them
// again, drawn as a whole rebuild draws them.
TEST_F(Panels, ATreeChangeUnderAnotherPanelLeavesThisPanelsMeshes) {
    Sprite("Back", "Frame", 0);
    sr::Ref<UISprite> ring = Sprite("Ring", "Ring", 1);
    sr::Ref<GameObject> otherRoot = Make("OtherRoot");
    otherRoot->AddComponent<UIPanel>();
    sr::Ref<GameObject> elsewhere = Make("Elsewhere", otherRoot);
    const auto frame = [&] {
        root->SendMessage(sr::Str("LateUpdate"));
        otherRoot->SendMessage(sr::Str("LateUpdate"));
    };
    const auto drawn = [&] {
        std::vector<float> all;
        for (int32_t i = 0; i < panel->get_drawCallCount(); ++i)
            for (const Vector3& v : *panel->GetDrawCallMesh(i)->get_vertices()) all.insert(all.end(), {v.x, v.y, v.z});
        return all;
    };
    frame();
    frame();
    const std::vector<float> before = drawn();
    int32_t quiet = panel->get_rebuildCount();

    // Under the other panel: a widget made, disabled and enabled again.
    sr::Ref<UISprite> far = elsewhere->AddComponent<UISprite>();
    far->atlas = atlas;
    far->spriteName = sr::Str("Ring");
    frame();
    far->set_enabled(false);
    frame();
    far->set_enabled(true);
    frame();
    EXPECT_EQ(panel->get_rebuildCount(), quiet);
    EXPECT_EQ(drawn(), before);
    // Its own widget gone and back: each time made again.
    ring->set_enabled(false);
    frame();
    EXPECT_EQ(panel->get_rebuildCount(), quiet + 1);
    EXPECT_NE(drawn(), before);
    ring->set_enabled(true);
    frame();
    EXPECT_EQ(panel->get_rebuildCount(), quiet + 2);
    EXPECT_EQ(drawn(), before);
    // A new child that holds no widget: the same widgets, nothing made.
    quiet = panel->get_rebuildCount();
    Make("Empty", root);
    frame();
    EXPECT_EQ(panel->get_rebuildCount(), quiet);
    // A widget moved under a child of its own panel, in the same place
    // among the widgets but elsewhere on the screen: drawn there.
    sr::Ref<GameObject> holder = Make("Holder", root);
    holder->get_transform()->set_localPosition(Vector3(15, 0, 0));
    ring->get_transform()->SetParent(holder->get_transform(), false);
    frame();
    const std::vector<float> moved = drawn();
    EXPECT_NE(moved, before);
    panel->Refresh();
    EXPECT_EQ(drawn(), moved) << "drawn otherwise than a whole rebuild draws it";
}

// A score label that changes every frame: the frame fills that label alone
// and gives its run's mesh again, the sprites' meshes and the other label
// of its run as they were, and draws what a whole rebuild draws. A change
// that makes the runs otherwise makes all the draw calls again.
TEST_F(Panels, AFrameWhereOneWidgetChangedFillsThatWidgetAloneAndDrawsAsAWholeRebuild) {
    Sprite("Back", "Frame", 0);
    Sprite("Ring", "Ring", 0);
    // The digits' glyphs asked of the font first: a new glyph can rebuild
    // the font's texture, which moves every label's glyphs.
    sr::Ref<UILabel> score = Label("Score", "0123456789", 1);
    sr::Ref<UILabel> best = Label("Best", "BEST 120", 1);
    best->get_transform()->set_localPosition(Vector3(0, -20, 0));
    Sprite("Front", "Ring", 2);
    const auto frame = [&] { root->SendMessage(sr::Str("LateUpdate")); };
    // Each mesh's triangles and bounds against a mesh given its vertices
    // anew, whose bounds are asked for after its triangles.
    const auto madeAsNew = [&] {
        for (int32_t i = 0; i < panel->get_drawCallCount(); ++i) {
            SCOPED_TRACE(i);
            sr::Ref<OrvanEngine::Mesh> mesh = panel->GetDrawCallMesh(i);
            sr::Ref<OrvanEngine::Mesh> fresh = sr::New<OrvanEngine::Mesh>();
            const auto vertices = mesh->get_vertices();
            auto triangles = sr::Array<int32_t>::New(vertices->Length() / 4 * 6);
            for (int32_t k = 0; k < triangles->Length(); ++k)
                (*triangles)[k] = k / 6 * 4 + std::array{0, 1, 2, 2, 3, 0}[size_t(k % 6)];
            fresh->set_vertices(vertices);
            fresh->set_triangles(triangles);
            fresh->RecalculateBounds();
            const auto given = mesh->GetTriangles(0);
            EXPECT_EQ(std::vector<int32_t>(given->begin(), given->end()),
                      std::vector<int32_t>(triangles->begin(), triangles->end()));
            const OrvanEngine::Bounds a = mesh->get_bounds(), b = fresh->get_bounds();
            EXPECT_EQ(std::vector<float>({a.get_min().x, a.get_min().y, a.get_min().z, a.get_max().x, a.get_max().y,
                                          a.get_max().z}),
                      std::vector<float>({b.get_min().x, b.get_min().y, b.get_min().z, b.get_max().x, b.get_max().y,
                                          b.get_max().z}));
            OrvanEngine::Object::DestroyImmediate(fresh);
        }
    };
    frame();
    frame();
    ASSERT_EQ(panel->get_drawCallCount(), 3);
    madeAsNew();
    const int32_t widgets = panel->get_widgetCount();
    // "8" after "7": as many quads as before.
    for (const char* text : {"1", "12", "123", "7", "8"}) {
        SCOPED_TRACE(text);
        const int32_t rebuilds = panel->get_rebuildCount();
        const std::vector<float> before = Drawn();
        score->set_text(sr::Str(text));
        frame();
        EXPECT_EQ(panel->get_rebuildCount(), rebuilds + 1);
        EXPECT_EQ(panel->get_filledCount(), 1);
        EXPECT_NE(Drawn(), before);
        madeAsNew();
        const std::vector<float> after = Drawn();
        panel->Refresh();
        EXPECT_EQ(panel->get_filledCount(), widgets);
        EXPECT_EQ(Drawn(), after) << "drawn otherwise than a whole rebuild draws it";
    }
    // Both labels moved in one frame: two filled, one run.
    score->get_transform()->set_localPosition(Vector3(5, 0, 0));
    best->set_text(sr::Str("BEST 121"));
    frame();
    EXPECT_EQ(panel->get_filledCount(), 2);
    const std::vector<float> both = Drawn();
    panel->Refresh();
    EXPECT_EQ(Drawn(), both);
    // The labels emptied (drawn as nothing, so the sprites' runs join),
    // then one filled again: the calls made anew each time.
    score->set_text(sr::Str(""));
    best->set_text(sr::Str(""));
    frame();
    EXPECT_EQ(panel->get_filledCount(), panel->get_widgetCount());
    EXPECT_EQ(panel->get_drawCallCount(), 1);
    score->set_text(sr::Str("8"));
    frame();
    EXPECT_EQ(panel->get_filledCount(), widgets - 1);
    EXPECT_EQ(panel->get_drawCallCount(), 3);
    const std::vector<float> again = Drawn();
    panel->Refresh();
    EXPECT_EQ(Drawn(), again);
}

// A widget that only moved is placed again from the quads it last filled;
// one that moved and changed, a field set directly included, fills again.
// Each frame draws what a whole rebuild draws.
TEST_F(Panels, AMovedWidgetIsPlacedAgainAndDrawsAsAWholeRebuild) {
    sr::Ref<UISprite> sprite = Sprite("Back", "Frame", 0);
    sr::Ref<UITexture> texture = Make("Sheet", root)->AddComponent<UITexture>();
    texture->set_mainTexture(Wrap<OrvanEngine::Texture>(NativeTexture(128, 64)));
    texture->set_material(atlasMaterial);
    texture->set_uvRect(OrvanEngine::Rect(0.25f, 0.25f, 0.25f, 0.25f));
    sr::Ref<UILabel> label = Label("Score", "0123456789", 1);
    const auto frame = [&] { root->SendMessage(sr::Str("LateUpdate")); };
    frame();
    frame();
    const int32_t calls = panel->get_drawCallCount();
    struct Step {
        const char* what;
        std::function<void()> change;
        int32_t filled;  // the widgets filled or placed again
    };
    const Step steps[] = {
        {"the sprite moved", [&] { sprite->get_transform()->set_localPosition(Vector3(3, 4, 0)); }, 1},
        {"the texture moved", [&] { texture->get_transform()->set_localPosition(Vector3(-7, 2, 0)); }, 1},
        {"the label moved", [&] { label->get_transform()->set_localPosition(Vector3(0, -9, 0)); }, 1},
        {"all three turned", [&] {
             for (OrvanEngine::Transform* t : {sprite->get_transform().get(), texture->get_transform().get(),
                                               label->get_transform().get()})
                 t->set_localRotation(OrvanEngine::Quaternion::Euler(0, 0, 30));
         }, 3},
        {"the sprite moved, its picture set straight", [&] {
             sprite->get_transform()->set_localPosition(Vector3(6, 4, 0));
             sprite->spriteName = sr::Str("Ring");
         }, 1},
        {"the sprite moved again, nothing else", [&] { sprite->get_transform()->set_localPosition(Vector3(8, 4, 0)); }, 1},
        {"the texture moved, its uv rect set straight", [&] {
             texture->get_transform()->set_localPosition(Vector3(-7, 5, 0));
             texture->uvRect = OrvanEngine::Rect(0.5f, 0.25f, 0.25f, 0.25f);
         }, 1},
        {"the label moved, its text set", [&] {
             label->get_transform()->set_localPosition(Vector3(1, -9, 0));
             label->set_text(sr::Str("987"));
         }, 1},
        {"the label moved, its colour set straight", [&] {
             label->get_transform()->set_localPosition(Vector3(2, -9, 0));
             label->color = Color(1, 0, 0, 1);
         }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int32_t rebuilds = panel->get_rebuildCount();
        const std::vector<float> before = Drawn();
        step.change();
        frame();
        EXPECT_EQ(panel->get_rebuildCount(), rebuilds + 1);
        EXPECT_EQ(panel->get_filledCount(), step.filled);
        EXPECT_EQ(panel->get_drawCallCount(), calls);
        EXPECT_NE(Drawn(), before);
        const std::vector<float> after = Drawn();
        panel->Refresh();
        EXPECT_EQ(Drawn(), after) << "drawn otherwise than a whole rebuild draws it";
        // And the frame after stands.
        frame();
        EXPECT_EQ(panel->get_rebuildCount(), rebuilds + 2);
        EXPECT_EQ(Drawn(), after);
    }
}

TEST_F(Panels, PanelAlphaScalesTheVertexAlphaAndWidgetColourReadsBackExactly) {
    sr::Ref<UISprite> s = Sprite("A", "Ring");
    const Color c(0.1f, 0.2f, 0.3f, 0.7f);
    s->set_color(c);
    EXPECT_EQ(s->get_color().r, c.r);
    EXPECT_EQ(s->get_color().a, c.a);
    s->set_alpha(0.3f);
    EXPECT_EQ(s->get_alpha(), 0.3f);
    panel->set_alpha(0.5f);
    panel->Refresh();
    auto colors = panel->GetDrawCallMesh(0)->get_colors();
    EXPECT_NEAR((*colors)[0].a, 0.15f, 1.f / 255.f);  // stored as bytes
    panel->set_alpha(2.f);
    EXPECT_EQ(panel->get_alpha(), 1.f);
}

// The alpha with the panels' above follows every change of what lies above
// it, alphas set straight on the field too: a panel added between (a
// disabled one counts), one destroyed while disabled, a plain object between
// moved under another panel, a panel above destroyed.
TEST_F(Panels, FinalAlphaFollowsEveryChangeOfThePanelsAbove) {
    sr::Ref<GameObject> middle = Make("Middle", root);
    sr::Ref<UIPanel> inner = Make("Inner", middle)->AddComponent<UIPanel>();
    sr::Ref<GameObject> other = Make("Other");
    sr::Ref<UIPanel> otherPanel = other->AddComponent<UIPanel>();
    inner->alpha = 0.5f;
    panel->alpha = 0.8f;
    otherPanel->alpha = 0.3f;
    sr::Ref<UIPanel> between;
    const struct {
        const char* change;
        std::function<void()> make;
        float expected;
    } steps[] = {
        {"none", [] {}, 0.5f * 0.8f},
        {"a panel above its alpha set", [&] { panel->alpha = 0.6f; }, 0.5f * 0.6f},
        {"a panel added between", [&] { between = middle->AddComponent<UIPanel>(), between->alpha = 0.25f; },
         0.5f * 0.25f * 0.6f},
        {"that panel disabled", [&] { between->set_enabled(false); }, 0.5f * 0.25f * 0.6f},
        {"that panel destroyed while disabled", [&] { OrvanEngine::Object::DestroyImmediate(between); }, 0.5f * 0.6f},
        {"the plain object between moved under another panel",
         [&] { middle->get_transform()->SetParent(other->get_transform(), false); }, 0.5f * 0.3f},
        {"that panel destroyed", [&] { OrvanEngine::Object::DestroyImmediate(otherPanel); }, 0.5f},
    };
    for (const auto& step : steps) {
        step.make();
        EXPECT_EQ(inner->get_finalAlpha(), step.expected) << step.change;
    }
}

TEST_F(Panels, PivotsPlaceTheRectangleFromTheTopLeft) {
    sr::Ref<UISprite> s = Sprite("A", "Ring");
    s->set_width(100);
    s->set_height(40);
    struct Case {
        int32_t pivot;
        Vector4 rect;  // xMin, yMin, xMax, yMax
    } cases[] = {{0, {0, -40, 100, 0}}, {3, {0, -20, 100, 20}}, {4, {-50, -20, 50, 20}}, {8, {-100, 0, 0, 40}}};
    for (const Case& c : cases) {
        s->set_pivot(c.pivot);
        EXPECT_EQ(s->get_drawingDimensions(), c.rect) << c.pivot;
    }
    s->set_pivot(9);  // refused
    EXPECT_EQ(s->get_pivot(), 8);
}

TEST_F(Panels, SpriteTypesFillTheirQuads) {
    sr::Ref<UISprite> s = Sprite("A", "Frame");
    s->set_width(100);
    s->set_height(50);
    s->set_pivot(6);
    EXPECT_EQ(Filled(*s).QuadCount(), 1);
    UIGeometry simple = Filled(*s);
    // The frame is x 16..48 of 64, y 0..32 of 32.
    EXPECT_EQ(simple.uvs[0], OrvanEngine::Vector2(0.25f, 0.f));
    EXPECT_EQ(simple.uvs[2], OrvanEngine::Vector2(0.75f, 1.f));

    s->set_type(UISprite::kSliced);
    UIGeometry sliced = Filled(*s);
    ASSERT_EQ(sliced.QuadCount(), 9);
    EXPECT_EQ(sliced.positions[2], Vector3(4, 4, 0));  // the bottom-left corner keeps 4 x 4 pixels

    s->set_type(UISprite::kFilled);
    s->set_fillAmount(0.25f);
    UIGeometry filled = Filled(*s);
    ASSERT_EQ(filled.QuadCount(), 1);
    EXPECT_EQ(filled.positions[2].x, 25.f);
    s->set_fillAmount(-1.f);
    EXPECT_EQ(s->get_fillAmount(), 0.f);
    EXPECT_EQ(Filled(*s).QuadCount(), 0);

    s->MakePixelPerfect();
    EXPECT_EQ(s->get_width(), 32);
    EXPECT_EQ(s->get_height(), 32);
}

TEST_F(Panels, TextureShowsItsUVRect) {
    sr::Ref<UITexture> t = Make("T", root)->AddComponent<UITexture>();
    t->set_mainTexture(Wrap<OrvanEngine::Texture>(NativeTexture(128, 64)));
    t->set_material(atlasMaterial);
    // Frame 5 of a sheet of 4 a row.
    t->set_uvRect(OrvanEngine::Rect(0.25f, 0.25f, 0.25f, 0.25f));
    const UIGeometry g = Filled(*t);
    EXPECT_EQ(g.uvs[0], OrvanEngine::Vector2(0.25f, 0.25f));
    EXPECT_EQ(g.uvs[2], OrvanEngine::Vector2(0.5f, 0.5f));
    t->MakePixelPerfect();
    EXPECT_EQ(t->get_width(), 32);
    EXPECT_EQ(t->get_height(), 16);
    panel->Refresh();
    EXPECT_EQ(panel->get_drawCallCount(), 1);
    // One material over two textures is two draw calls.
    sr::Ref<UITexture> other = Make("T2", root)->AddComponent<UITexture>();
    other->set_material(atlasMaterial);
    other->set_mainTexture(Wrap<OrvanEngine::Texture>(NativeTexture(8, 8)));
    panel->Refresh();
    EXPECT_EQ(panel->get_drawCallCount(), 2);
}

TEST_F(Panels, LabelMarkupEffectsAndOverflow) {
    sr::Ref<UILabel> l = Label("L", "a[#FF0000]b[/#]c");
    l->set_color(Color(0, 0, 1, 0.5f));
    EXPECT_EQ(sr::ToUtf8(l->get_strippedText().get()), "abc");
    UIGeometry g = Filled(*l);
    ASSERT_EQ(g.QuadCount(), 3);
    EXPECT_EQ(g.colors[4].r, 1.f);  // b in red, with the label's alpha
    EXPECT_EQ(g.colors[4].a, 0.5f);
    EXPECT_EQ(g.colors[8].b, 1.f);  // back to the label's colour

    struct Case {
        int32_t effect;
        int32_t quads;
    } cases[] = {{UILabel::kEffectNone, 3}, {UILabel::kEffectShadow, 6}, {UILabel::kEffectOutline, 15}};
    for (const Case& c : cases) {
        l->set_effect(c.effect);
        EXPECT_EQ(Filled(*l).QuadCount(), c.quads) << c.effect;
    }

    // Grows to the text; an unknown tag is text.
    l->set_text(sr::Str("[#zz]\nline two"));
    l->set_overflow(UILabel::kResizeFreely);
    l->set_width(1);
    l->set_height(1);
    Filled(*l);
    const OrvanEngine::Vector2 printed = l->get_printedSize();
    EXPECT_EQ(l->get_width(), int32_t(std::ceil(printed.x)));
    EXPECT_EQ(l->get_height(), int32_t(std::ceil(printed.y)));
    EXPECT_GT(l->get_height(), 16);
}

// The rows a label's glyphs cover, in its own space.
struct InkRows {
    float low = 1e9f, high = -1e9f;
};
InkRows InkOf(const UIGeometry& g) {
    InkRows ink;
    for (const Vector3& p : g.positions) ink.low = std::min(ink.low, p.y), ink.high = std::max(ink.high, p.y);
    return ink;
}

TEST_F(Panels, ALabelsLinesLieInItsRectangleWhereItsPivotsRowPutsThem) {
    sr::Ref<UILabel> l = Label("L", "");
    l->set_width(400);
    enum Place { kTop, kMiddle, kBottom };
    struct Case {
        const char* text;
        int32_t size, pivot, lines;
        Place place;
    } cases[] = {
        {"HELLO 42", 16, 1, 1, kTop},       {"HELLO 42", 40, 1, 1, kTop},       {"HELLO 42", 40, 0, 1, kTop},
        {"HELLO 42", 16, 4, 1, kMiddle},    {"HELLO 42", 40, 4, 1, kMiddle},    {"HELLO 42", 40, 3, 1, kMiddle},
        {"HELLO 42", 16, 7, 1, kBottom},    {"HELLO 42", 40, 7, 1, kBottom},    {"HELLO 42", 40, 8, 1, kBottom},
        {"RUN\nAGAIN", 40, 1, 2, kTop},   {"RUN\nAGAIN", 40, 4, 2, kMiddle}, {"RUN\nAGAIN", 40, 7, 2, kBottom},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.text) + " at " + std::to_string(c.size) + ", pivot " + std::to_string(c.pivot);
        l->set_text(sr::Str(c.text));
        l->set_fontSize(c.size);
        l->set_pivot(c.pivot);
        l->set_height(3 * c.lines * c.size);
        EXPECT_EQ(l->get_printedSize().y, float(c.lines * c.size)) << what;
        const Vector4 d = l->get_drawingDimensions();
        const InkRows ink = InkOf(Filled(*l));
        EXPECT_GE(ink.low, d.y) << what;
        EXPECT_LE(ink.high, d.w) << what;
        // Capitals start a fifth of a line under the first line's top and
        // stand on a baseline a tenth of a line over the last one's bottom.
        const float size = float(c.size), block = float(c.lines) * size, spare = float(l->get_height()) - block;
        const float blockTop = c.place == kTop ? d.w : c.place == kMiddle ? d.w - spare / 2 : d.y + block;
        EXPECT_NEAR(ink.high, blockTop - 0.2f * size, 0.1f * size) << what;
        EXPECT_NEAR(ink.low, blockTop - block + 0.1f * size, 0.1f * size) << what;
    }

    // Grown to the text, shrunk into a narrow box, or cut below: inside.
    l->set_text(sr::Str("RUN\nAGAIN\nNOW"));
    l->set_pivot(4);
    l->set_overflow(UILabel::kResizeFreely);
    Filled(*l);
    EXPECT_EQ(l->get_height(), 120);
    InkRows ink = InkOf(Filled(*l));
    EXPECT_GE(ink.low, l->get_drawingDimensions().y);
    EXPECT_LE(ink.high, l->get_drawingDimensions().w);

    l->set_overflow(UILabel::kShrinkContent);
    l->set_width(60);
    l->set_height(60);
    ink = InkOf(Filled(*l));
    EXPECT_GE(ink.low, -30.f);
    EXPECT_LE(ink.high, 30.f);
    EXPECT_NEAR(ink.low + ink.high, 0.f, 6.f);  // in the middle

    l->set_overflow(UILabel::kClampContent);
    l->set_width(400);
    l->set_height(85);  // two lines of three
    const UIGeometry cut = Filled(*l);
    EXPECT_EQ(cut.QuadCount(), 8);  // RUN and AGAIN
    EXPECT_LE(InkOf(cut).high, 42.5f);
}

TEST_F(Panels, ReplacementChainsEndAtTheLastNewOne) {
    sr::Ref<UIAtlas> second = Make("Second")->AddComponent<UIAtlas>();
    sr::Ref<UIAtlas> third = Make("Third")->AddComponent<UIAtlas>();
    atlas->set_replacement(second);
    second->set_replacement(third);
    EXPECT_EQ(atlas->Resolve().get(), third.get());
    third->set_replacement(second);  // back round: ends at third, the last one not seen before
    {
        LogCounter loops("its replacements come back");
        EXPECT_EQ(atlas->Resolve().get(), third.get());
        EXPECT_EQ(atlas->Resolve().get(), third.get());
        EXPECT_EQ(loops.count(), 1);
    }
    third->set_replacement(atlas);
    EXPECT_EQ(atlas->Resolve().get(), third.get());
    // Sprites come from the chain's end.
    third->sprites = atlas->sprites;
    third->set_replacement(nullptr);
    atlas->sprites = nullptr;
    EXPECT_NE(atlas->GetSprite(sr::Str("Ring")), nullptr);
}


// The atlas reads its pictures' names once, and again whenever its list
// changed since: a picture added, one put in another's place, a new list.
TEST_F(Panels, AnAtlasFindsItsPicturesByNameAfterItsListChanges) {
    const sr::Ref<OrvanEngine::Sprite> ring = atlas->GetSprite(sr::Str("Ring"));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(atlas->GetSprite(sr::Str("Star")), nullptr);

    const sr::Ref<OrvanEngine::Sprite> star = NativeSprite("Star", OrvanEngine::Rect(0, 16, 16, 16), atlasTexture);
    atlas->sprites->Add(star);
    EXPECT_EQ(atlas->GetSprite(sr::Str("Star")).get(), star.get());

    const sr::Ref<OrvanEngine::Sprite> other = NativeSprite("Ring", OrvanEngine::Rect(32, 16, 16, 16), atlasTexture);
    (*atlas->sprites)[0] = other;
    EXPECT_EQ(atlas->GetSprite(sr::Str("Ring")).get(), other.get());

    atlas->sprites = SpriteList::New();
    atlas->sprites->Add(ring);
    EXPECT_EQ(atlas->GetSprite(sr::Str("Ring")).get(), ring.get());
    EXPECT_EQ(atlas->GetSprite(sr::Str("Frame")), nullptr);

    // Of two pictures of one name the first is found; once it is destroyed
    // (the list itself unchanged), the next of that name.
    atlas->sprites->Add(other);
    EXPECT_EQ(atlas->GetSprite(sr::Str("Ring")).get(), ring.get());
    OrvanEngine::Object::DestroyImmediate(ring);
    EXPECT_EQ(atlas->GetSprite(sr::Str("Ring")).get(), other.get());
    OrvanEngine::Object::DestroyImmediate(other);
    EXPECT_EQ(atlas->GetSprite(sr::Str("Ring")), nullptr);
}
// A sprite keeps the picture it found, yet follows every change of what the
// answer rests on, made through a setter or straight to a field: its name,
// its atlas, the atlas's replacement, its list and the picture itself.
TEST_F(Panels, ASpritesPictureFollowsChangesMadeStraightToItsFields) {
    sr::Ref<UISprite> s = Sprite("Icon", "Ring");
    const sr::Ref<OrvanEngine::Sprite> ring = s->GetAtlasSprite();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(s->GetAtlasSprite().get(), ring.get());

    s->spriteName = sr::Str("Star");
    EXPECT_EQ(s->GetAtlasSprite(), nullptr);
    const sr::Ref<OrvanEngine::Sprite> star = NativeSprite("Star", OrvanEngine::Rect(0, 16, 16, 16), atlasTexture);
    atlas->sprites->Add(star);
    EXPECT_EQ(s->GetAtlasSprite().get(), star.get());
    const sr::Ref<OrvanEngine::Sprite> star2 = NativeSprite("Star", OrvanEngine::Rect(16, 16, 16, 16), atlasTexture);
    (*atlas->sprites)[2] = star2;  // in its place: the list's count and version stay
    EXPECT_EQ(s->GetAtlasSprite().get(), star2.get());

    sr::Ref<UIAtlas> other = Make("Other")->AddComponent<UIAtlas>();
    other->material = atlasMaterial;
    other->sprites = SpriteList::New();
    const sr::Ref<OrvanEngine::Sprite> otherStar = NativeSprite("Star", OrvanEngine::Rect(32, 0, 16, 16), atlasTexture);
    other->sprites->Add(otherStar);
    atlas->replacement = other;
    EXPECT_EQ(s->GetAtlasSprite().get(), otherStar.get());
    atlas->replacement = nullptr;
    EXPECT_EQ(s->GetAtlasSprite().get(), star2.get());
    s->atlas = other;
    EXPECT_EQ(s->GetAtlasSprite().get(), otherStar.get());
    other->sprites = SpriteList::New();
    EXPECT_EQ(s->GetAtlasSprite(), nullptr);
    other->sprites->Add(otherStar);
    EXPECT_EQ(s->GetAtlasSprite().get(), otherStar.get());
    OrvanEngine::Object::DestroyImmediate(otherStar);
    EXPECT_EQ(s->GetAtlasSprite(), nullptr);
}

// A low-resolution atlas or font lives on a prefab: callers find it by its
// type among every loaded object, inactive ones included.
TEST_F(Panels, AtlasesAndFontsOnInactiveObjectsAreFoundByType) {
    sr::Ref<GameObject> prefab = Make("Low");
    sr::Ref<UIAtlas> low = prefab->AddComponent<UIAtlas>();
    sr::Ref<UIFont> lowFont = prefab->AddComponent<UIFont>();
    prefab->SetActive(false);
    auto contains = [](const auto& found, const auto& wanted) {
        for (const auto& each : *found)
            if (each.get() == wanted.get()) return true;
        return false;
    };
    auto atlases = OrvanEngine::Resources::FindObjectsOfTypeAll<UIAtlas>();
    EXPECT_TRUE(contains(atlases, low));
    EXPECT_TRUE(contains(atlases, atlas));
    EXPECT_TRUE(contains(OrvanEngine::Resources::FindObjectsOfTypeAll<UIFont>(), lowFont));
}

// A label lays its text out again once anything the layout reads changed,
// fields written directly included: its quads match a new label's.
TEST_F(Panels, ALabelsKeptLayoutFollowsEveryChangeItReads) {
    sr::Ref<UILabel> l = Label("L", "ab");
    Filled(*l);
    // Each change after the ones above it; the fields are written directly,
    // as a tween or the data do, without a change notice.
    struct Case {
        const char* what;
        void (*change)(UILabel&);
    } cases[] = {
        {"text", [](UILabel& x) { x.text = sr::Str("abc\nd"); }},
        {"the same text in another string", [](UILabel& x) { x.text = sr::Str("abc\nd"); }},
        {"colour", [](UILabel& x) { x.color = Color(1, 0, 0, 0.25f); }},
        {"font size", [](UILabel& x) { x.fontSize = 24; }},
        {"spacing", [](UILabel& x) { x.spacingX = 3, x.spacingY = 5; }},
        {"markup", [](UILabel& x) { x.text = sr::Str("a[#00FF00]b[/#]"), x.supportEncoding = false; }},
        {"width", [](UILabel& x) { x.width = 300; }},
        {"height", [](UILabel& x) { x.height = 40; }},
        {"pivot", [](UILabel& x) { x.pivot = 0; }},
        {"alignment", [](UILabel& x) { x.alignment = 2; }},
        {"overflow", [](UILabel& x) { x.overflow = UILabel::kResizeFreely; }},
        {"effect", [](UILabel& x) { x.effect = UILabel::kEffectOutline; }},
        {"effect colour", [](UILabel& x) { x.effectColor = Color(0, 0, 1, 0.5f); }},
        {"effect distance", [](UILabel& x) { x.effectDistance = OrvanEngine::Vector2(2, 3); }},
        {"shrunk into a narrow box", [](UILabel& x) { x.overflow = UILabel::kShrinkContent, x.width = 8; }},
    };
    for (const Case& c : cases) {
        c.change(*l);
        sr::Ref<UILabel> fresh = Label("Fresh", "");
        for (const Case& d : cases) {
            d.change(*fresh);
            if (&d == &c) break;
        }
        const UIGeometry kept = Filled(*l), laid = Filled(*fresh);
        ASSERT_EQ(kept.positions.size(), laid.positions.size()) << c.what;
        for (size_t i = 0; i < kept.positions.size(); ++i) {
            EXPECT_EQ(kept.positions[i], laid.positions[i]) << c.what << " " << i;
            EXPECT_EQ(kept.uvs[i], laid.uvs[i]) << c.what << " " << i;
            EXPECT_EQ(kept.colors[i], laid.colors[i]) << c.what << " " << i;
        }
        EXPECT_EQ(l->get_width(), fresh->get_width()) << c.what;
        EXPECT_EQ(l->get_printedSize().y, fresh->get_printedSize().y) << c.what;
    }
}

TEST_F(Panels, RootScalesManualHeightToTwoUnits) {
    sr::Ref<UIRoot> r = Make("UI Root")->AddComponent<UIRoot>();
    r->set_manualHeight(720);
    EXPECT_NEAR(r->get_transform()->get_localScale().y, 2.f / 720.f, 1e-9f);
    // Its frames' updates leave an unchanged scale alone: the UI below is
    // not told it moved.
    r->get_transform()->set_hasChanged(false);
    r->UpdateScale();
    EXPECT_FALSE(r->get_transform()->get_hasChanged());
    r->set_manualHeight(0);
    EXPECT_EQ(r->get_activeHeight(), 1);
    EXPECT_TRUE(r->get_transform()->get_hasChanged());
}

}  // namespace

}  // namespace panelkittest

namespace panelkittest {
namespace {

TEST_F(Panels, AnchoredEdgesFollowTheirTargets) {
    sr::Ref<UISprite> box = Sprite("Box", "Frame");
    box->set_width(200);
    box->set_height(100);
    sr::Ref<UISprite> inset = Sprite("Inset", "Ring");
    inset->get_leftAnchor()->Set(box->get_transform(), 0.f, 10);
    inset->get_rightAnchor()->Set(box->get_transform(), 1.f, -10);
    inset->get_bottomAnchor()->Set(box->get_transform(), 0.f, 5);
    inset->get_topAnchor()->Set(box->get_transform(), 1.f, -5);
    panel->Refresh();
    EXPECT_EQ(inset->get_width(), 180);
    EXPECT_EQ(inset->get_height(), 90);
    EXPECT_EQ(inset->get_transform()->get_localPosition(), Vector3(0, 0, 0));
    box->get_transform()->set_localPosition(Vector3(50, 20, 0));
    panel->Refresh();
    EXPECT_EQ(inset->get_transform()->get_localPosition(), Vector3(50, 20, 0));

    // A target without a widget is a point; SetAnchor keeps the rectangle where it is.
    sr::Ref<GameObject> point = Make("Point", root);
    point->get_transform()->set_localPosition(Vector3(-30, 0, 0));
    inset->ResetAnchors();
    EXPECT_FALSE(inset->get_isAnchored());
    inset->SetAnchor(point->get_transform());
    EXPECT_TRUE(inset->get_isAnchored());
    EXPECT_EQ(inset->get_leftAnchor()->absolute, -10);  // the left edge at -40, the point at -30
    point->get_transform()->set_localPosition(Vector3(0, 0, 0));
    panel->Refresh();
    EXPECT_EQ(inset->get_width(), 180);
    EXPECT_EQ(inset->get_transform()->get_localPosition(), Vector3(80, 20, 0));
}

TEST_F(Panels, OnChangeIsCalledOnceAChangeIsMarked) {
    sr::Ref<UILabel> l = Label("L", "x");
    int calls = 0;
    l->onChange = UIWidget::ChangeCallback::FromCallable([&calls] { ++calls; });
    l->set_text(sr::Str("x"));  // unchanged
    EXPECT_EQ(calls, 0);
    l->set_text(sr::Str("y"));
    l->MarkAsChanged();
    EXPECT_EQ(calls, 2);
}

// The engine reaches these by name: each must be registered.
TEST(PanelkitMessages, EveryMessageMethodIsRegistered) {
    struct Case {
        const sr::Class* klass;
        std::vector<const char*> methods;
    } cases[] = {
        {sr::ClassOf<UIPanel>(), {"OnEnable", "OnDisable", "OnDestroy", "LateUpdate"}},
        {sr::ClassOf<UIRoot>(), {"Awake", "Update"}},
        {sr::ClassOf<UISprite>(), {"OnEnable", "OnDisable"}},
        {sr::ClassOf<UITexture>(), {"OnEnable", "OnDisable"}},
        {sr::ClassOf<UILabel>(), {"OnEnable", "OnDisable"}},
    };
    for (const Case& c : cases)
        for (const char* name : c.methods)
            EXPECT_NE(sr::GetMethod(c.klass, name, sr::BindingFlags::kInstanceAnyAccess), nullptr)
                << c.klass->Name() << "." << name;
}

}  // namespace
}  // namespace panelkittest
