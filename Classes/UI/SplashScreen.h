#pragma once
#include <memory>
#include <string>

#include "Platform/Host/Geometry.h"
#include "Platform/Host/View.h"
#include "Platform/Host/ViewController.h"

namespace host {
class Window;
}

// What the application shows from launch until the engine's first frame:
// the launch image that fits the device and orientation, or the launch
// interface file "LaunchScreen", kept upright by its controller.

struct SplashLaunchSettings {
    bool supportsPortrait = false;
    bool supportsPortraitUpsideDown = false;
    bool supportsLandscapeRight = false;
    bool supportsLandscapeLeft = false;
    bool orientationSpecificSplash = false;
    bool useLaunchScreenFile = false;
    bool launchScreenLandscapeOnly = false;
};
const SplashLaunchSettings& GetSplashLaunchSettings();
// Where the launch storyboard name comes from (null: the player core's
// read-once "UILaunchStoryboardName"; tests give their own).
void SetLaunchStoryboardNameSource(const char* (*source)());

// An image view: the launch image file it shows (empty without one), or the
// view loaded from the interface file.
class SplashScreen : public host::View {
public:
    using host::View::View;
    static SplashScreen* Instance();
    void updateOrientation(int orientation);
    void layoutSubviews() override;
    void unloadImage();
    void freeSubviews();
    // The launch image file shown, empty when none.
    const std::string& imagePath() const { return m_ImagePath; }
    host::View* imageView() const { return m_ImageView.get(); }
    host::View* interfaceView() const { return m_XibView.get(); }

private:
    std::unique_ptr<host::View> m_ImageView;
    std::unique_ptr<host::View> m_XibView;
    std::string m_ImagePath;
};

class SplashScreenController : public host::ViewController {
public:
    static SplashScreenController* Instance();
    void create(host::Window* window);
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    void willRotateToInterfaceOrientation(int orientation, double duration) override;
    void didRotateFromInterfaceOrientation(int from) override;
};

void ShowSplashScreen(host::Window* window);
void HideSplashScreen();
// The launch image's resource name for the orientation (without ".png").
std::string LaunchImageName(int orientation);

host::AffineTransform OrientationTransform(int orientation);
host::AffineTransform RelativeOrientationTransform(int from, int to);
void OrientView(host::ViewController* controller, host::View* view, int orientation);
