// The engine's authorization dialog: where its window goes, what each of its
// buttons answers, and the refusal of a screen too small for it.
#include "Runtime/Core/Objects/UserAuthorization.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/UserAuthorizationDialog.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"

namespace {

using OrvanEngine::UserAuthorizationDialog;

class UserAuthorizationDialogTest : public guiscripttest::GUIScriptFixture {
protected:
    void TearDown() override {
        if (GetUserAuthorizationRequestMode() != 0) ReplyToUserAuthorizationRequest(false, false);
        GUIScriptFixture::TearDown();
    }
};

TEST_F(UserAuthorizationDialogTest, TheWindowIsCentredWithTruncatedHalves) {
    const OrvanEngine::Rect rect = UserAuthorizationDialog::CentredWindow(1024, 768);
    EXPECT_EQ(rect.x, 320.0f);
    EXPECT_EQ(rect.y, 307.0f);
    EXPECT_EQ(rect.width, 385.0f);
    EXPECT_EQ(rect.height, 155.0f);
    const OrvanEngine::Rect odd = UserAuthorizationDialog::CentredWindow(1025, 769);
    EXPECT_EQ(odd.x, 320.0f);
    EXPECT_EQ(odd.y, 307.0f);
}

// Each button answers the pending request; only the two allowing ones grant
// it. Kinds of their own per case show which request was granted.
TEST_F(UserAuthorizationDialogTest, TheFirstButtonDeniesAndTheOtherTwoAllow) {
    const struct {
        int button;
        int kind;
        bool granted;
    } cases[] = {{0, 1 << 4, false}, {1, 1 << 5, true}, {2, 1 << 6, true}};
    for (const auto& c : cases) {
        RequestUserAuthorization(c.kind, nullptr);
        ASSERT_EQ(GetUserAuthorizationRequestMode(), c.kind);
        UserAuthorizationDialog::Answer(c.button);
        EXPECT_EQ(GetUserAuthorizationRequestMode(), 0) << c.button;
        EXPECT_EQ((GetUserAuthorizationGrantedMode() & c.kind) != 0, c.granted) << c.button;
    }
}

TEST_F(UserAuthorizationDialogTest, AScreenNarrowerThanTheWindowRefusesAtStart) {
    EngineString error;
    auto* component = static_cast<ScriptBehaviour*>(AddComponent(
        *gameObject, kClassScriptBehaviour, const_cast<sr::Class*>(UserAuthorizationDialog::StaticClass()), &error));
    ASSERT_NE(component, nullptr) << error;
    sr::Ref<UserAuthorizationDialog> dialog(
        reinterpret_cast<UserAuthorizationDialog*>(GetScriptBehaviourInstance(*component)));
    ASSERT_TRUE(dialog);
    RequestUserAuthorization(1 << 7, nullptr);
    scriptingtest::LogRecorder log;
    dialog->Start();
    EXPECT_EQ(GetUserAuthorizationRequestMode(), 0);
    EXPECT_EQ(GetUserAuthorizationGrantedMode() & (1 << 7), 0);
    EXPECT_EQ(log.With("too small").size(), 1u);
}

// Drawn for several GUI events, the window keeps one skin of its own and
// leaves the current skin as it found it.
TEST_F(UserAuthorizationDialogTest, EveryGUIEventDrawsWithTheDialogsOneSkin) {
    EngineString error;
    auto* component = static_cast<ScriptBehaviour*>(AddComponent(
        *gameObject, kClassScriptBehaviour, const_cast<sr::Class*>(UserAuthorizationDialog::StaticClass()), &error));
    ASSERT_NE(component, nullptr) << error;
    sr::Ref<UserAuthorizationDialog> dialog(
        reinterpret_cast<UserAuthorizationDialog*>(GetScriptBehaviourInstance(*component)));
    ASSERT_NE(dialog.get(), nullptr);
    // Drawn from a probe's GUI call: with no request pending the GUI goes to
    // the scene's components, and the window shows no message.
    ASSERT_NE(AddProbe(), nullptr);
    dialog->windowRect = UserAuthorizationDialog::CentredWindow(1024, 768);
    std::vector<OrvanEngine::GUISkin*> skins;
    std::vector<bool> restored;
    guiscripttest::OnGUIBody() = [&] {
        OrvanEngine::GUISkin* before = OrvanEngine::GUI::get_skin().get();
        dialog->OnGUI();
        skins.push_back(dialog->GetSkin().get());
        restored.push_back(OrvanEngine::GUI::get_skin().get() == before);
    };
    scriptingtest::LogRecorder log;
    GetGUIManager().Repaint();
    GetInputEventQueue().Push(guiscripttest::MakeEvent(InputEvent::kMouseMove, 500, 400));
    GetGUIManager().ProcessInputEvents();
    ASSERT_GE(skins.size(), 2u);
    EXPECT_NE(skins[0], nullptr);
    for (size_t i = 1; i < skins.size(); ++i) EXPECT_EQ(skins[i], skins[0]) << i;
    for (bool same : restored) EXPECT_TRUE(same);
    EXPECT_EQ(log.With("Exception").size(), 0u);
    EXPECT_EQ(dialog->windowRect.width, 385.0f);
    guiscripttest::OnGUIBody() = nullptr;
}

}  // namespace
