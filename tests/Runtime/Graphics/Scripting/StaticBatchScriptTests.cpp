// The script-side static batch builder over the engine's combine calls:
// batches cut at 64,000 vertices, lone meshes left alone, materials trimmed
// to the submeshes, combined meshes named per batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/StaticBatching.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

// The binary's engine environment (the graphics scripting module registered)
// is added by GraphicsScriptAPITests.cpp.

class StaticBatchScript : public ::testing::Test {
protected:
    void TearDown() override {
        for (Orvan::GameObject* go : objects) CoreTest::DestroyHierarchy(go);
        for (Object* object : made) DestroySingleObject(object);
        // The combined meshes the batches made.
        for (Mesh* mesh : combined) DestroySingleObject(mesh);
    }

    Material* NewMaterial() {
        auto* material = static_cast<Material*>(Object::CreateByClassID(kClassMaterial));
        material->Reset();
        made.push_back(material);
        return material;
    }

    // A game object with a mesh filter and renderer; the mesh has that many
    // vertices (at most 65,535) and submeshes of one triangle each.
    Orvan::GameObject* Batchable(const char* name, int vertices, int submeshes = 1, int materials = 1) {
        auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
        mesh->Reset();
        mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
        made.push_back(mesh);
        std::vector<Vector3f> positions(size_t(vertices), Vector3f(0.f, 0.f, 0.f));
        for (int v = 0; v < vertices; ++v) positions[size_t(v)] = Vector3f(float(v % 100), float(v / 100), 0.f);
        mesh->SetVertices(positions.data(), uint32_t(vertices));
        mesh->SetSubMeshCount(submeshes);
        const uint32_t triangle[3] = {0, 1, 2};
        for (int s = 0; s < submeshes; ++s) mesh->SetIndices(triangle, 3, s, kPrimitiveTriangles, 0);

        Orvan::GameObject* go = CoreTest::NewGameObject(name);
        objects.push_back(go);
        auto* filter = static_cast<MeshFilter*>(Object::CreateByClassID(kClassMeshFilter));
        filter->Reset();
        go->AddComponentInternal(filter);
        auto* renderer = static_cast<MeshRenderer*>(Object::CreateByClassID(kClassMeshRenderer));
        renderer->Reset();
        go->AddComponentInternal(renderer);
        filter->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        renderer->SetMaterialCount(materials);
        Material* material = shared ? shared : (shared = NewMaterial());
        for (int m = 0; m < materials; ++m) renderer->SetMaterialAt(PPtr<Material>(material->GetInstanceID()), m);
        return go;
    }

    void Combine(const std::vector<Orvan::GameObject*>& gos, Orvan::GameObject* root = nullptr) {
        auto array = OrvanEngine::StaticBatchingUtility::GameObjectArray::New(int32_t(gos.size()));
        for (size_t i = 0; i < gos.size(); ++i)
            (*array)[int32_t(i)] = sr::Ref<OrvanEngine::GameObject>(
                static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(gos[i])));
        OrvanEngine::StaticBatchingUtility::Combine(
            array, root ? sr::Ref<OrvanEngine::GameObject>(
                              static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(root)))
                        : nullptr);
        for (Orvan::GameObject* go : gos) {
            Mesh* mesh = MeshOf(go);
            if (mesh && std::find(made.begin(), made.end(), mesh) == made.end() &&
                std::find(combined.begin(), combined.end(), mesh) == combined.end())
                combined.push_back(mesh);
        }
    }
    static Mesh* MeshOf(Orvan::GameObject* go) {
        return go->QueryComponent<MeshFilter>()->GetMeshPPtr().Get();
    }
    static MeshRenderer* RendererOf(Orvan::GameObject* go) { return go->QueryComponent<MeshRenderer>(); }
    bool IsOwnMesh(Orvan::GameObject* go) const {
        return std::find(made.begin(), made.end(), MeshOf(go)) != made.end();
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    std::vector<Orvan::GameObject*> objects;
    std::vector<Object*> made;
    std::vector<Mesh*> combined;
    Material* shared = nullptr;
};

TEST_F(StaticBatchScript, BatchesAreCutAtTheVertexLimit) {
    struct Case {
        std::vector<int> vertices;
        std::vector<bool> batched;
    };
    const Case cases[] = {
        {{30000, 30000, 30000}, {true, true, false}},
        {{40000, 40000}, {false, false}},
        {{32000, 31997, 3}, {true, true, true}},   // exactly 64,000 fit
        {{32000, 31998, 3}, {true, true, false}},  // 64,001 start another
        {{32000, 32001, 10}, {false, true, true}},
    };
    for (const Case& c : cases) {
        std::vector<Orvan::GameObject*> gos;
        for (int v : c.vertices) gos.push_back(Batchable("Rock", v));
        Combine(gos);
        for (size_t i = 0; i < gos.size(); ++i) EXPECT_EQ(!IsOwnMesh(gos[i]), c.batched[i]) << i;
    }
}

