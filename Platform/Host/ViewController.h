#pragma once

namespace host {

class View;
class Window;

// Interface orientations as the platform numbers them: 1 portrait, 2 portrait
// upside down, 3 landscape left, 4 landscape right. Masks have bit 1 << o.
enum InterfaceOrientation : int {
    kOrientationPortrait = 1,
    kOrientationPortraitUpsideDown = 2,
    kOrientationLandscapeLeft = 3,
    kOrientationLandscapeRight = 4,
};
inline constexpr unsigned kOrientationMaskAll = 30;

// Owns the decision which interface orientations its view may show, and
// hears when the view appears and rotates. The view is not owned.
class ViewController {
public:
    ViewController() = default;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;
    virtual ~ViewController();

    View* view() const { return m_View; }
    void setView(View* view) { m_View = view; }

    Window* window() const { return m_Window; }
    // The orientation of the window it is root of (portrait when none).
    int interfaceOrientation() const;

    bool wantsFullScreenLayout() const { return m_FullScreen; }
    void setWantsFullScreenLayout(bool on) { m_FullScreen = on; }

    virtual unsigned supportedInterfaceOrientations() const { return kOrientationMaskAll; }
    virtual bool shouldAutorotate() const { return true; }
    // The question systems before 6.0 asked instead of the mask.
    virtual bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }
    // The status bar while this controller is the window's root: hidden, and
    // 0 default or 1 light content.
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual int preferredStatusBarStyle() const { return 0; }

    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void willRotateToInterfaceOrientation(int /*orientation*/, double /*duration*/) {}
    virtual void didRotateFromInterfaceOrientation(int /*from*/) {}

    // Asks the key window to follow the device orientation, as far as its
    // root controller allows.
    static void attemptRotationToDeviceOrientation();

private:
    friend class Window;
    View* m_View = nullptr;
    Window* m_Window = nullptr;
    bool m_FullScreen = false;
};

}  // namespace host
