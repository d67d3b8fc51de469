// Lightmap indices, the custom-properties hash and the application of a
// renderer's property block to a material.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/Mesh.h"

namespace {

class PlainRenderer : public BaseRenderer {
public:
    PlainRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override { ++updates; }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    int updates = 0;
};

int s_Errors = 0;
void CountErrors(const char*, int, const char*, int, int mode, int, int) {
    if (mode & kLogError) ++s_Errors;
}
int Silence(int, const char*, va_list) { return 0; }

// A renderer whose slots name the IDs it is given.
class SlotRenderer : public PlainRenderer {
public:
    int GetMaterialCount() const override { return int(ids.size()); }
    PPtr<Material> GetMaterial(int i) const override { return PPtr<Material>(ids[size_t(i)]); }
    std::vector<int> ids;
};

// Services that resolve IDs from a table and count the lookups.
class CountingMaterials : public StandInMaterialServices {
public:
    CountingMaterials() : m_Previous(&GetMaterialServices()) { SetMaterialServices(this); }
    ~CountingMaterials() override { SetMaterialServices(m_Previous); }
    Material* ResolveMaterial(int id) override {
        ++lookups;
        auto it = table.find(id);
        return it == table.end() ? nullptr : it->second;
    }
    std::map<int, Material*> table;
    int lookups = 0;

private:
    IMaterialServices* m_Previous;
};

Material* Fake(uintptr_t n) { return reinterpret_cast<Material*>(n * 64); }

TEST(BaseRenderer, MaterialsAreResolvedOnceAFrameWhileNothingLeftTheObjectMap) {
    CountingMaterials services;
    services.table = {{11, Fake(1)}, {12, Fake(2)}, {13, Fake(3)}, {15, Fake(5)}};
    SlotRenderer renderer;
    renderer.ids = {11, 12, 0, 13, 11, 11};
    // Another renderer naming the same materials: what either resolved in
    // the frame serves both, under the same rule.
    SlotRenderer other;
    other.ids = {12, 11, 14};
    BaseRenderer::BeginResolvedMaterialsFrame();
    struct Case {
        const char* change;
        std::function<void()> apply;
        int slot;
        Material* expected;
        int lookups;  // by this ask
        SlotRenderer* asker = nullptr;
    };
    const Case cases[] = {
        {"first ask", [] {}, 0, Fake(1), 1},
        {"asked again", [] {}, 0, Fake(1), 0},
        {"another slot", [] {}, 1, Fake(2), 1},
        {"an empty slot", [] {}, 2, nullptr, 0},
        {"another renderer, a material resolved this frame", [] {}, 1, Fake(1), 0, &other},
        {"another renderer, an ID not found", [] {}, 2, nullptr, 1, &other},
        {"the slot names another material", [&] { renderer.ids[0] = 15; }, 0, Fake(5), 1},
        {"the other material again", [] {}, 0, Fake(5), 0},
        {"the table changed, same frame", [&] { services.table[15] = Fake(6); }, 0, Fake(5), 0},
        {"a new frame", [] { BaseRenderer::BeginResolvedMaterialsFrame(); }, 0, Fake(6), 1},
        {"another renderer in the new frame", [] {}, 1, Fake(1), 1, &other},
        {"an object left the map", [&] {
             services.table[12] = Fake(7);
             DestroySingleObject(Object::CreateByClassID(kClassMesh));
         }, 1, Fake(7), 1},
        {"another renderer after it left", [] {}, 0, Fake(7), 0, &other},
        {"a slot past the kept ones", [] {}, 5, Fake(1), 1},
        {"that slot again", [] {}, 5, Fake(1), 1},
    };
    for (const Case& c : cases) {
        c.apply();
        const int before = services.lookups;
        const SlotRenderer& asker = c.asker ? *c.asker : renderer;
        EXPECT_EQ(asker.GetResolvedMaterial(c.slot), c.expected) << c.change;
        EXPECT_EQ(services.lookups - before, c.lookups) << c.change;
    }
}

TEST(BaseRenderer, LightmapIndices) {
    struct Case {
        int set;
        uint8_t stored;
        int read;
        bool error;
    };
    const Case cases[] = {{-1, 255, -1, false}, {0, 0, 0, false},   {254, 254, 254, false},
                          {255, 255, -1, false}, {256, 255, -1, true}, {-2, 255, -1, true}};
    const LogEntryCallback previous = GetLogEntryCallback();
    const LogOutputCallback previousOutput = GetLogOutputCallback();
    SetLogEntryCallback(&CountErrors);
    SetLogOutputCallback(&Silence);
    for (const Case& c : cases) {
        PlainRenderer renderer;
        s_Errors = 0;
        renderer.SetLightmapIndexInt(c.set);
        EXPECT_EQ(renderer.GetLightmapIndex(), c.stored) << c.set;
        EXPECT_EQ(renderer.GetLightmapIndexInt(), c.read) << c.set;
        EXPECT_EQ(s_Errors, c.error ? 1 : 0) << c.set;
    }
    SetLogEntryCallback(previous);
    SetLogOutputCallback(previousOutput);

    PlainRenderer reserved;
    reserved.SetLightmapIndexInt(254);
    EXPECT_TRUE(reserved.IsLightmapped());
    EXPECT_FALSE(reserved.IsLightmappedForRendering());
}

TEST(BaseRenderer, WorldBoundsRefreshTheTransformInfoOnceWhenDirty) {
    PlainRenderer renderer;
    renderer.GetWorldAABB();
    renderer.GetWorldAABB();
    EXPECT_EQ(renderer.updates, 1);
    renderer.SetBoundsDirty(true);
    renderer.GetWorldAABB();
    EXPECT_EQ(renderer.updates, 2);
}

TEST(BaseRenderer, CustomPropertiesHashFollowsTheFloatsInOrder) {
    const float a[4] = {1.f, 2.f, 3.f, 4.f};
    const float b[4] = {4.f, 3.f, 2.f, 1.f};
    MaterialPropertyBlock first, same, reordered;
    first.AddPropertyVector(10, a);
    same.AddPropertyVector(11, a);  // the hash covers the values only
    reordered.AddPropertyVector(10, b);
    PlainRenderer r1, r2, r3, none;
    r1.SetCustomProperties(&first);
    r2.SetCustomProperties(&same);
    r3.SetCustomProperties(&reordered);
    for (PlainRenderer* r : {&r1, &r2, &r3, &none}) r->UpdateCustomPropertiesHash();
    EXPECT_EQ(r1.GetCustomPropertiesHash(), r2.GetCustomPropertiesHash());
    EXPECT_NE(r1.GetCustomPropertiesHash(), r3.GetCustomPropertiesHash());
    EXPECT_EQ(none.GetCustomPropertiesHash(), 0u);
    EXPECT_NE(r1.GetCustomPropertiesHash(), 0u);
}

// Records what reaches the material; the subshader declares properties 1, 2, 3.
class RecordingMaterialServices : public StandInMaterialServices {
public:
    const int* GetSubShaderPropertyIDs(Shader*, int subShader, int& count) override {
        static const int kDeclared[3] = {1, 2, 3};
        count = subShader == 0 ? 3 : 0;
        return subShader == 0 ? kDeclared : nullptr;
    }
    void SetFloat(Material&, int id, float v) override { writes.push_back("float " + std::to_string(id) + "=" + std::to_string(v)); }
    void SetColor(Material&, int id, const ColorRGBAf& c) override {
        writes.push_back("color " + std::to_string(id) + "=" + std::to_string(c.a));
    }
    void SetMatrix(Material&, int id, const Matrix4x4f& m) override {
        writes.push_back("matrix " + std::to_string(id) + "=" + std::to_string(m.Get(1, 2)));
    }
    std::vector<std::string> writes;
};

TEST(BaseRenderer, CustomPropertiesReachTheMaterialOnlyWhenDeclared) {
    RecordingMaterialServices services;
    SetMaterialServices(&services);
    MaterialPropertyBlock block;
    const float color[4] = {0.f, 0.f, 0.f, 0.5f};
    float matrix[16] = {};
    matrix[1 + 4 * 2] = 7.f;
    const float pair[2] = {1.f, 2.f};
    block.AddPropertyFloat(9, 1.f);   // not declared
    block.AddPropertyFloat(2, 0.25f);
    block.AddProperty(3, 4, 4, 1, matrix);
    block.AddPropertyVector(1, color);
    block.AddProperty(1, 1, 2, 1, pair);  // declared, but of no shape that is written
    PlainRenderer renderer;
    int token = 0;
    Material& material = *reinterpret_cast<Material*>(&token);
    renderer.ApplyCustomProperties(material, nullptr, 0);  // without a block: nothing
    renderer.SetCustomProperties(&block);
    renderer.ApplyCustomProperties(material, nullptr, 1);  // a subshader without properties
    EXPECT_TRUE(services.writes.empty());
    renderer.ApplyCustomProperties(material, nullptr, 0);
    EXPECT_EQ(services.writes,
              (std::vector<std::string>{"float 2=0.250000", "matrix 3=7.000000", "color 1=0.500000"}));
    SetMaterialServices(nullptr);
}

}  // namespace
