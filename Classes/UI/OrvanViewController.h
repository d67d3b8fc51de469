#pragma once
#include <memory>

#include "Platform/Host/ViewController.h"

class OrvanView;

// 1..4 as they are, with bits 1, 2, 4, 8; anything else is portrait (bit 1).
int ConvertToOrvanOrientation(int platformOrientation, unsigned* orientationBit = nullptr);
// 1..4 as they are; anything else (auto-rotation included) is portrait.
int ConvertToIOSOrientation(int screenOrientation);
// The platform's mask bit of a fixed orientation: 2, 4, 8, 16 (2 otherwise).
unsigned InterfaceOrientationMask(int screenOrientation);

// The status bar as the application's property list asks: hidden unless
// "UIStatusBarHidden" says otherwise; style 1 (light content) for the black
// styles of "UIStatusBarStyle", else 0. Each read once.
bool PrefersStatusBarHiddenImpl();
int PreferredStatusBarStyleImpl();
void ResetStatusBarCacheForTesting();

// What the auto-rotating controller answers for the requested orientation.
unsigned SupportedInterfaceOrientationsImpl();
bool ShouldAutorotateToInterfaceOrientationImpl(int platformOrientation);

// The controllers of the main view: rotation callbacks reach the view, the
// appearance callbacks are posted for native plugins.
class OrvanViewControllerBase : public host::ViewController {
public:
    void assignOrvanView(OrvanView* view) { m_OrvanView = view; }
    OrvanView* orvanView() const { return m_OrvanView; }

    bool prefersStatusBarHidden() const override { return PrefersStatusBarHiddenImpl(); }
    int preferredStatusBarStyle() const override { return PreferredStatusBarStyleImpl(); }
    void willRotateToInterfaceOrientation(int orientation, double duration) override;
    void didRotateFromInterfaceOrientation(int from) override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    OrvanView* m_OrvanView = nullptr;
};

// The auto-rotating controller: its answers follow the requested orientation.
class OrvanDefaultViewController : public OrvanViewControllerBase {
public:
    unsigned supportedInterfaceOrientations() const override { return SupportedInterfaceOrientationsImpl(); }
    bool shouldAutorotate() const override { return true; }
    bool shouldAutorotateToInterfaceOrientation(int o) const override {
        return ShouldAutorotateToInterfaceOrientationImpl(o);
    }
};

template <unsigned Mask>
class OrvanFixedOrientationViewController : public OrvanViewControllerBase {
public:
    unsigned supportedInterfaceOrientations() const override { return Mask; }
};
class OrvanPortraitOnlyViewController : public OrvanFixedOrientationViewController<2> {};
class OrvanPortraitUpsideDownOnlyViewController : public OrvanFixedOrientationViewController<4> {};
class OrvanLandscapeLeftOnlyViewController : public OrvanFixedOrientationViewController<8> {};
class OrvanLandscapeRightOnlyViewController : public OrvanFixedOrientationViewController<16> {};

// The root controller for the requested orientation: the auto-rotating one
// before system 8.0 or for auto-rotation, else the fixed one (null, with an
// assertion, for a value outside 1..5).
std::unique_ptr<OrvanViewControllerBase> CreateRootViewController(OrvanView* view);