TEST_F(StaticBatchScript, CombinedMeshIsUnreadableAndTheRenderersPointAtIt) {
    Orvan::GameObject* a = Batchable("A", 30000);
    Orvan::GameObject* b = Batchable("B", 30000);
    Orvan::GameObject* c = Batchable("C", 30000);
    Orvan::GameObject* root = CoreTest::NewGameObject("Level");
    objects.push_back(root);
    Combine({a, b, c}, root);
    Mesh* mesh = MeshOf(a);
    ASSERT_EQ(mesh, MeshOf(b));
    EXPECT_FALSE(mesh->GetIsReadable());
    EXPECT_EQ(mesh->GetVertexCount(), 60000u);
    EXPECT_EQ(mesh->GetSubMeshCount(), 2);
    EXPECT_STREQ(mesh->GetName(), "Combined Mesh (root: Level)");
    EXPECT_EQ(RendererOf(a)->GetSubsetIndex(0), 0);
    EXPECT_EQ(RendererOf(b)->GetSubsetIndex(0), 1);
    EXPECT_NE(RendererOf(a)->GetStaticBatchIndex(), 0);
    EXPECT_EQ(RendererOf(a)->GetStaticBatchRoot().GetInstanceID(), root->QueryTransform()->GetInstanceID());
    auto script = sr::Ref<OrvanEngine::Mesh>(static_cast<OrvanEngine::Mesh*>(GetOrCreateScriptingWrapper(mesh)));
    EXPECT_FALSE(script->get_canAccess());

    // Already batched renderers are never batched again.
    Orvan::GameObject* d = Batchable("D", 10);
    Combine({a, b, d});
    EXPECT_EQ(MeshOf(a), mesh);
    EXPECT_TRUE(IsOwnMesh(d));
}

TEST_F(StaticBatchScript, BatchesOfOneCallAreNumberedFromTheSecond) {
    std::vector<Orvan::GameObject*> gos;
    for (int i = 0; i < 6; ++i) gos.push_back(Batchable("Rock", 30000));
    Combine(gos);
    std::vector<std::string> names;
    for (size_t i = 0; i < gos.size(); i += 2) names.push_back(MeshOf(gos[i])->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Combined Mesh (root: scene)", "Combined Mesh (root: scene) 2",
                                               "Combined Mesh (root: scene) 3"}));
}

TEST_F(StaticBatchScript, ExtraMaterialsAreTrimmedWithOneWarning) {
    Orvan::GameObject* three = Batchable("Three", 100, 2, 3);
    Orvan::GameObject* one = Batchable("One", 100, 2, 1);
    scriptingtest::LogRecorder log;
    Combine({three, one});
    EXPECT_EQ(RendererOf(three)->GetMaterialCount(), 2);
    EXPECT_EQ(log.With("has 3 materials but its mesh has 2 submeshes").size(), 1u);
    // Two submesh instances for the trimmed renderer, one for the other.
    EXPECT_EQ(MeshOf(three)->GetSubMeshCount(), 3);

    // Trimmed even when its batch holds one mesh and is not built.
    Orvan::GameObject* alone = Batchable("Alone", 100, 1, 2);
    Combine({alone});
    EXPECT_EQ(RendererOf(alone)->GetMaterialCount(), 1);
    EXPECT_TRUE(IsOwnMesh(alone));
}

TEST_F(StaticBatchScript, ObjectsThatCannotTakePartKeepTheirMeshes) {
    Orvan::GameObject* off = Batchable("Off", 100);
    RendererOf(off)->SetEnabled(false);
    Orvan::GameObject* locked = Batchable("Locked", 100);
    MeshOf(locked)->SetIsReadable(false);
    Orvan::GameObject* a = Batchable("A", 100);
    Orvan::GameObject* b = Batchable("B", 100);
    Combine({off, locked, a, b});
    EXPECT_TRUE(IsOwnMesh(off));
    EXPECT_TRUE(IsOwnMesh(locked));
    EXPECT_FALSE(IsOwnMesh(a));
    EXPECT_EQ(MeshOf(a)->GetVertexCount(), 200u);

    EXPECT_NE(scriptingtest::Thrown([] { OrvanEngine::StaticBatchingUtility::Combine(nullptr, nullptr); })
                  .find("NullReferenceException"),
              std::string::npos);
}

}  // namespace
