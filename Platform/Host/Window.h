#pragma once
#include <vector>

#include "Platform/Host/View.h"

namespace host {

class Screen;
class ViewController;

// The root of a view tree on one screen. The root view controller's view
// fills the window. The window follows the interface orientation: in a
// landscape orientation its bounds are the screen's bounds turned, unless
// the screen is already wider than high.
class Window : public View {
public:
    explicit Window(Screen* screen = nullptr);  // null: the main screen
    ~Window() override;

    Screen* screen() const { return m_Screen; }
    // A null screen detaches the window.
    void setScreen(Screen* screen);

    ViewController* rootViewController() const { return m_Root; }
    void setRootViewController(ViewController* controller);

    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return m_Visible; }

    int interfaceOrientation() const { return m_Orientation; }
    // Rotates to a device orientation (1 to 4) when the root controller
    // allows it, with the controller's rotation callbacks and a layout of its
    // view. False when nothing turned.
    bool rotateToDeviceOrientation(int orientation);
    // Turns without asking the controller (the orientation the application
    // itself forces).
    void setInterfaceOrientation(int orientation);

    static Window* keyWindow();
    static std::vector<Window*> windows();

private:
    friend class ViewController;
    void applyOrientationBounds();
    void adoptControllerOrientation();

    Screen* m_Screen;
    ViewController* m_Root = nullptr;
    bool m_Visible = false;
    int m_Orientation = 1;
};

}  // namespace host
