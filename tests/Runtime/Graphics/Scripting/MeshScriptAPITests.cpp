// The script API of meshes, mesh filters and the static-batching calls,
// through the script classes on live wrappers, with the script runtime and
// the engine started as the player starts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/Scripting/RendererScriptBindings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/Graphics/Scripting/MeshScriptBindings.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/BoneWeight.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshInternalCalls.h"
#include "ScriptAPI/PropertyBlock.h"
#include "ScriptAPI/RendererInternalCalls.h"
#include "ScriptAPI/TrackedHandle.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

// The binary's engine environment (the graphics scripting module registered)
// is added by GraphicsScriptAPITests.cpp.

using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

template <class T>
sr::Ref<sr::Array<T>> ArrayOf(std::initializer_list<T> values) {
    auto array = sr::NewArray<T>(int32_t(values.size()));
    int i = 0;
    for (const T& value : values) (*array)[i++] = value;
    return array;
}

class MeshScriptAPI : public ::testing::Test {
protected:
    void TearDown() override {
        for (Object* object : made) DestroySingleObject(object);
    }

    // A script-made mesh: a quad of four vertices with two triangles.
    sr::Ref<OrvanEngine::Mesh> Quad() {
        auto mesh = sr::New<OrvanEngine::Mesh>();
        if (Mesh* native = Native(mesh)) made.push_back(native);
        mesh->set_vertices(ArrayOf<Vector3>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
        mesh->set_triangles(ArrayOf<int32_t>({0, 1, 2, 0, 2, 3}));
        return mesh;
    }
    static Mesh* Native(const sr::Ref<OrvanEngine::Mesh>& mesh) {
        return ScriptingObjectToNative<Mesh>(static_cast<ScriptingObjectPtr>(mesh.get()));
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    std::vector<Object*> made;
};

TEST_F(MeshScriptAPI, EveryCallIsRegistered) {
    EXPECT_EQ(MeshInternalCallNames().size(), 28u);
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::MeshInternalCallNames()), std::vector<std::string>{});
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(
                  {"OrvanEngine.StaticBatchingUtility::InternalCombineVertices(OrvanEngine.MeshSubsetCombineUtility/"
                   "MeshInstance[],System.String)",
                   "OrvanEngine.StaticBatchingUtility::InternalCombineIndices(OrvanEngine.MeshSubsetCombineUtility/"
                   "SubMeshInstance[],OrvanEngine.Mesh)"}),
              std::vector<std::string>{});
}

TEST_F(MeshScriptAPI, ScriptMadeMeshKeepsItsChannelsAndTriangles) {
    auto mesh = Quad();
    ASSERT_NE(Native(mesh), nullptr);
    EXPECT_TRUE(mesh->get_canAccess());
    EXPECT_EQ(mesh->get_vertexCount(), 4);
    auto vertices = mesh->get_vertices();
    ASSERT_EQ(vertices->Length(), 4);
    EXPECT_EQ((*vertices)[2].x, 1.f);
    EXPECT_EQ((*vertices)[2].y, 1.f);
    // Each read is a new array.
    EXPECT_NE(mesh->get_vertices().get(), vertices.get());
    auto triangles = mesh->GetTriangles(0);
    ASSERT_EQ(triangles->Length(), 6);
    EXPECT_EQ((*triangles)[5], 3);

    // Absent channels read as empty arrays, not zeros.
    EXPECT_EQ(mesh->get_normals()->Length(), 0);
    EXPECT_EQ(mesh->get_tangents()->Length(), 0);
    EXPECT_EQ(mesh->get_colors()->Length(), 0);
    EXPECT_EQ(mesh->get_uv()->Length(), 0);

    // uv1 and uv2 are the same channel; uv is another.
    mesh->set_uv1(ArrayOf<Vector2>({{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}}));
    ASSERT_EQ(mesh->get_uv2()->Length(), 4);
    EXPECT_EQ((*mesh->get_uv2())[3].x, 0.5f);
    EXPECT_EQ(mesh->get_uv()->Length(), 0);

    mesh->set_colors(ArrayOf<OrvanEngine::Color>({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}));
    ASSERT_EQ(mesh->get_colors()->Length(), 4);
    EXPECT_EQ((*mesh->get_colors())[1].g, 1.f);

    mesh->RecalculateBounds();
    const OrvanEngine::Bounds bounds = mesh->get_bounds();
    EXPECT_EQ(bounds.get_center().x, 0.5f);
    EXPECT_EQ(bounds.get_extents().y, 0.5f);

    // A length that does not match the vertices is refused by the mesh.
    scriptingtest::LogRecorder log;
    mesh->set_normals(ArrayOf<Vector3>({{0, 0, 1}}));
    EXPECT_EQ(log.With("Mesh.normals is out of bounds.").size(), 1u);
    EXPECT_EQ(mesh->get_normals()->Length(), 0);

    // The parameterless Clear keeps the layout.
    mesh->Clear();
    EXPECT_EQ(mesh->get_vertexCount(), 0);
}

