// Displays and the debug log through the script API.
#include "Platform/ScriptRuntime/Exception.h"
#include "Runtime/Player/ApplicationEvents.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/Scripting/DisplayBindings.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Display.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

namespace {

using OrvanEngine::Debug;
using OrvanEngine::Display;
using OrvanEngine::DisplaysUpdatedDelegate;
using scenetest::Thrown;
using sr::Str;

class Displays : public scenetest::SceneFixture {
protected:
    void TearDown() override {
        SetScriptDisplayServices(ScriptDisplayServices());
        scenetest::SceneFixture::TearDown();
    }
};

// What the fake display manager saw and answers.
struct FakeScreens {
    void* lastScreen = reinterpret_cast<void*>(1);
    int requestedWidth = 0, requestedHeight = 0;
};
FakeScreens s_Fake;

void FakeSize(void* screen, int* width, int* height) {
    s_Fake.lastScreen = screen;
    *width = screen ? 1024 : 640;
    *height = screen ? 768 : 1136;
}
void FakeBuffers(void* screen, void** color, void** depth) {
    s_Fake.lastScreen = screen;
    *color = reinterpret_cast<void*>(0xC0);
    *depth = reinterpret_cast<void*>(0xD0);
}
void FakeResolution(void* screen, int width, int height) {
    s_Fake.lastScreen = screen;
    s_Fake.requestedWidth = width;
    s_Fake.requestedHeight = height;
}

// Runs first in this binary's use of the class: the state before any list.
TEST_F(Displays, TheEngineListReplacesTheDefaultDisplayAndFiresTheEventNextFrame) {
    ASSERT_TRUE(Display::get_main().get());
    EXPECT_EQ(Display::get_main()->GetNativeDisplay(), nullptr);
    EXPECT_EQ(Display::get_displays()->Length(), 1);

    int fired = 0;
    sr::Ref<DisplaysUpdatedDelegate> handler = DisplaysUpdatedDelegate::FromCallable([&fired] { ++fired; });
    Display::add_onDisplaysUpdated(handler);
    Display::add_onDisplaysUpdated(handler);

    void* screens[] = {reinterpret_cast<void*>(0x100), reinterpret_cast<void*>(0x200)};
    SendDisplayListToScripts(screens, 2);
    ASSERT_EQ(Display::get_displays()->Length(), 2);
    EXPECT_EQ((*Display::get_displays())[1]->GetNativeDisplay(), screens[1]);
    EXPECT_EQ(Display::get_main()->GetNativeDisplay(), screens[0]);
    EXPECT_EQ(fired, 0);  // not inside the engine's list rebuild

    DeliverApplicationEvents();
    EXPECT_EQ(fired, 2);  // added twice, runs twice
    DeliverApplicationEvents();
    EXPECT_EQ(fired, 2);  // once per change

    Display::remove_onDisplaysUpdated(handler);
    Display::FireDisplaysUpdated();
    EXPECT_EQ(fired, 3);
    Display::remove_onDisplaysUpdated(handler);
    Display::FireDisplaysUpdated();
    EXPECT_EQ(fired, 3);
}

TEST_F(Displays, AnEmptyListLeavesNoDisplaysAndThenRaisesANullOneRaisesAtOnce) {
    const sr::Ref<Display::DisplayArray> before = Display::get_displays();
    EXPECT_EQ(Thrown([] { Display::RecreateDisplayList(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(Display::get_displays().get(), before.get());

    EXPECT_EQ(Thrown([] { Display::RecreateDisplayList(Display::HandleArray::New(0)); })
                  .rfind("System.IndexOutOfRangeException", 0),
              0u);
    EXPECT_EQ(Display::get_displays()->Length(), 0);

    void* one[] = {nullptr};
    SendDisplayListToScripts(one, 1);
    EXPECT_EQ(Display::get_displays()->Length(), 1);
    DeliverApplicationEvents();
}

TEST_F(Displays, SizesBuffersAndResolutionGoToTheDisplayManager) {
    sr::Ref<Display> external = sr::New<Display>(reinterpret_cast<void*>(0x300));
    // Without the application layer nothing is known.
    EXPECT_EQ(external->get_systemWidth(), 0);
    EXPECT_EQ(external->get_colorBuffer().m_BufferPtr, nullptr);

    SetScriptDisplayServices({&FakeSize, &FakeBuffers, &FakeResolution});
    sr::Ref<Display> primary = sr::New<Display>();
    EXPECT_EQ(primary->get_systemWidth(), 640);
    EXPECT_EQ(primary->get_renderingWidth(), primary->get_systemWidth());
    EXPECT_EQ(primary->get_renderingHeight(), 1136);
    EXPECT_EQ(s_Fake.lastScreen, nullptr);
    EXPECT_EQ(external->get_systemHeight(), 768);
    EXPECT_EQ(external->get_colorBuffer().m_BufferPtr, reinterpret_cast<void*>(0xC0));
    EXPECT_EQ(external->get_depthBuffer().m_BufferPtr, reinterpret_cast<void*>(0xD0));
    external->SetRenderingResolution(800, 600);
    EXPECT_EQ(s_Fake.lastScreen, reinterpret_cast<void*>(0x300));
    EXPECT_EQ(s_Fake.requestedWidth, 800);
    EXPECT_EQ(s_Fake.requestedHeight, 600);
    external->Activate();  // nothing to see
}

class DebugLog : public scenetest::SceneFixture {};

TEST_F(DebugLog, NullMessagesAndTheEditorAidsBehaveAsDocumented) {
    scenetest::LogRecorder recorder;
    Debug::Log(nullptr);
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].message, "Null");

    EXPECT_EQ(Thrown([] { Debug::LogWarning(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(Thrown([] { Debug::LogError(nullptr, nullptr); }).rfind("System.NullReferenceException", 0), 0u);
    Debug::DrawLine({0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
    Debug::DrawRay({0, 0, 0}, {0, 1, 0}, {1, 0, 0, 1}, 2.0f, false);
    Debug::Break();
    EXPECT_EQ(recorder.entries.size(), 1u);

    EXPECT_EQ(Debug::get_isDebugBuild(), GetBuildSettings().isDebugBuild);
}

TEST_F(DebugLog, ContextsAndExceptionsCarryTheObjectsInstanceID) {
    scenetest::LogRecorder recorder;
    sr::Ref<OrvanEngine::GameObject> go = OrvanEngine::GameObject::Create(Str("Context"));
    Debug::LogError(Str("bad"), go);
    Debug::LogException(sr::Ref<System::Exception>(sr::Error<System::InvalidOperationException>("broken").Exception()),
                        go);

    const std::vector<scenetest::LogEntry> bad = recorder.With("bad");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].mode, kLogScriptingError);
    EXPECT_EQ(bad[0].instanceID, go->GetInstanceID());
    const std::vector<scenetest::LogEntry> broken = recorder.With("broken");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].mode, kLogScriptingException);
    EXPECT_EQ(broken[0].instanceID, go->GetInstanceID());
}

}  // namespace
