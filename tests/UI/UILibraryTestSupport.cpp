#include "tests/UI/UILibraryTestSupport.h"

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/Scripting/AnimationScriptBindings.h"

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/IMGUI/Scripting/GUICoreBindings.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/Scripting/TextScriptingModule.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Core/Support/StreamHelpers.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"
#include "Runtime/UI/Scripting/UIScriptingModule.h"
#include "UI/EventSystem/EventSystem.h"
#include "UI/UIImage.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/UI/InputFieldTestSupport.h"
#include "tests/UI/UILibraryTestClasses.h"

namespace uilib {

namespace {

// The canvases, the material and texture calls the graphics make, the
// fonts and text generator the texts draw with, the animators the controls'
// animation transitions trigger, and the GUI's events and copy buffer the
// input fields edit with.
void RegisterCanvasModules(ModuleRegistry& registry) {
    RegisterUIScriptingModule(registry);
    RegisterGraphicsScriptingModule(registry);
    RegisterTextScriptingModule(registry);
    RegisterAnimationModule(registry);
    RegisterAnimationScriptingModule(registry);
    RegisterGUICoreScripting(registry);
}

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.module = &RegisterCanvasModules, .bridgeTestImage = false, .beforeScriptRuntime = [] {
         AddScriptImageRegistration(&OrvanEngine::UI::RegisterImage_UI);
         AddScriptImageRegistration(&RegisterImage_UILibraryTest);
         InstallInputFieldFakes();
     }});

// Stand-ins for the built-in UI shaders, found by name as the player finds
// them, with the stencil and colour-mask properties the real ones declare
// (their programs need a device this process has not).
void ProvideUIShaders() {
    if (!GetScriptMapper()) SetManagerByIndex(kManagerScriptMapper, CoreTest::CreateObject<ScriptMapper>(kClassScriptMapper));
    for (const char* name : {"UI/Default", "UI/Default Font"}) {
        if (GetScriptMapper()->FindShader(EngineString(name))) continue;
        auto* shader = CoreTest::CreateObject<Shader>();
        shader->SetScript(EngineString((std::string("Shader \"") + name +
                                        "\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} "
                                        "_StencilComp (\"C\", Float) = 8 _Stencil (\"S\", Float) = 0 "
                                        "_ColorMask (\"M\", Float) = 15 } "
                                        "SubShader { Pass { SetTexture [_MainTex] { combine texture * primary } } } }")
                                           .c_str()));
        GetScriptMapper()->AddShader(shader, EngineString(name));
    }
}

}  // namespace

// One recording device for the whole run: the shaders made on it stay.
GfxDeviceRecorder& RecordingDevice() {
    static auto* device = new GfxDeviceRecorder();
    return *device;
}

GfxDevice* s_PreviousDevice = nullptr;

void UILibraryTest::SetUp() {
    Journal().clear();
    s_PreviousDevice = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    SetGfxDevice(&RecordingDevice());
    ProvideUIShaders();
}

void UILibraryTest::TearDown() {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Object* object = Object::FindLoadedObject(*it))
            DestroyObjectWithChecks(static_cast<Orvan::GameObject*>(object), true);
    // The game objects are gone first: their coroutines leave the delayed calls with them.
    m_FrameClock.Stop();
    OrvanEngine::UI::ResetLibraryState();
    SetGfxDevice(s_PreviousDevice);
}

sr::Ref<OrvanEngine::GameObject> UILibraryTest::Make(const char* name, const sr::Ref<OrvanEngine::GameObject>& parent) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"RectTransform"});
    made.push_back(native->GetInstanceID());
    sr::Ref<OrvanEngine::GameObject> go(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
    if (parent) SetParent(go, parent);
    return go;
}

sr::Ref<OrvanEngine::GameObject> UILibraryTest::MakeCanvas(const char* name) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"RectTransform", "Canvas"});
    made.push_back(native->GetInstanceID());
    return sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
}

void UILibraryTest::Reload(const sr::Ref<OrvanEngine::Component>& component) {
    ASSERT_TRUE(component);
    auto* native = static_cast<::Object*>(component->GetCachedPtr());
    ASSERT_TRUE(native);
    const CoreTest::Bytes bytes = CoreTest::WriteObject(*native);
    EXPECT_EQ(CoreTest::ReadObject(*native, bytes), bytes.size());
}

sr::Ref<OrvanEngine::RectTransform> UILibraryTest::RectOf(const sr::Ref<OrvanEngine::GameObject>& gameObject) {
    return OrvanEngine::Object::As<OrvanEngine::RectTransform>(gameObject->get_transform());
}

void UILibraryTest::SetParent(const sr::Ref<OrvanEngine::GameObject>& child,
                              const sr::Ref<OrvanEngine::GameObject>& parent) {
    child->get_transform()->SetParent(parent ? parent->get_transform() : nullptr, false);
}

void UILibraryTest::SetSize(const sr::Ref<OrvanEngine::GameObject>& gameObject, float width, float height) {
    sr::Ref<OrvanEngine::RectTransform> rect = RectOf(gameObject);
    rect->set_anchorMin({0.5f, 0.5f});
    rect->set_anchorMax({0.5f, 0.5f});
    rect->set_sizeDelta({width, height});
}

OrvanEngine::Vector2 UILibraryTest::AlongWidth(const sr::Ref<OrvanEngine::GameObject>& element, float fraction) {
    using OrvanEngine::Vector3;
    sr::Ref<sr::Array<Vector3>> corners = sr::Array<Vector3>::New(4);
    RectOf(element)->GetWorldCorners(corners);
    const Vector3 lowerLeft = (*corners)[0], upperRight = (*corners)[2];
    return {lowerLeft.x + (upperRight.x - lowerLeft.x) * fraction, (lowerLeft.y + upperRight.y) * 0.5f};
}

sr::Ref<OrvanEngine::UI::UIPointerEventData> UILibraryTest::PointerAt(OrvanEngine::Vector2 position) {
    using namespace OrvanEngine::UI;
    sr::Ref<UIPointerEventData> data = UIPointerEventData::New(EventSystem::get_current());
    data->position = position;
    return data;
}

sr::Ref<OrvanEngine::UI::UIAxisEventData> UILibraryTest::MoveTowards(OrvanEngine::UI::NavigationDirection direction) {
    using namespace OrvanEngine::UI;
    sr::Ref<UIAxisEventData> data = UIAxisEventData::New(EventSystem::get_current());
    data->direction = direction;
    return data;
}

void UILibraryTest::StartFrameClock(double seconds) {
    ASSERT_FALSE(m_FrameClock.Running()) << "one frame clock per test";
    m_FrameClock.Start(seconds);
}

void UILibraryTest::RunFrame(double seconds) { m_FrameClock.RunFrame(seconds); }

void UILibraryTest::EndFrame() { m_FrameClock.EndFrame(); }

void SetFixedFace(::Font& font, int size) {
    font.SetFontSize(size);
    font.SetLineSpacing(12.f);
    font.SetAscent(8.f);
    font.SetPixelScale(0.1f);
    ::Font::CharacterInfos infos;
    for (unsigned code = 32; code < 127; ++code) {
        ::CharacterInfo info;
        info.index = code;
        info.uv = Rectf(0.f, 0.f, 0.1f, 0.1f);
        info.vert = Rectf(0.f, 0.f, 8.f, -10.f);
        info.width = code == ' ' ? 5.f : 10.f;
        infos.push_back(info);
    }
    font.SetCharacterInfos(infos);
    font.RebuildCharacterTables();
}

}  // namespace uilib
