#include "Classes/UI/Keyboard.h"

#include <algorithm>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/DeviceInfo.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/UI/OrvanView.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/TextInput.h"
#include "Platform/Host/Value.h"
#include "Runtime/Player/ApplicationInterface.h"

namespace {
constexpr const char* kUnit = "Classes/UI/Keyboard";
KeyboardDelegate* s_Instance = nullptr;
bool s_HideInputRequested = false;
bool s_HideInputPending = false;

host::Rect EndFrame(const host::Notification& n) {
    const host::Value* frame = n.userInfo.isDictionary() ? n.userInfo.find("frameEnd") : nullptr;
    if (!frame) return host::Rect{};
    auto get = [&](const char* key) {
        const host::Value* v = frame->find(key);
        return v ? v->doubleValue() : 0.0;
    };
    return host::Rect{host::Point{get("x"), get("y")}, host::Size{get("width"), get("height")}};
}
}  // namespace

void KeyboardDelegate::Initialize() {
    if (s_Instance) {
        host::HandleAssertionFailure("+[KeyboardDelegate Initialize]", s_Instance, kUnit, 94,
                                     "[KeyboardDelegate Initialize] called after creating keyboard");
        return;
    }
    s_Instance = new KeyboardDelegate();
}

KeyboardDelegate& KeyboardDelegate::Instance() {
    if (!s_Instance) s_Instance = new KeyboardDelegate();
    return *s_Instance;
}

bool KeyboardDelegate::Exists() { return s_Instance != nullptr; }

void KeyboardDelegate::Destroy() {
    delete s_Instance;
    s_Instance = nullptr;
}

KeyboardDelegate::KeyboardDelegate() {
    m_ViewToolbar = std::make_unique<host::Toolbar>(host::Rect{{0, 0}, {0, 48}});
    m_TextView = std::make_unique<host::TextView>(host::Rect{{0, 0}, {0, 30}});
    m_TextView->setFontSize(18);
    m_TextView->setHidden(true);
    m_TextView->setInputAccessoryView(m_ViewToolbar.get());
    m_FieldToolbar = std::make_unique<host::Toolbar>(host::Rect{});
    m_FieldToolbar->setHidden(true);
    AppSetViewTouchMode(m_FieldToolbar.get(), 0);
    m_TextField = std::make_unique<host::TextField>(host::Rect{{0, 0}, {0, 30}});
    m_TextField->setBorderStyle(3);
    m_TextField->setFontSize(20);
    m_TextField->setClearButtonMode(1);
    m_TextField->shouldReturn = [this](host::TextInput&) {
        hide();
        return true;
    };
    m_ViewToolbar->setItems({{0, nullptr, [this] { textInputDone(); }}, {1, nullptr, [this] { textInputCancel(); }}});
    m_FieldToolbar->setItems({{-1, m_TextField.get(), nullptr},
                              {0, nullptr, [this] { textInputDone(); }},
                              {1, nullptr, [this] { textInputCancel(); }}});
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    m_Tokens[0] = center.addObserver(host::kKeyboardDidShowNotification,
                                     [this](const host::Notification& n) { keyboardDidShow(n); });
    m_Tokens[1] = center.addObserver(host::kKeyboardWillHideNotification,
                                     [this](const host::Notification& n) { keyboardWillHide(n); });
    m_Tokens[2] = center.addObserver(host::kKeyboardDidChangeFrameNotification,
                                     [this](const host::Notification& n) { keyboardDidChangeFrame(n); });
}

KeyboardDelegate::~KeyboardDelegate() {
    for (host::NotificationCenter::Token token : m_Tokens) host::NotificationCenter::defaultCenter().remove(token);
    AppClearViewTouchMode(m_FieldToolbar.get());
}

host::View* KeyboardDelegate::mainView() const {
    OrvanAppController* controller = OrvanAppController::Shared();
    return controller ? controller->engineView() : nullptr;
}

void KeyboardDelegate::show(const KeyboardShowParam& p) {
    if (m_Active) hide();
    m_InitialText = p.text ? p.text : "";
    m_Multiline = p.multiline;
    m_KeyboardType = p.keyboardType;
    host::TextInput* editor = m_Multiline ? static_cast<host::TextInput*>(m_TextView.get()) : m_TextField.get();
    if (!m_Multiline) m_TextField->setPlaceholder(p.placeholder ? p.placeholder : "");
    editor->setText(m_InitialText);
    editor->setKeyboardType(int(p.keyboardType));
    editor->setAutocorrectionType(int(p.autocorrectionType));
    editor->setSecureTextEntry(p.secure);
    editor->setKeyboardAppearance(int(p.keyboardAppearance));
    m_InputView = editor;
    m_EditView = m_Multiline ? static_cast<host::View*>(m_TextView.get()) : m_FieldToolbar.get();
    shouldHideInput(s_HideInputRequested);
    m_Done = m_Canceled = false;
    m_Active = true;
    host::RunLoop::main().post([this] {
        if (s_Instance == this && m_Active && !m_Done) showUI();
    });
}

void KeyboardDelegate::showUI() {
    if (!m_EditView || !m_InputView) return;
    m_EditView->setHidden(true);
    if (host::View* main = mainView()) main->addSubview(m_EditView);
    m_InputView->becomeFirstResponder();
}

