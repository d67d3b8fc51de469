#include "tests/UI/EventSystem/EventTestSupport.h"

#include <algorithm>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/Physics/Scripting/PhysicsScriptingModule.h"
#include "Runtime/Physics2D/Scripting/Physics2DScriptingModule.h"
#include "Runtime/Player/InputEventQueue.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/TouchInput.h"
#include "Runtime/Scripting/Components/ScriptTimeSource.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/UI/Scripting/UIScriptingModule.h"
#include "UI/EventSystem/EventSystem.h"
#include "UI/UIImage.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"

namespace uievent {

namespace {

constexpr float kScreenWidth = 320.0f, kScreenHeight = 480.0f;

void RegisterModulesUnderTest(ModuleRegistry& registry) {
    RegisterUIScriptingModule(registry);
    // The screen's size, which overlay raycasts read.
    RegisterGraphicsScriptingModule(registry);
    RegisterPhysicsScriptingModule(registry);
    RegisterPhysics2DScriptingModule(registry);
}

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.module = &RegisterModulesUnderTest, .bridgeTestImage = false, .beforeScriptRuntime = [] {
         AddScriptImageRegistration(&OrvanEngine::UI::RegisterImage_UI);
         AddScriptImageRegistration(&RegisterImage_UIEventTest);
     }});

// A view as large in points as the screen in pixels.
struct TouchView {};
TouchView s_View;

template <class T>
const T& As(const void* p) {
    return *static_cast<const T*>(p);
}

class FakeTouchPlatform final : public TouchPlatform {
public:
    using Touch = EventTest::FakeTouch;
    const void* GetView(const void*) override { return &s_View; }
    int GetPhase(const void* touch) override { return As<Touch>(touch).phase; }
    double GetTimestamp(const void* touch) override { return As<Touch>(touch).timestamp; }
    int GetTapCount(const void*) override { return 1; }
    // Points from the top left.
    Vector2f GetLocationInView(const void* touch, const void*) override {
        return Vector2f(As<Touch>(touch).x, kScreenHeight - As<Touch>(touch).y);
    }
    Vector2f GetPreviousLocationInView(const void* touch, const void*) override {
        return Vector2f(As<Touch>(touch).previousX, kScreenHeight - As<Touch>(touch).previousY);
    }
    Vector2f GetViewSize(const void*) override { return Vector2f(kScreenWidth, kScreenHeight); }
    const void* GetMainEngineView() override { return &s_View; }
    int GetDeviceOrientation() override { return 1; }
    void StopDeviceOrientationNotifications() override {}
};
FakeTouchPlatform s_Platform;

class FakeTime final : public ScriptTimeSource {
public:
    double now = 0;
    double GetActiveTime() const override { return now; }
    double GetLevelLoadOffset() const override { return 0; }
    float GetDeltaTime() const override { return 0.02f; }
    float GetSmoothDeltaTime() const override { return 0.02f; }
    double GetUnscaledTime() const override { return now; }
    double GetUnscaledDeltaTime() const override { return 0.02; }
    float GetFixedDeltaTime() const override { return 0.02f; }
    float GetMaximumDeltaTime() const override { return 0.33f; }
    float GetTimeScale() const override { return 1.0f; }
    void SetTimeScale(float) override {}
    int32_t GetFrameCount() const override { return 0; }
    double GetRealtime() const override { return now; }
};
FakeTime s_Time;
ScriptTimeSource* s_PreviousTime = nullptr;

// The settings managers the input modules and raycasters read, as the
// player's start-up leaves them (defaults, without a data file).
void EnsureManagers() {
    static bool done = false;
    if (done) return;
    done = true;
    GetCoreServices().PlayerPreloadSettingsManagers("mainData");
    GetCoreServices().PlayerLoadGlobalManagers("mainData");
    const std::pair<int, int> needed[] = {{kClassInputManager, kManagerInput},
                                          {kClassPhysicsManager, kManagerPhysics},
                                          {kClassPhysics2DSettings, kManagerPhysics2DSettings}};
    for (auto [classID, index] : needed) {
        Object* present = GetManagerByIndex(index);
        if (present && present->GetClassID() == classID) continue;
        Object* manager = Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
        manager->Reset();
        SetManagerByIndex(index, manager);
        manager->OnAfterLoad(kAfterLoadDefault);
    }
}

}  // namespace

