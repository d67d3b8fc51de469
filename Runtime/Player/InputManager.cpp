#include "Runtime/Player/InputManager.h"

#include <cmath>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/TypeKeyedCast.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/TimeManager.h"

namespace {

// A button stored by its name: written from the code, read back through the
// name table (an unknown name is no button).
template <class TransferFunction>
void TransferKeyName(TransferFunction& transfer, int& key, const char* name) {
    EngineString text;
    if constexpr (!TransferFunction::IsReading()) text = KeyToString(key);
    transfer.Transfer(text, name, kMetaFlagPlainField);
    if constexpr (TransferFunction::IsReading()) key = StringToKey(text);
}

bool Pressed(const InputManager& input, int key) {
    return key != 0 && (input.m_KeysHeld.Test(key) || input.m_KeysPressedThisFrame.Test(key));
}

InputAxis KeyAxis(const char* name, const char* positive, const char* negative, const char* altPositive,
                  const char* altNegative) {
    InputAxis axis(name);
    axis.type = InputAxis::kKeyOrButton;
    axis.gravity = 3.0f;
    axis.sensitivity = 3.0f;
    axis.snap = true;
    axis.positiveButton = StringToKey(positive);
    axis.negativeButton = StringToKey(negative);
    axis.altPositiveButton = StringToKey(altPositive);
    axis.altNegativeButton = StringToKey(altNegative);
    return axis;
}

InputAxis ButtonAxis(const char* name, const char* positive, const char* altPositive) {
    InputAxis axis(name);
    axis.type = InputAxis::kKeyOrButton;
    axis.gravity = 1000.0f;
    axis.sensitivity = 1000.0f;
    axis.snap = false;
    axis.positiveButton = StringToKey(positive);
    axis.altPositiveButton = StringToKey(altPositive);
    return axis;
}

InputAxis MouseAxis(const char* name, int source) {
    InputAxis axis(name);
    axis.type = InputAxis::kMouseMovement;
    axis.dead = 0.0f;
    axis.sensitivity = 0.1f;
    axis.axis = source;
    return axis;
}

InputAxis JoystickAxis(const char* name, int source, bool invert) {
    InputAxis axis(name);
    axis.type = InputAxis::kJoystickAxis;
    axis.gravity = 0.0f;
    axis.dead = 0.19f;
    axis.sensitivity = 1.0f;
    axis.snap = false;
    axis.invert = invert;
    axis.joyNum = 0;
    axis.axis = source;
    return axis;
}

bool IsMouseButton(int button) { return button >= 0 && button <= InputManager::kLastMouseButton; }

}  // namespace

template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    TransferKeyName(transfer, negativeButton, "negativeButton");
    TransferKeyName(transfer, positiveButton, "positiveButton");
    TransferKeyName(transfer, altNegativeButton, "altNegativeButton");
    TransferKeyName(transfer, altPositiveButton, "altPositiveButton");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kMetaFlagPlainField);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type", kMetaFlagPlainField);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}

void InputAxis::ApplyGravity(float dt) {
    if (gravity == 0.0f) return;
    if (value > 0.0f) {
        value -= dt * gravity;
        if (value < 0.0f) value = 0.0f;
    } else if (value < 0.0f) {
        value += dt * gravity;
        if (value > 0.0f) value = 0.0f;
    }
}

