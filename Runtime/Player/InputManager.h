#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Player/KeyNames.h"

class InputManager;

// A set of key codes as 9 words of 64 bits: bit (code mod 64) of word
// (code / 64). Codes outside 0..569 are never set and test false.
class KeyCodeSet {
public:
    bool Test(int code) const {
        return unsigned(code) < unsigned(kKeyCodeCount) && ((m_Words[code >> 6] >> (code & 63)) & 1u) != 0;
    }
    void Set(int code) {
        if (unsigned(code) < unsigned(kKeyCodeCount)) m_Words[code >> 6] |= uint64_t(1) << (code & 63);
    }
    void Reset(int code) {
        if (unsigned(code) < unsigned(kKeyCodeCount)) m_Words[code >> 6] &= ~(uint64_t(1) << (code & 63));
    }
    void Clear() { m_Words = {}; }
    bool Any() const {
        for (uint64_t word : m_Words)
            if (word) return true;
        return false;
    }

private:
    std::array<uint64_t, 9> m_Words{};
};

// One named virtual axis: a key or button pair, a mouse movement or a
// joystick axis turned into a value in [-1, 1] (mouse axes are unbounded).
struct InputAxis {
    enum Kind : int { kKeyOrButton = 0, kMouseMovement = 1, kJoystickAxis = 2 };

    InputAxis() = default;
    explicit InputAxis(const char* name) : m_Name(name) {}

    // One frame of the axis; dt is the active clock's delta time.
    void Update(const InputManager& input, float dt);
    // A key axis with no button held drifts back to 0 at `gravity` per second.
    void ApplyGravity(float dt);
    // rawValue for key and button axes, value for mouse and joystick axes.
    float GetRawValue() const { return type == kKeyOrButton ? rawValue : value; }

    EngineString m_Name;
    EngineString descriptiveName;
    EngineString descriptiveNegativeName;
    int positiveButton = 0;
    int negativeButton = 0;
    int altPositiveButton = 0;
    int altNegativeButton = 0;
    int joyNum = 0;  // 0 all joysticks combined, 1 to 11 one joystick
    int type = kKeyOrButton;
    float value = 0.0f;
    float rawValue = 0.0f;
    // Mouse: 0 horizontal delta, 1 vertical delta, 3 horizontal scroll, any
    // other vertical scroll. Joystick: the axis index.
    int axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

    // Buttons are stored by name; "data" elements of version 3.
    static const char* GetTypeString() { return "InputAxis"; }
    static constexpr size_t kMinSerializedByteSize = 56;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The global manager of table slot 1: raw key, button, mouse and joystick
// state as the platform reports it, the per-frame pressed and released
// sets, the named axes game code asks for, and the quit request. Main
// thread only.
class InputManager : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(InputManager, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr int kJoystickRowCount = 12;  // row 0 combines rows 1 to 11
    static constexpr int kJoystickAxisCount = 20;
    // Mouse button numbers the button queries accept (codes 323 to 569).
    static constexpr int kLastMouseButton = kKeyCodeCount - 1 - kKeyCodeMouse0;

    using AxisList = std::vector<InputAxis, STLAllocator<InputAxis, kMemInput>>;

    InputManager(MemoryLabel label, ObjectCreationMode mode);
    ~InputManager() override;

    // Class callbacks: the key-name table is built before any manager exists.
    static void InitializeClass();
    static void CleanupClass();

    // Clears all input state.
    void CheckConsistency() override;
    // Only the default axes; the composition string emptied.
    void Reset() override;

    // Rows 0 to 14 of the default table, then the navigation rows 15 to 17
    // (appended after whatever the list holds).
    void AddDefaultAxes();
    void AddDefaultNavigationAxes();

    // A repeated report of the same state changes nothing.
    void SetKeyState(int key, bool down);
    // Held, or pressed during this frame (a press shorter than a frame counts).
    bool GetKey(int key) const { return m_KeysHeld.Test(key) || m_KeysPressedThisFrame.Test(key); }
    bool GetKeyDown(int key) const { return m_KeysPressedThisFrame.Test(key); }
    bool GetKeyUp(int key) const { return m_KeysReleasedThisFrame.Test(key); }
    // Mouse button n is key 323 + n; numbers outside 0..246 name no button
    // and answer false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // Indices outside the 12 x 20 table are ignored, and read as 0.
    void SetJoystickAxis(int joystick, int axis, float value);
    float GetJoystickAxis(int joystick, int axis) const;

    // Once per frame after the time update: the joysticks combined, then
    // every axis in list order.
    void UpdateAxes();
    // End of frame: the per-frame sets and deltas cleared.
    void EndFrame();
    void ResetInputState();

    // Over the axes of exactly that name (case-sensitive): the value of the
    // greatest magnitude, the first on ties; 0 for an unknown name.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // A key axis of that name had one of its buttons pressed this frame.
    bool GetButtonDown(std::string_view name) const;

    AxisList m_Axes;
    KeyCodeSet m_KeysHeld;
    KeyCodeSet m_KeysPressedThisFrame;
    KeyCodeSet m_KeysReleasedThisFrame;
    Vector2f m_MouseDelta{0.0f, 0.0f};
    Vector2f m_ScrollDelta{0.0f, 0.0f};
    Vector2f m_MousePosition{0.0f, 0.0f};  // pixels, origin bottom left
    std::array<std::array<float, kJoystickAxisCount>, kJoystickRowCount> m_JoystickAxes{};
    EngineString m_CompositionString;  // stays empty on this platform
    Vector2f m_CompositionCursorPos{0.0f, 0.0f};
    int m_CompositionMode = 0;
    // Set by the script quit call and the quit notification; never cleared.
    // The application layer ends the process after the frame that sees it.
    bool m_QuitRequested = false;
    // Read by the touch table's mouse emulation.
    bool m_SimulateMouseWithTouches = true;

private:
    template <class Value>
    float LargestByMagnitude(std::string_view name, Value value) const;
};

// The manager of table slot 1; null before the settings managers exist.
InputManager* GetInputManager();

// The game-controller layer's way in: forwarded to the input manager when
// there is one.
void SetKeyPressed(int key, bool pressed);
void SetJoystickAxisValue(int joystick, int axis, float value);