TEST_F(MeshScriptAPI, SettingTrianglesLeavesOneSubmesh) {
    auto mesh = Quad();
    Mesh* native = Native(mesh);
    native->SetSubMeshCount(3);
    ASSERT_EQ(mesh->get_subMeshCount(), 3);
    mesh->set_triangles(ArrayOf<int32_t>({0, 1, 2}));
    EXPECT_EQ(mesh->get_subMeshCount(), 1);
    EXPECT_EQ(mesh->GetTriangles(0)->Length(), 3);

    // Out of range submeshes are the mesh's errors; the read is empty.
    scriptingtest::LogRecorder log;
    EXPECT_EQ(mesh->GetTriangles(4)->Length(), 0);
    EXPECT_EQ(log.With("Failed getting triangles. Submesh index is out of bounds.").size(), 1u);
}

TEST_F(MeshScriptAPI, UnreadableMeshLogsAndReturnsEmptyWhileCountsAndBoundsWork) {
    auto mesh = Quad();
    Mesh* native = Native(mesh);
    mesh->RecalculateBounds();
    native->SetName("Rock");
    native->SetIsReadable(false);

    scriptingtest::LogRecorder log;
    EXPECT_EQ(mesh->get_vertices()->Length(), 0);
    ASSERT_EQ(log.With("Not allowed to access vertices on mesh 'Rock'").size(), 1u);
    EXPECT_EQ(log.With("Not allowed to access vertices on mesh 'Rock'")[0].instanceID, native->GetInstanceID());

    struct Case {
        const char* message;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Not allowed to access normals on mesh 'Rock'", [&] { EXPECT_EQ(mesh->get_normals()->Length(), 0); }},
        {"Not allowed to access uv2 on mesh 'Rock'", [&] { mesh->set_uv1(ArrayOf<Vector2>({{0, 0}})); }},
        {"Not allowed to access colors on mesh 'Rock'", [&] { mesh->set_colors32(sr::NewArray<OrvanEngine::Color32>(4)); }},
        {"Not allowed to access triangles on mesh 'Rock'", [&] { mesh->set_triangles(ArrayOf<int32_t>({0, 1, 2})); }},
        {"Not allowed to call GetTriangles() on mesh 'Rock'", [&] { EXPECT_EQ(mesh->GetTriangles(0)->Length(), 0); }},
        {"Not allowed to call SetTriangles() on mesh 'Rock'", [&] { mesh->SetTriangles(ArrayOf<int32_t>({0, 1, 2}), 0); }},
        {"Not allowed to call RecalculateBounds() on mesh 'Rock'", [&] { mesh->RecalculateBounds(); }},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(log.With(c.message).size(), 1u) << c.message;
    }
    EXPECT_EQ(native->GetTotalIndexCount(), 6u);

    EXPECT_EQ(mesh->get_vertexCount(), 4);
    EXPECT_EQ(mesh->get_subMeshCount(), 1);
    EXPECT_EQ(mesh->get_bounds().get_extents().x, 0.5f);
    EXPECT_FALSE(mesh->get_canAccess());

    // Marking dynamic does nothing, silently.
    const size_t logged = log.entries.size();
    mesh->MarkDynamic();
    EXPECT_FALSE(native->IsDynamic());
    EXPECT_EQ(log.entries.size(), logged);

    mesh->Clear(false);
    EXPECT_EQ(mesh->get_vertexCount(), 0);
}