void InputAxis::Update(const InputManager& input, float dt) {
    // The stored value of an inverted axis is negated; undo it first.
    if (invert) value = -value;
    switch (type) {
        case kJoystickAxis: {
            rawValue = input.GetJoystickAxis(joyNum, axis);
            const float v = sensitivity * rawValue;
            if (v > 1.0f) value = 1.0f;
            else if (v < -1.0f) value = -1.0f;
            else if (v > -dead && v < dead) value = 0.0f;
            else if (v > 0.0f) value = (v - dead) / (1.0f - dead);
            else value = -((-v - dead) / (1.0f - dead));
            break;
        }
        case kMouseMovement: {
            float source;
            if (axis == 0) source = input.m_MouseDelta.x;
            else if (axis == 1) source = input.m_MouseDelta.y;
            else if (axis == 3) source = input.m_ScrollDelta.x;
            else source = input.m_ScrollDelta.y;
            rawValue = source;
            value = source * sensitivity;
            break;
        }
        case kKeyOrButton: {
            const bool positive = Pressed(input, positiveButton) || Pressed(input, altPositiveButton);
            const bool negative = Pressed(input, negativeButton) || Pressed(input, altNegativeButton);
            rawValue = 0.0f;
            if (positive && negative) {
                // Both held: the value stays where it is.
            } else if (positive) {
                if (snap && value < 0.0f) {
                    value = 0.0f;
                } else {
                    value += dt * sensitivity;
                    if (value < 0.0f) value += dt * gravity;
                }
                if (value > 1.0f) value = 1.0f;
                rawValue = 1.0f;
            } else if (negative) {
                if (snap && value > 0.0f) {
                    value = 0.0f;
                } else {
                    value -= dt * sensitivity;
                    if (value > 0.0f) value -= dt * gravity;
                }
                if (value < -1.0f) value = -1.0f;
                rawValue = -1.0f;
            } else {
                ApplyGravity(dt);
            }
            break;
        }
        default: break;
    }
    if (invert) {
        value = -value;
        rawValue = -rawValue;
    }
}

InputManager::InputManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    AddDefaultAxes();
    AddDefaultNavigationAxes();
}

InputManager::~InputManager() = default;

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Axes, "m_Axes", kMetaFlagPlainField);
}

ORVAN_DEFINE_TRANSFER(InputManager)

void InputManager::InitializeClass() {
    CreateKeyNameMaps();
    BuildKeyNameTable();
}

void InputManager::CleanupClass() { DestroyKeyNameMaps(); }

void InputManager::CheckConsistency() {
    Super::CheckConsistency();
    ResetInputState();
}

void InputManager::Reset() {
    Super::Reset();
    m_Axes.clear();
    m_CompositionString.clear();
    AddDefaultAxes();
    AddDefaultNavigationAxes();
}

void InputManager::AddDefaultAxes() {
    m_Axes.push_back(KeyAxis("Horizontal", "right", "left", "d", "a"));
    m_Axes.push_back(KeyAxis("Vertical", "up", "down", "w", "s"));
    m_Axes.push_back(ButtonAxis("Fire1", "left ctrl", "mouse 0"));
    m_Axes.push_back(ButtonAxis("Fire2", "left alt", "mouse 1"));
    m_Axes.push_back(ButtonAxis("Fire3", "left cmd", "mouse 2"));
    m_Axes.push_back(ButtonAxis("Jump", "space", ""));
    m_Axes.push_back(MouseAxis("Mouse X", 0));
    m_Axes.push_back(MouseAxis("Mouse Y", 1));
    m_Axes.push_back(MouseAxis("Mouse ScrollWheel", 2));
    m_Axes.push_back(JoystickAxis("Horizontal", 0, false));
    m_Axes.push_back(JoystickAxis("Vertical", 1, true));
    m_Axes.push_back(ButtonAxis("Fire1", "joystick button 0", ""));
    m_Axes.push_back(ButtonAxis("Fire2", "joystick button 1", ""));
    m_Axes.push_back(ButtonAxis("Fire3", "joystick button 2", ""));
    m_Axes.push_back(ButtonAxis("Jump", "joystick button 3", ""));
}

void InputManager::AddDefaultNavigationAxes() {
    m_Axes.push_back(ButtonAxis("Submit", "return", "joystick button 0"));
    m_Axes.push_back(ButtonAxis("Submit", "enter", "space"));
    m_Axes.push_back(ButtonAxis("Cancel", "escape", "joystick button 1"));
}

void InputManager::SetKeyState(int key, bool down) {
    if (down) {
        if (!m_KeysHeld.Test(key)) m_KeysPressedThisFrame.Set(key);
        m_KeysHeld.Set(key);
    } else {
        if (m_KeysHeld.Test(key)) m_KeysReleasedThisFrame.Set(key);
        m_KeysHeld.Reset(key);
    }
}

bool InputManager::GetMouseButton(int button) const {
    return IsMouseButton(button) && GetKey(kKeyCodeMouse0 + button);
}

