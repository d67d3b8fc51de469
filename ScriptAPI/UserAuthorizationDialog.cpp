#include "ScriptAPI/UserAuthorizationDialog.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/ScriptableObject.h"

namespace OrvanEngine {

namespace {

constexpr const char* kTitle = "Camera and microphone access";
constexpr const char* kTooSmall = "The screen is too small for the authorization dialog; the request is refused.";
constexpr const char* kMessages[3] = {
    "This game asks to use the camera. Do you allow it?",
    "This game asks to use the microphone. Do you allow it?",
    "This game asks to use the camera and the microphone. Do you allow it?",
};
constexpr const char* kButtons[3] = {"Deny", "Always allow", "Allow this time"};
constexpr const char* kIcon = "WarningSign.psd";
constexpr const char* kBoxTexture = "GameSkin/box.png";
constexpr const char* kButtonTexture = "GameSkin/button.png";
constexpr const char* kButtonHoverTexture = "GameSkin/button hover.png";
constexpr const char* kButtonActiveTexture = "GameSkin/button active.png";
constexpr const char* kWindowTexture = "GameSkin/window.png";
constexpr const char* kOuterStyle = "box";

struct Reply {
    bool reply;
    bool remember;
};
constexpr Reply kReplies[3] = {{false, false}, {true, true}, {true, false}};

const Color kText(0.9f, 0.9f, 0.9f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

sr::Ref<Texture2D> Builtin(const char* name) {
    return Object::As<Texture2D>(Resources::GetBuiltinResource(sr::GetSystemType<Texture2D>(), sr::Str(name)));
}

void SetOffset(const sr::Ref<RectOffset>& offset, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    offset->set_left(left);
    offset->set_right(right);
    offset->set_top(top);
    offset->set_bottom(bottom);
}

}  // namespace

Rect UserAuthorizationDialog::CentredWindow(int32_t screenWidth, int32_t screenHeight) {
    return Rect(float(screenWidth / 2 - 192), float(screenHeight / 2 - 77), float(kWidth), float(kHeight));
}

void UserAuthorizationDialog::Answer(int32_t button) {
    if (button < 0 || button >= 3) return;
    Application::ReplyToUserAuthorizationRequest(kReplies[button].reply, kReplies[button].remember);
}

void UserAuthorizationDialog::Start() {
    icon = Builtin(kIcon);
    const int32_t width = Screen::get_width(), height = Screen::get_height();
    if (width < kWidth || height < kHeight) {
        Debug::LogError(sr::Str(kTooSmall));
        Application::ReplyToUserAuthorizationRequest(false, false);
    }
    windowRect = CentredWindow(width, height);
}

sr::Ref<GUISkin> UserAuthorizationDialog::MakeSkin() {
    sr::Ref<GUISkin> skin = ScriptableObject::CreateInstance<GUISkin>();
    if (!skin.get()) return skin;
    // Its style table, as the stand-in skin of GUIUtility builds it.
    skin->OnEnable();
    if (sr::Ref<GUIStyle> box = skin->get_box(); box.get()) {
        box->get_normal()->set_background(Builtin(kBoxTexture));
        box->get_normal()->set_textColor(kText);
        SetOffset(box->get_border(), 6, 6, 6, 6);
        SetOffset(box->get_padding(), 6, 6, 4, 4);
        SetOffset(box->get_margin(), 4, 4, 4, 4);
    }
    if (sr::Ref<GUIStyle> button = skin->get_button(); button.get()) {
        button->get_normal()->set_background(Builtin(kButtonTexture));
        button->get_normal()->set_textColor(kText);
        button->get_hover()->set_background(Builtin(kButtonHoverTexture));
        button->get_hover()->set_textColor(kWhite);
        button->get_active()->set_background(Builtin(kButtonActiveTexture));
        button->get_active()->set_textColor(kText);
        SetOffset(button->get_border(), 6, 6, 6, 6);
        SetOffset(button->get_padding(), 8, 8, 4, 4);
        SetOffset(button->get_margin(), 4, 4, 4, 4);
    }
    if (sr::Ref<GUIStyle> label = skin->get_label(); label.get()) {
        label->get_normal()->set_textColor(kText);
        SetOffset(label->get_padding(), 6, 6, 4, 4);
        SetOffset(label->get_margin(), 4, 4, 4, 4);
        label->set_alignment(TextAnchor::UpperLeft);
    }
    if (sr::Ref<GUIStyle> window = skin->get_window(); window.get()) {
        window->get_normal()->set_background(Builtin(kWindowTexture));
        window->get_normal()->set_textColor(kWhite);
        SetOffset(window->get_border(), 8, 8, 18, 8);
        SetOffset(window->get_padding(), 8, 8, 20, 5);
        window->set_alignment(TextAnchor::UpperCenter);
        window->set_contentOffset(Vector2(0, -18));
    }
    return skin;
}

void UserAuthorizationDialog::OnGUI() {
    sr::Ref<GUISkin> previous = GUI::get_skin();
    if (!m_Skin.get()) m_Skin = MakeSkin();
    GUI::set_skin(m_Skin);
    sr::Ref<UserAuthorizationDialog> self(this);
    windowRect = GUI::Window(0, windowRect,
                             GUI::WindowFunction::FromMethod(self, &UserAuthorizationDialog::DoUserAuthorizationDialog),
                             sr::Str(kTitle));
    GUI::set_skin(previous);
}

void UserAuthorizationDialog::DoUserAuthorizationDialog(int32_t) {
    const int32_t mode = Application::GetUserAuthorizationRequestMode_Internal();
    GUILayout::FlexibleSpace();
    GUI::set_backgroundColor(Color(0.9f, 0.9f, 0.9f, 0.7f));
    sr::Ref<GUIStyle> outer = GUI::get_skin()->GetStyle(sr::Str(kOuterStyle));
    GUILayout::BeginHorizontal(outer, nullptr);
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical();
    GUILayout::FlexibleSpace();
    GUILayout::Label(sr::Ref<Texture>(icon.get()));
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical();
    GUILayout::FlexibleSpace();
    const bool known = mode >= 1 && mode <= 3;
    if (known) GUILayout::Label(sr::Str(kMessages[mode - 1]));
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
    if (!known) return;
    GUI::set_backgroundColor(kWhite);
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(sr::Str(kButtons[0]))) Answer(0);
    GUILayout::FlexibleSpace();
    if (GUILayout::Button(sr::Str(kButtons[1]))) Answer(1);
    GUILayout::Space(5);
    if (GUILayout::Button(sr::Str(kButtons[2]))) Answer(2);
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
}

}  // namespace OrvanEngine