TEST_F(MeshScriptAPI, MeshFilterReferences) {
    Orvan::GameObject* go = CoreTest::NewGameObject("Filtered");
    auto* filter = static_cast<MeshFilter*>(Object::CreateByClassID(kClassMeshFilter));
    filter->Reset();
    go->AddComponentInternal(filter);
    auto* script = static_cast<OrvanEngine::MeshFilter*>(GetOrCreateScriptingWrapper(filter));
    ASSERT_NE(script, nullptr);

    auto mesh = Quad();
    Native(mesh)->SetName("Quad");
    script->set_sharedMesh(mesh);
    EXPECT_EQ(script->get_sharedMesh().get(), mesh.get());

    // The filter's own copy, made once and kept as its mesh.
    sr::Ref<OrvanEngine::Mesh> own = script->get_mesh();
    ASSERT_NE(own.get(), nullptr);
    EXPECT_NE(own.get(), mesh.get());
    made.push_back(Native(own));
    EXPECT_STREQ(Native(own)->GetName(), "Quad Instance");
    EXPECT_EQ(script->get_mesh().get(), own.get());
    EXPECT_EQ(script->get_sharedMesh().get(), own.get());

    script->set_sharedMesh(nullptr);
    EXPECT_EQ(filter->GetMeshPPtr().GetInstanceID(), 0);

    // A destroyed mesh clears the reference like null does.
    script->set_mesh(mesh);
    EXPECT_EQ(filter->GetMeshPPtr().GetInstanceID(), Native(mesh)->GetInstanceID());
    auto doomed = Quad();
    Mesh* doomedNative = Native(doomed);
    made.pop_back();
    DestroySingleObject(doomedNative);
    script->set_mesh(doomed);
    EXPECT_EQ(filter->GetMeshPPtr().GetInstanceID(), 0);

    EXPECT_NE(scriptingtest::Thrown([] { sr::Ref<OrvanEngine::MeshFilter>()->get_sharedMesh(); })
                  .find("NullReferenceException"),
              std::string::npos);
    CoreTest::DestroyHierarchy(go);
}

class RendererScriptAPI : public MeshScriptAPI {
protected:
    void SetUp() override {
        go = CoreTest::NewGameObject("Drawn");
        renderer = static_cast<MeshRenderer*>(Object::CreateByClassID(kClassMeshRenderer));
        renderer->Reset();
        go->AddComponentInternal(renderer);
        script = static_cast<OrvanEngine::Renderer*>(GetOrCreateScriptingWrapper(renderer));
    }
    void TearDown() override {
        CoreTest::DestroyHierarchy(go);
        MeshScriptAPI::TearDown();
    }
    Material* NewMaterial(const char* name) {
        auto* material = static_cast<Material*>(Object::CreateByClassID(kClassMaterial));
        material->Reset();
        material->SetName(name);
        made.push_back(material);
        return material;
    }
    sr::Ref<OrvanEngine::Material> Wrap(Material* material) {
        return sr::Ref<OrvanEngine::Material>(
            static_cast<OrvanEngine::Material*>(GetOrCreateScriptingWrapper(material)));
    }

    Orvan::GameObject* go = nullptr;
    MeshRenderer* renderer = nullptr;
    OrvanEngine::Renderer* script = nullptr;
};

TEST_F(RendererScriptAPI, EveryCallIsRegistered) {
    EXPECT_EQ(RendererInternalCallNames().size(), 22u);
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::RendererInternalCallNames()),
              std::vector<std::string>{});
}

