// A Panelkit panel's refresh of 500 sprites of one atlas laid out in a grid
// (anchors, each sprite's quad filled, moved into the panel's space, tinted
// and batched into one draw call's mesh) against the engine's canvas batch
// builder over the same 500 quads (one material, the same positions and
// colours). Target: the panel at most 2 of the canvas batch builder.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Kits/Panelkit/UIAtlas.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/CanvasBatches.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "bench/BenchEngine.h"
#include "bench/GameBench.h"

namespace {

using OrvanEngine::Vector3;

constexpr int kWidgets = 500;
constexpr int kColumns = 25;
constexpr float kSpacing = 20.f;
constexpr int kSide = 10;

float ColumnX(int i) { return float(i % kColumns) * kSpacing; }
float RowY(int i) { return float(i / kColumns) * kSpacing; }

template <class T>
sr::Ref<T> Wrap(::Object* object) {
    return sr::Ref<T>(static_cast<T*>(GetOrCreateScriptingWrapper(object)));
}

sr::Ref<OrvanEngine::GameObject> MakeObject(const char* name, const sr::Ref<OrvanEngine::GameObject>& parent = nullptr) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
    sr::Ref<OrvanEngine::GameObject> object = Wrap<OrvanEngine::GameObject>(native);
    if (parent != nullptr) object->get_transform()->SetParent(parent->get_transform(), false);
    return object;
}

template <class T>
T* Native(int classID) {
    auto* object = static_cast<T*>(::Object::CreateByClassID(classID));
    object->Reset();
    return object;
}

// An atlas of eight 16 x 16 pictures on one 128 x 16 texture.
sr::Ref<Panelkit::UIAtlas> MakeAtlas() {
    auto* texture = Native<::Texture2D>(kClassTexture2D);
    texture->InitTexture(128, 16, kTexFormatRGBA32);
    sr::Ref<OrvanEngine::Material> material = Wrap<OrvanEngine::Material>(Native<::Material>(kClassMaterial));
    material->set_mainTexture(Wrap<OrvanEngine::Texture>(texture));
    sr::Ref<Panelkit::UIAtlas> atlas = MakeObject("Atlas")->AddComponent<Panelkit::UIAtlas>();
    atlas->material = material;
    atlas->sprites = Panelkit::SpriteList::New();
    for (int i = 0; i < 8; ++i) {
        auto* sprite = Native<::Sprite>(kClassSprite);
        sprite->SetName(("Picture" + std::to_string(i)).c_str());
        const Rectf rect(float(i) * 16.f, 0.f, 16.f, 16.f);
        sprite->SetRect(rect);
        sprite->GetRenderData().textureRect = rect;
        sprite->GetRenderData().texture = PPtr<::Texture2D>(texture->GetInstanceID());
        atlas->sprites->Add(Wrap<OrvanEngine::Sprite>(sprite));
    }
    return atlas;
}

sr::Ref<Panelkit::UIPanel> MakePanel() {
    sr::Ref<OrvanEngine::GameObject> root = MakeObject("Panel");
    sr::Ref<Panelkit::UIPanel> panel = root->AddComponent<Panelkit::UIPanel>();
    const sr::Ref<Panelkit::UIAtlas> atlas = MakeAtlas();
    for (int i = 0; i < kWidgets; ++i) {
        sr::Ref<OrvanEngine::GameObject> object = MakeObject("Sprite", root);
        object->get_transform()->set_localPosition(Vector3(ColumnX(i) + 5.f, RowY(i) + 5.f, 0.f));
        sr::Ref<Panelkit::UISprite> sprite = object->AddComponent<Panelkit::UISprite>();
        sprite->atlas = atlas;
        sprite->spriteName = sr::Str("Picture" + std::to_string(i % 8));
        sprite->set_width(kSide);
        sprite->set_height(kSide);
    }
    return panel;
}

void BM_PanelRefresh(benchmark::State& state) {
    // The materials have no shader here, which the engine logs; the panel
    // batches by material alone.
    static sr::Ref<Panelkit::UIPanel> panel = [] {
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&Bench::SilentLog);
        sr::Ref<Panelkit::UIPanel> made = MakePanel();
        made->Refresh();
        SetLogOutputCallback(previous);
        return made;
    }();
    panel->Refresh();
    for (auto _ : state) {
        panel->Refresh();
        benchmark::ClobberMemory();
    }
    if (panel->get_drawCallCount() != 1) state.SkipWithError("the panel's sprites took more than one draw call");
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_PanelRefresh);

struct CanvasQuads {
    std::vector<UIVertex> vertices;
    std::vector<UI::CanvasRenderRecord> records;

    CanvasQuads() : vertices(size_t(kWidgets) * 4), records(kWidgets) {
        const float half = float(kSide) / 2.f;
        for (int q = 0; q < kWidgets; ++q) {
            const float u = float(q % 8) / 8.f;
            const Vector3f corners[4] = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
            const Vector2f uvs[4] = {{u, 0}, {u, 1}, {u + 0.125f, 1}, {u + 0.125f, 0}};
            for (int k = 0; k < 4; ++k) {
                UIVertex& v = vertices[size_t(q) * 4 + size_t(k)];
                v = UIVertex{};
                v.position = corners[k];
                v.normal = Vector3f(0, 0, -1);
                v.color = ColorRGBA32(255, 255, 255, 255);
                v.uv0 = uvs[k];
                v.tangent = Vector4f(1, 0, 0, -1);
            }
            const float x = ColumnX(q) + 5.f, y = RowY(q) + 5.f;
            UI::CanvasRenderRecord& r = records[size_t(q)];
            r.matrix.SetTranslate(Vector3f(x, y, 0));
            r.material = 1;
            r.orderIndex = q;
            r.vertices = &vertices[size_t(q) * 4];
            r.vertexCount = 4;
            r.canvasRect = Rectf(x - half, y - half, float(kSide), float(kSide));
            for (float& c : r.color) c = 1.f;
        }
    }
};

void BM_CanvasBatches(benchmark::State& state) {
    static CanvasQuads quads;
    UI::CanvasBatchMap batches;
    for (auto _ : state) {
        UI::BuildCanvasBatches(quads.records.data(), kWidgets, 1.f, batches);
        benchmark::ClobberMemory();
    }
    UI::ClearCanvasBatches(batches);
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_CanvasBatches);

}  // namespace

int main(int argc, char** argv) {
    // The materials' and textures' script calls.
    GetModuleRegistry().Register(&RegisterGraphicsScriptingModule);
    if (!Bench::StartGameScripts()) return 1;
    return Bench::RunRatios(argc, argv, {{"a Panelkit panel's layout and batching / the engine's canvas batching of the same widgets "
                        "(target at most 2)",
                        "BM_PanelRefresh", "BM_CanvasBatches"}});
}
