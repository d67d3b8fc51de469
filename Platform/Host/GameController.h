#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// The host's game controllers, connected by the input script ("pad N ...")
// or by tests. A controller has the extended profile unless made standard.
class GameController {
public:
    enum Button : int {
        kA, kB, kX, kY, kLeftShoulder, kRightShoulder, kLeftTrigger, kRightTrigger,
        kDpadUp, kDpadDown, kDpadLeft, kDpadRight, kButtonCount
    };
    enum Axis : int { kLeftX, kLeftY, kRightX, kRightY, kAxisCount };

    using PauseHandler = std::function<void(GameController&)>;

    bool extendedGamepad() const { return m_Extended; }
    void setExtended(bool extended) { m_Extended = extended; }
    bool pressed(Button b) const { return m_Buttons[b]; }
    float axis(Axis a) const { return m_Axes[a]; }
    // The d-pad as an axis pair: right and up are positive.
    float dpadX() const { return float(m_Buttons[kDpadRight]) - float(m_Buttons[kDpadLeft]); }
    float dpadY() const { return float(m_Buttons[kDpadUp]) - float(m_Buttons[kDpadDown]); }
    void setPressed(Button b, bool down) { m_Buttons[b] = down; }
    void setAxis(Axis a, float value) { m_Axes[a] = value; }

    const PauseHandler& controllerPausedHandler() const { return m_Pause; }
    void setControllerPausedHandler(PauseHandler handler) { m_Pause = std::move(handler); }
    // A press of the pause button runs the pause handler at once.
    void pressPause();

    // Whether the framework is present (true unless a test removes it).
    static bool frameworkAvailable();
    static void setFrameworkAvailableForTesting(bool available);
    // The connected controllers, in connection order.
    static const std::vector<std::unique_ptr<GameController>>& controllers();
    // The controller with that number (1-based as in the input script),
    // connecting controllers up to it as needed.
    static GameController& connect(int number);
    static void disconnectAll();

    // Names of the input script: a, b, x, y, leftShoulder, rightShoulder,
    // leftTrigger, rightTrigger, dpadUp, dpadDown, dpadLeft, dpadRight;
    // axes leftX, leftY, rightX, rightY. -1 for an unknown name.
    static int buttonForName(const std::string& name);
    static int axisForName(const std::string& name);

private:
    bool m_Extended = true;
    bool m_Buttons[kButtonCount] = {};
    float m_Axes[kAxisCount] = {};
    PauseHandler m_Pause;
};

}  // namespace host