TEST_F(RendererScriptAPI, SharedMaterialsAndTheFirstSlot) {
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->get_sharedMaterial().get(), nullptr);
    Material* a = NewMaterial("A");
    Material* b = NewMaterial("B");
    Material* c = NewMaterial("C");
    auto three = sr::NewArray<sr::Ref<OrvanEngine::Material>>(3);
    (*three)[0] = Wrap(a);
    (*three)[1] = Wrap(b);
    (*three)[2] = Wrap(c);
    script->set_sharedMaterials(three);
    ASSERT_EQ(renderer->GetMaterialCount(), 3);

    // The first slot changes alone.
    Material* d = NewMaterial("D");
    script->set_sharedMaterial(Wrap(d));
    ASSERT_EQ(renderer->GetMaterialCount(), 3);
    auto shared = script->get_sharedMaterials();
    ASSERT_EQ(shared->Length(), 3);
    EXPECT_EQ((*shared)[0].get(), Wrap(d).get());
    EXPECT_EQ((*shared)[2].get(), Wrap(c).get());
    EXPECT_EQ(script->get_sharedMaterial().get(), Wrap(d).get());

    // A destroyed material is stored as none.
    auto doomed = Wrap(b);
    made.erase(std::find(made.begin(), made.end(), b));
    DestroySingleObject(b);
    script->set_material(doomed);
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), 0);
    EXPECT_EQ(script->get_sharedMaterial().get(), nullptr);
}

TEST_F(RendererScriptAPI, MaterialIsTheRenderersOwnInstanceMadeOnce) {
    ASSERT_EQ(renderer->GetMaterialCount(), 0);
    sr::Ref<OrvanEngine::Material> first = script->get_material();
    ASSERT_NE(first.get(), nullptr);
    auto* instance = ScriptingObjectToNative<Material>(static_cast<ScriptingObjectPtr>(first.get()));
    ASSERT_NE(instance, nullptr);
    made.push_back(instance);
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), instance->GetInstanceID());
    EXPECT_EQ(script->get_material().get(), first.get());

    Material* shared = NewMaterial("Stone");
    script->set_sharedMaterial(Wrap(shared));
    auto materials = script->get_materials();
    ASSERT_EQ(materials->Length(), 1);
    auto* copy = ScriptingObjectToNative<Material>(static_cast<ScriptingObjectPtr>((*materials)[0].get()));
    ASSERT_NE(copy, nullptr);
    made.push_back(copy);
    EXPECT_STREQ(copy->GetName(), "Stone (Instance)");
    EXPECT_EQ(script->get_sharedMaterial().get(), (*materials)[0].get());
}

TEST_F(RendererScriptAPI, LightmapSortingEnabledAndBatchFields) {
    EXPECT_EQ(script->get_lightmapIndex(), -1);
    const OrvanEngine::Vector4 tiling = script->get_lightmapTilingOffset();
    EXPECT_EQ(tiling.x, 1.f);
    EXPECT_EQ(tiling.z, 0.f);
    struct Case {
        int32_t set, read;
    };
    for (const Case c : {Case{40000, -25536}, Case{-5, -5}, Case{32767, 32767}, Case{65536, 0}}) {
        script->set_sortingOrder(c.set);
        EXPECT_EQ(script->get_sortingOrder(), c.read) << c.set;
    }
    EXPECT_EQ(script->get_sortingLayerID(), 0);

    script->set_enabled(false);
    EXPECT_FALSE(renderer->GetEnabled());
    EXPECT_FALSE(script->get_enabled());
    script->set_enabled(true);
    EXPECT_TRUE(script->get_enabled());
    EXPECT_FALSE(script->get_isVisible());

    EXPECT_EQ(script->get_staticBatchIndex(), 0);
    script->SetSubsetIndex(1, 7);
    EXPECT_EQ(renderer->GetMaterialCount(), 2);
    EXPECT_EQ(renderer->GetSubsetIndex(1), 7);
    script->set_staticBatchRootTransform(
        sr::Ref<OrvanEngine::Transform>(static_cast<OrvanEngine::Transform*>(
            GetOrCreateScriptingWrapper(go->QueryTransform()))));
    EXPECT_EQ(renderer->GetStaticBatchRoot().GetInstanceID(), go->QueryTransform()->GetInstanceID());
    script->set_staticBatchRootTransform(nullptr);
    EXPECT_EQ(renderer->GetStaticBatchRoot().GetInstanceID(), 0);

    EXPECT_NE(scriptingtest::Thrown([] { sr::Ref<OrvanEngine::Renderer>()->get_enabled(); })
                  .find("NullReferenceException"),
              std::string::npos);
}