bool InputManager::GetMouseButtonDown(int button) const {
    return IsMouseButton(button) && GetKeyDown(kKeyCodeMouse0 + button);
}

bool InputManager::GetMouseButtonUp(int button) const {
    return IsMouseButton(button) && GetKeyUp(kKeyCodeMouse0 + button);
}

void InputManager::SetJoystickAxis(int joystick, int axis, float value) {
    if (unsigned(joystick) >= unsigned(kJoystickRowCount) || unsigned(axis) >= unsigned(kJoystickAxisCount)) return;
    m_JoystickAxes[size_t(joystick)][size_t(axis)] = value;
}

float InputManager::GetJoystickAxis(int joystick, int axis) const {
    if (unsigned(joystick) >= unsigned(kJoystickRowCount) || unsigned(axis) >= unsigned(kJoystickAxisCount))
        return 0.0f;
    return m_JoystickAxes[size_t(joystick)][size_t(axis)];
}

void InputManager::UpdateAxes() {
    auto& combined = m_JoystickAxes[0];
    combined.fill(0.0f);
    // On equal magnitudes the lower joystick keeps its value.
    for (int row = 1; row < kJoystickRowCount; ++row)
        for (int k = 0; k < kJoystickAxisCount; ++k)
            if (std::fabs(m_JoystickAxes[size_t(row)][size_t(k)]) > std::fabs(combined[size_t(k)]))
                combined[size_t(k)] = m_JoystickAxes[size_t(row)][size_t(k)];

    const TimeManager* time = GetTimeManager();
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    for (InputAxis& axis : m_Axes) axis.Update(*this, dt);
}

void InputManager::EndFrame() {
    m_KeysPressedThisFrame.Clear();
    m_KeysReleasedThisFrame.Clear();
    m_MouseDelta = Vector2f(0.0f, 0.0f);
    m_ScrollDelta = Vector2f(0.0f, 0.0f);
}

void InputManager::ResetInputState() {
    for (InputAxis& axis : m_Axes) {
        axis.value = 0.0f;
        axis.rawValue = 0.0f;
    }
    m_KeysHeld.Clear();
    m_KeysPressedThisFrame.Clear();
    m_KeysReleasedThisFrame.Clear();
    for (auto& row : m_JoystickAxes) row.fill(0.0f);
    m_MouseDelta = Vector2f(0.0f, 0.0f);
    m_ScrollDelta = Vector2f(0.0f, 0.0f);
}

template <class Value>
float InputManager::LargestByMagnitude(std::string_view name, Value value) const {
    float best = 0.0f;
    bool found = false;
    for (const InputAxis& axis : m_Axes) {
        if (std::string_view(axis.m_Name) != name) continue;
        const float v = value(axis);
        if (!found || std::fabs(v) > std::fabs(best)) best = v;
        found = true;
    }
    return best;
}

float InputManager::GetAxis(std::string_view name) const {
    return LargestByMagnitude(name, [](const InputAxis& axis) { return axis.value; });
}

float InputManager::GetAxisRaw(std::string_view name) const {
    return LargestByMagnitude(name, [](const InputAxis& axis) { return axis.GetRawValue(); });
}

bool InputManager::GetButtonDown(std::string_view name) const {
    for (const InputAxis& axis : m_Axes) {
        if (axis.type != InputAxis::kKeyOrButton || std::string_view(axis.m_Name) != name) continue;
        for (int key : {axis.positiveButton, axis.negativeButton, axis.altPositiveButton, axis.altNegativeButton})
            if (key != 0 && m_KeysPressedThisFrame.Test(key)) return true;
    }
    return false;
}

InputManager* GetInputManager() {
    return TypeKeyedCast<InputManager>(GetCoreServices().GetManagerByIndex(ICoreServices::kInputManagerSlot));
}

void SetKeyPressed(int key, bool pressed) {
    if (InputManager* input = GetInputManager()) input->SetKeyState(key, pressed);
}

void SetJoystickAxisValue(int joystick, int axis, float value) {
    if (InputManager* input = GetInputManager()) input->SetJoystickAxis(joystick, axis, value);
}

ORVAN_DEFINE_OBJECT_PRODUCE(InputManager)