void EventTest::SetUp() {
    EnsureManagers();
    ResetEventLog();
    s_PreviousTime = GetScriptTimeSource();
    s_Time.now = 10.0;
    SetScriptTimeSource(&s_Time);
    SetTouchPlatform(&s_Platform);
    ResetTouchInputForTesting();
    InitTouchInput();
    InitScreenManager();
    GetIPhoneScreenState() = IPhoneScreenState();
    UpdateSystemScreenSize(int(kScreenWidth), int(kScreenHeight), orientationPortrait);
    GetInputManager()->ResetInputState();
    GetInputManager()->EndFrame();
    GetInputEventQueue().Clear();
}

void EventTest::TearDown() {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Object* object = Object::FindLoadedObject(*it))
            DestroyObjectWithChecks(static_cast<Orvan::GameObject*>(object), true);
    OrvanEngine::UI::ResetLibraryState();
    ResetTouchInputForTesting();
    SetTouchPlatform(nullptr);
    GetInputManager()->ResetInputState();
    GetInputManager()->m_MousePosition = Vector2f(0.0f, 0.0f);
    GetInputEventQueue().Clear();
    SetScriptTimeSource(s_PreviousTime);
    ResetEventLog();
}

sr::Ref<OrvanEngine::GameObject> EventTest::Make(const char* name, const sr::Ref<OrvanEngine::GameObject>& parent,
                                                 std::initializer_list<const char*> components) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, components);
    made.push_back(native->GetInstanceID());
    sr::Ref<OrvanEngine::GameObject> go(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
    if (parent) SetParent(go, parent);
    return go;
}

sr::Ref<OrvanEngine::GameObject> EventTest::MakeAt(const char* name, Vector3f position,
                                                   std::initializer_list<const char*> components, int layer) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
    made.push_back(native->GetInstanceID());
    native->SetLayer(layer);
    native->GetTransform().SetPosition(position);
    for (const char* component : components) AddComponent(*native, component, nullptr);
    return sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
}

void EventTest::SetParent(const sr::Ref<OrvanEngine::GameObject>& child,
                          const sr::Ref<OrvanEngine::GameObject>& parent) {
    child->get_transform()->SetParent(parent ? parent->get_transform() : nullptr, false);
}

void EventTest::SetTime(double seconds) { s_Time.now = seconds; }

void EventTest::Touch(int finger, int phase, float x, float y) {
    auto found = std::find(m_Fingers.begin(), m_Fingers.end(), finger);
    if (found == m_Fingers.end()) {
        m_Fingers.push_back(finger);
        m_Touches.emplace_back();
        found = m_Fingers.end() - 1;
    }
    FakeTouch& touch = m_Touches[size_t(found - m_Fingers.begin())];
    m_Clock += 0.01;
    touch.previousX = phase == kTouchBegan ? x : touch.x;
    touch.previousY = phase == kTouchBegan ? y : touch.y;
    touch.x = x;
    touch.y = y;
    touch.phase = phase;
    touch.timestamp = m_Clock;
    const void* identity = &touch;
    if (std::find(m_Live.begin(), m_Live.end(), identity) == m_Live.end()) m_Live.push_back(identity);
    const void* batch[] = {identity};
    ProcessTouchEvents(batch, 1, m_Live.data(), m_Live.size());
    if (phase == kTouchEnded || phase == kTouchCancelled) {
        m_Live.erase(std::find(m_Live.begin(), m_Live.end(), identity));
        // The finger's next touch is a new platform touch.
        m_Fingers[size_t(found - m_Fingers.begin())] = -1000 - finger;
    }
}

void EventTest::Frame() {
    GetInputManager()->EndFrame();
    GetInputEventQueue().Clear();
    AgeTouches();
}

}  // namespace uievent
