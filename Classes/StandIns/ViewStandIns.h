#pragma once
#include "Platform/Host/View.h"
#include "Platform/Host/ViewController.h"

// Stand in for the views, view controllers, splash screen and keyboard until
// the views task brings them: the calls start-up and the frame make.

// The game's main view; its surface is the main display's.
class OrvanView : public host::View {
public:
    using host::View::View;
    void recreateGLESSurface() {}
    void recreateGLESSurfaceIfNeeded() {}
};

struct OrvanRenderingView {
    static void InitializeForAPI(int) {}
};

struct KeyboardDelegate {
    static void Initialize() {}
};

// The splash screen's controller, the window's root until the game shows.
class SplashScreenController : public host::ViewController {
public:
    static SplashScreenController* Instance();
};
