#pragma once
#include <memory>
#include <vector>

#include "Platform/Host/Geometry.h"

namespace host {

// A display: its bounds in points (portrait, origin 0) and its scale; the
// pixel size is bounds × scale. The main screen always exists (375x667@2
// until the host sets it); external screens come and go through
// connect/disconnect, which post kScreenDidConnectNotification and
// kScreenDidDisconnectNotification with the screen as object.
class Screen {
public:
    Screen(int id, Size points, double scale) : m_Id(id), m_Size(points), m_Scale(scale) {}

    int id() const { return m_Id; }
    Rect bounds() const { return Rect{Point{}, m_Size}; }
    double scale() const { return m_Scale; }
    double nativeScale() const { return m_Scale; }
    Size pixelSize() const { return Size{m_Size.width * m_Scale, m_Size.height * m_Scale}; }
    bool isMain() const { return m_Id == 0; }
    bool isConnected() const { return m_Connected; }

    // Display modes in pixels. A screen offers one mode, its pixel size; the
    // current one is that mode until set otherwise.
    struct Mode {
        Size size;
        bool operator==(const Mode&) const = default;
    };
    Mode preferredMode() const { return Mode{pixelSize()}; }
    Mode currentMode() const { return m_HasCurrentMode ? m_CurrentMode : preferredMode(); }
    void setCurrentMode(Mode mode) {
        m_CurrentMode = mode;
        m_HasCurrentMode = true;
    }
    // 0 scale, 1 inset bounds, 2 inset application frame, 3 none.
    int overscanCompensation() const { return m_Overscan; }
    void setOverscanCompensation(int mode) { m_Overscan = mode; }

    static Screen* main();
    // Connected screens, the main one first, then by connection order.
    static std::vector<Screen*> screens();
    static Screen* find(int id);

    // The main screen keeps its identity; only its size and scale change.
    static void configureMain(Size points, double scale);
    // A screen already connected under the id is returned unchanged.
    static Screen* connect(int id, Size points, double scale);
    static bool disconnect(int id);
    // Back to a lone default main screen (tests).
    static void resetAll();

private:
    int m_Id;
    Size m_Size;
    double m_Scale;
    bool m_Connected = true;
    Mode m_CurrentMode;
    bool m_HasCurrentMode = false;
    int m_Overscan = 0;
};

inline constexpr const char* kScreenDidConnectNotification = "ScreenDidConnectNotification";
inline constexpr const char* kScreenDidDisconnectNotification = "ScreenDidDisconnectNotification";

}  // namespace host