void KeyboardDelegate::hideUI() {
    if (m_InputView) m_InputView->resignFirstResponder();
    if (m_EditView) {
        m_EditView->removeFromSuperview();
        m_EditView->setHidden(true);
    }
}

void KeyboardDelegate::hide() {
    hideUI();
    m_Done = true;
}

void KeyboardDelegate::keyboardDidShow(const host::Notification& n) {
    if (n.userInfo.isNull() || !m_InputView) return;
    const host::Rect frame = EndFrame(n);
    positionInput(frame, float(frame.origin.x), float(frame.origin.y));
    m_Active = true;
}

void KeyboardDelegate::keyboardDidChangeFrame(const host::Notification& n) {
    m_Active = true;
    const host::Rect frame = EndFrame(n);
    host::View* main = mainView();
    const double bottom = main ? main->bounds().size.height : 0;
    if (frame.origin.y >= bottom)
        systemHideKeyboard();
    else
        positionInput(frame, float(frame.origin.x), float(frame.origin.y));
}

void KeyboardDelegate::keyboardWillHide(const host::Notification&) { systemHideKeyboard(); }

void KeyboardDelegate::systemHideKeyboard() {
    m_Active = m_InputView && m_InputView->isFirstResponder();
    if (m_EditView) m_EditView->setHidden(true);
    m_Area = host::Rect{};
}

void KeyboardDelegate::positionInput(host::Rect rect, float, float y) {
    if (m_Multiline) {
        const double h = GetDeviceDPI() > 300 ? 75 : 100;
        m_TextView->setFrame(host::Rect{{0, y - h}, {rect.size.width, h}});
    } else if (m_InputView) {
        // The host shows no status bar.
        const unsigned statusBar = 0;
        m_FieldToolbar->setFrame(host::Rect{{0, y - 48 - statusBar}, {rect.size.width, 48}});
        const host::Rect field = m_TextField->frame();
        m_TextField->setFrame(host::Rect{field.origin, {rect.size.width - 54 - 100, field.size.height}});
    }
    m_Area = host::Rect{{rect.origin.x, double(y)}, rect.size};
    updateInputHidden();
}

void KeyboardDelegate::updateInputHidden() {
    if (s_HideInputPending) {
        shouldHideInput(s_HideInputRequested);
        s_HideInputPending = false;
    }
    m_TextField->setReturnKeyType(m_InputHidden ? 9 : 0);
    if (m_Rotating) return;
    if (m_Multiline) m_ViewToolbar->setHidden(m_InputHidden);
    if (m_EditView) m_EditView->setHidden(m_InputHidden);
}

void KeyboardDelegate::shouldHideInput(bool hide) {
    m_InputHidden = hide && (m_KeyboardType <= 3 || m_KeyboardType == 7);
}

host::Rect KeyboardDelegate::queryArea() const {
    if (!m_EditView || m_EditView->isHidden()) return m_Area;
    const host::Rect e = m_EditView->frame();
    const double x0 = std::min(m_Area.origin.x, e.origin.x), y0 = std::min(m_Area.origin.y, e.origin.y);
    const double x1 = std::max(m_Area.origin.x + m_Area.size.width, e.origin.x + e.size.width);
    const double y1 = std::max(m_Area.origin.y + m_Area.size.height, e.origin.y + e.size.height);
    return host::Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

std::string KeyboardDelegate::getText() const {
    if (m_Canceled) return m_InitialText;
    return m_Multiline ? m_TextView->text() : m_TextField->text();
}

void KeyboardDelegate::setText(const std::string& text) {
    host::TextInput* editor = m_Multiline ? static_cast<host::TextInput*>(m_TextView.get()) : m_TextField.get();
    // The selection replacement older systems needed comes to the same text
    // here.
    editor->setText(text);
}

void KeyboardDelegate::StartReorientation() {
    if (!s_Instance || !s_Instance->m_Active) return;
    s_Instance->hideUI();
    s_Instance->m_Rotating = true;
}

void KeyboardDelegate::FinishReorientation() {
    if (!s_Instance || !s_Instance->m_Rotating) return;
    s_Instance->showUI();
    s_Instance->m_Rotating = false;
}

void ShowKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder) {
    KeyboardShowParam p;
    p.text = text;
    p.placeholder = placeholder ? placeholder : "";
    p.keyboardType = keyboardType;
    p.autocorrectionType = autocorrection ? 0 : 1;
    p.keyboardAppearance = alert ? 1 : 0;
    p.multiline = multiline;
    p.secure = secure;
    KeyboardDelegate::Instance().show(p);
}

void HideKeyboard() {
    if (KeyboardDelegate::Exists()) KeyboardDelegate::Instance().hide();
}

void SetKeyboardText(const char* text) { KeyboardDelegate::Instance().setText(text ? text : ""); }
std::string GetKeyboardText() { return KeyboardDelegate::Instance().getText(); }
bool IsKeyboardActive() { return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().active(); }
bool IsKeyboardDone() { return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().done(); }
bool WasKeyboardCanceled() { return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().canceled(); }

void SetKeyboardInputHidden(bool hidden) {
    s_HideInputRequested = hidden;
    s_HideInputPending = true;
    if (KeyboardDelegate::Exists() && KeyboardDelegate::Instance().active())
        KeyboardDelegate::Instance().updateInputHidden();
}
