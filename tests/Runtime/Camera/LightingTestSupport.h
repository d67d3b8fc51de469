#pragma once
// Lit scenes for the light, render-loop and forward-loop tests: a small
// shader and material system behind the material services (passes with
// light modes, tags, queues), a renderer with materials that records each
// draw with the lighting values the device held, and lights on game objects.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace lighttest {

struct TestPass {
    std::string name;
    int lightMode = 0;
    uint32_t requiredOptions = 0;
};

struct TestSubShader {
    std::vector<TestPass> passes;
    std::map<int, int> tags;  // tag ID -> value ID
    int queue = -1;
};

struct TestShader {
    int instanceID = 0;
    std::vector<TestSubShader> subShaders;
    int defaults[4] = {-1, -1, -1, -1};  // vertex lit, vertex lit lightmapped, forward, deferred
    int queue = 2000;
};

struct TestMaterial {
    int instanceID = 0;
    TestShader* shader = nullptr;
    int customQueue = -1;
};

inline Shader* AsShader(TestShader* s) { return reinterpret_cast<Shader*>(s); }
inline Material* AsMaterial(TestMaterial* m) { return reinterpret_cast<Material*>(m); }
inline TestShader& Of(Shader& s) { return reinterpret_cast<TestShader&>(s); }
inline TestMaterial& Of(Material& m) { return reinterpret_cast<TestMaterial&>(m); }

// One pass set up for drawing.
struct PassRecord {
    int material;
    std::string pass;
};

// Installed as the material services while it lives.
class TestMaterials : public StandInMaterialServices {
public:
    TestMaterials() { SetMaterialServices(this); }
    ~TestMaterials() override { SetMaterialServices(nullptr); }

    TestShader& NewShader() {
        shaders.push_back(std::make_unique<TestShader>());
        shaders.back()->instanceID = 5000 + int(shaders.size());
        return *shaders.back();
    }
    TestMaterial& NewMaterial(TestShader& shader) {
        materials.push_back(std::make_unique<TestMaterial>());
        TestMaterial& m = *materials.back();
        m.instanceID = 9000 + 2 * int(materials.size());
        m.shader = &shader;
        return m;
    }
    // A shader with one forward subshader of the given passes.
    TestShader& ForwardShader(const std::vector<TestPass>& passes, int queue = 2000) {
        TestShader& s = NewShader();
        s.subShaders.push_back({passes, {}, -1});
        s.defaults[2] = 0;
        s.queue = queue;
        return s;
    }

    Material* ResolveMaterial(int id) override {
        for (auto& m : materials)
            if (m->instanceID == id) return AsMaterial(m.get());
        return nullptr;
    }
    Shader* GetMaterialShader(Material& m) override { return AsShader(Of(m).shader); }
    int GetShaderTagID(const char* name) override {
        auto it = tagIDs.find(name);
        if (it != tagIDs.end()) return it->second;
        const int id = int(tagIDs.size()) + 1;
        tagIDs[name] = id;
        return id;
    }
    int GetDefaultSubShaderIndex(Shader& s, int kind) override { return Of(s).defaults[kind]; }
    int GetShaderRenderQueue(Shader& s) override { return Of(s).queue; }
    int GetSubShaderRenderQueue(Shader& s, int sub) override { return Of(s).subShaders[size_t(sub)].queue; }
    int GetMaterialCustomRenderQueue(Material& m) override { return Of(m).customQueue; }
    int GetPassCount(Shader& s, int sub) override { return int(Of(s).subShaders[size_t(sub)].passes.size()); }
    int GetPassLightMode(Shader& s, int sub, int pass) override {
        return Of(s).subShaders[size_t(sub)].passes[size_t(pass)].lightMode;
    }
    uint32_t GetPassRequiredOptions(Shader& s, int sub, int pass) override {
        return Of(s).subShaders[size_t(sub)].passes[size_t(pass)].requiredOptions;
    }
    bool HasForwardAddPass(Shader& s, int sub) override {
        for (const TestPass& p : Of(s).subShaders[size_t(sub)].passes)
            if (p.lightMode == 5) return true;
        return false;
    }
    int GetShaderTagValue(Shader& s, int tag) override {
        const auto& tags = Of(s).subShaders.empty() ? std::map<int, int>() : Of(s).subShaders[0].tags;
        auto it = tags.find(tag);
        return it == tags.end() ? -1 : it->second;
    }
    int FindSubShaderWithTagValue(Shader& s, int tag, int value) override {
        for (size_t i = 0; i < Of(s).subShaders.size(); ++i) {
            auto it = Of(s).subShaders[i].tags.find(tag);
            if (it != Of(s).subShaders[i].tags.end() && it->second == value) return int(i);
        }
        return -1;
    }
    const ChannelAssigns* SetPassWithShader(Material& m, int pass, Shader& s, int sub) override {
        passes.push_back({Of(m).instanceID, Of(s).subShaders[size_t(sub)].passes[size_t(pass)].name});
        return failSetPass ? nullptr : &channels;
    }
    int GetMaterialInstanceID(Material& m) override { return Of(m).instanceID; }
    int GetShaderInstanceID(Shader& s) override { return Of(s).instanceID; }

    std::vector<std::unique_ptr<TestShader>> shaders;
    std::vector<std::unique_ptr<TestMaterial>> materials;
    std::map<std::string, int> tagIDs;
    std::vector<PassRecord> passes;
    // Every pass reads positions, so equal set-ups may batch.
    ChannelAssigns channels = [] {
        ChannelAssigns c;
        c.Bind(kShaderChannelVertex, kVertexCompVertex);
        return c;
    }();
    bool failSetPass = false;
};

// One draw of a lit renderer, with the light values the device held.
struct DrawRecord {
    std::string renderer;
    std::string pass;  // the last pass set up
    Vector4f lightColor0;
    Vector4f lightPos0;
    Vector4f ambient;
    bool scissor;
    RectInt scissorRect;
};

extern std::vector<DrawRecord>* g_Draws;
extern TestMaterials* g_Materials;

// A renderer with materials that records its draws.
class LitRenderer : public cameratest::TestRenderer {
public:
    using TestRenderer::TestRenderer;
    void Render(int, const ChannelAssigns&) override;
    int GetMaterialCount() const override { return int(materialIDs.size()); }
    PPtr<Material> GetMaterial(int i) const override { return PPtr<Material>(materialIDs[size_t(i)]); }
    void UpdateTransformInfo() override {
        TestRenderer::UpdateTransformInfo();
        m_TransformInfo.invScale = invScale;
    }
    void SetLightmap(int index) { m_LightmapIndex = uint8_t(index); }

    std::vector<int> materialIDs;
    float invScale = 1.f;
    std::function<void()> onRender;
};

LitRenderer* NewLitRenderer(const char* name, const Vector3f& position, std::vector<int> materials);
void DestroyLitRenderer(LitRenderer* renderer);

Light* NewLight(const char* name, int type, const Vector3f& position, const ColorRGBAf& color = ColorRGBAf(1, 1, 1, 1));
void DestroyLight(Light* light);

}  // namespace lighttest