TEST_F(RendererScriptAPI, GradientRecordIsFreedOnceAndThePointerCleared) {
    auto gradient = sr::New<OrvanEngine::Gradient>();
    ASSERT_TRUE(gradient->HasNativeRecord());
    gradient->Cleanup();
    EXPECT_FALSE(gradient->HasNativeRecord());
    gradient->Cleanup();  // nothing left to free
    EXPECT_FALSE(gradient->HasNativeRecord());

    // A block without a native record frees nothing, twice.
    auto block = sr::New<OrvanEngine::MaterialPropertyBlock>();
    block->DestroyBlock();
    block->DestroyBlock();
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls({"OrvanEngine.MaterialPropertyBlock::DestroyBlock()",
                                                       "OrvanEngine.Gradient::Init()", "OrvanEngine.Gradient::Cleanup()"}),
              std::vector<std::string>{});
}

TEST_F(MeshScriptAPI, BoneWeightOperatorIsApproximateAndEqualsExact) {
    OrvanEngine::BoneWeight a;
    a.set_boneIndex0(3);
    a.set_boneIndex2(7);
    a.set_weight0(0.5f);
    a.set_weight2(0.5f);
    OrvanEngine::BoneWeight b = a;
    b.set_weight0(0.5f + 1e-6f);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a.Equals(sr::Box(b)));
    EXPECT_TRUE(a.Equals(sr::Box(a)));
    EXPECT_FALSE(a.Equals(sr::Box(OrvanEngine::Vector4(0.5f, 0.f, 0.5f, 0.f))));
    OrvanEngine::BoneWeight other = a;
    other.set_boneIndex3(1);
    EXPECT_FALSE(a == other);
    EXPECT_FALSE(a.Equals(sr::Box(other)));
    // bone 0 ^ bone 2 >> 2 ^ bits(w0) << 5 ^ bits(w2) >> 4.
    const int32_t half = std::bit_cast<int32_t>(0.5f);
    EXPECT_EQ(a.GetHashCode(), 3 ^ (7 >> 2) ^ int32_t(uint32_t(half) << 5) ^ (half >> 4));
}

TEST_F(MeshScriptAPI, TrackedHandlesCompareByTheirNativeAddress) {
    using OrvanEngine::TrackedHandle;
    auto none = sr::New<TrackedHandle>(intptr_t(0));
    auto a = sr::New<TrackedHandle>(intptr_t(0x1234));
    auto b = sr::New<TrackedHandle>(intptr_t(0x1234));
    auto c = sr::New<TrackedHandle>(intptr_t(0x5678));
    const sr::Ref<TrackedHandle> null;
    EXPECT_TRUE(none == null);
    EXPECT_TRUE(null == none);
    EXPECT_FALSE(bool(*none));
    EXPECT_TRUE(bool(*a));
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    EXPECT_FALSE(a == null);
    EXPECT_EQ(a->GetHashCode(), 0x1234);
    // Another class counts as null.
    EXPECT_TRUE(none->Equals(sr::Box(3)));
    EXPECT_FALSE(a->Equals(sr::Box(3)));
    EXPECT_TRUE(a->Equals(sr::Ref<System::Object>(b.get())));
}

}  // namespace
