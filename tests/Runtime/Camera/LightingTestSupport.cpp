#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace lighttest {

std::vector<DrawRecord>* g_Draws = nullptr;
TestMaterials* g_Materials = nullptr;

void LitRenderer::Render(int, const ChannelAssigns&) {
    if (onRender) onRender();
    if (!g_Draws) return;
    GfxDevice& device = GetGfxDevice();
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    DrawRecord record;
    record.renderer = GetGameObjectPtr()->GetName();
    record.pass = g_Materials && !g_Materials->passes.empty() ? g_Materials->passes.back().pass : "";
    record.lightColor0 = values.GetVectorParam(kShaderVecLightColor0);
    record.lightPos0 = values.GetVectorParam(kShaderVecWorldSpaceLightPos0);
    record.ambient = values.GetVectorParam(kShaderVecLightModelAmbient);
    record.scissor = device.IsScissorEnabled();
    record.scissorRect = device.GetScissorRect();
    g_Draws->push_back(record);
}

namespace {
void HandleChanged(BaseRenderer* renderer, int handle) {
    if (auto* test = dynamic_cast<cameratest::TestRenderer*>(renderer)) test->handle = handle;
}
}  // namespace

LitRenderer* NewLitRenderer(const char* name, const Vector3f& position, std::vector<int> materials) {
    GetCullingScene().SetSceneHandleChangedFunction(&HandleChanged);
    Orvan::GameObject* go = CoreTest::NewGameObject(name);
    auto* renderer = NewObjectWithLabel<LitRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                     kCreateObjectDefault);
    Object::AssignNewInstanceID(renderer);
    renderer->position = position;
    renderer->materialIDs = std::move(materials);
    go->AddComponentInternal(renderer);
    renderer->JoinScene();
    return renderer;
}

void DestroyLitRenderer(LitRenderer* renderer) { cameratest::DestroyTestRenderer(renderer); }

Light* NewLight(const char* name, int type, const Vector3f& position, const ColorRGBAf& color) {
    Orvan::GameObject* go = CoreTest::NewGameObject(name, {kClassLight});
    go->QueryTransform()->SetPosition(position);
    Light* light = go->QueryComponent<Light>();
    light->SetType(type);
    light->SetColor(color);
    light->TransformChanged();
    return light;
}

void DestroyLight(Light* light) {
    if (light) CoreTest::DestroyHierarchy(light->GetGameObjectPtr());
}

}  // namespace lighttest
