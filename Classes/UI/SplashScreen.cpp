#include "Classes/UI/SplashScreen.h"

#include <cmath>
#include <cstdio>

#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrvanViewController.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/Value.h"
#include "Platform/Host/Window.h"
#include "Runtime/Player/ApplicationInterface.h"

namespace {
SplashLaunchSettings s_Settings;
const char* (*s_StoryboardName)() = nullptr;
std::unique_ptr<SplashScreen> s_Splash;
std::unique_ptr<SplashScreenController> s_Controller;

bool IsTablet() { return host::Device::current().userInterfaceIdiom() != host::UserInterfaceIdiom::Phone; }

void ReadSettings() {
    s_Settings = SplashLaunchSettings();
    if (const host::Value* list = host::Bundle::main().objectForInfoDictionaryKey("UISupportedInterfaceOrientations");
        list && list->isArray()) {
        for (const host::Value& v : list->arrayValue()) {
            if (!v.isString()) continue;
            const std::string& s = v.stringValue();
            if (s == "UIInterfaceOrientationPortrait") s_Settings.supportsPortrait = true;
            if (s == "UIInterfaceOrientationPortraitUpsideDown") s_Settings.supportsPortraitUpsideDown = true;
            if (s == "UIInterfaceOrientationLandscapeRight") s_Settings.supportsLandscapeRight = true;
            if (s == "UIInterfaceOrientationLandscapeLeft") s_Settings.supportsLandscapeLeft = true;
        }
    }
    const host::Size bounds = host::Screen::main()->bounds().size;
    s_Settings.orientationSpecificSplash = IsTablet() || bounds.height == 736 || bounds.width == 736;
    const char* storyboard = s_StoryboardName ? s_StoryboardName() : AppGetLaunchStoryboardName();
    s_Settings.useLaunchScreenFile = storyboard && std::string(storyboard) == "LaunchScreen" &&
                                     GetSystemVersionFlags().atLeast8_0 && !IsTablet();
    s_Settings.launchScreenLandscapeOnly =
        s_Settings.useLaunchScreenFile && !s_Settings.supportsPortrait && !s_Settings.supportsPortraitUpsideDown;
}

int SplashOrientation() { return s_Settings.launchScreenLandscapeOnly ? 3 : 1; }
}  // namespace

const SplashLaunchSettings& GetSplashLaunchSettings() { return s_Settings; }
void SetLaunchStoryboardNameSource(const char* (*source)()) { s_StoryboardName = source; }

SplashScreen* SplashScreen::Instance() { return s_Splash.get(); }

SplashScreenController* SplashScreenController::Instance() {
    if (!s_Controller) s_Controller = std::make_unique<SplashScreenController>();
    return s_Controller.get();
}

std::string LaunchImageName(int o) {
    std::string t;
    if (s_Settings.orientationSpecificSplash) {
        const bool portrait = s_Settings.supportsPortrait || s_Settings.supportsPortraitUpsideDown;
        const bool landscape = s_Settings.supportsLandscapeLeft || s_Settings.supportsLandscapeRight;
        if ((o == 1 || o == 2) && portrait)
            t = "-Portrait";
        else if ((o == 3 || o == 4) && landscape)
            t = "-Landscape";
        else
            t = portrait ? "-Portrait" : "-Landscape";
    }
    const double scale = host::Screen::main()->scale();
    std::string version = GetSystemVersionFlags().atLeast7_0 ? "-700" : "";
    if (IsTablet()) return "LaunchImage" + version + t + (std::min(scale, 2.0) > 1 ? "@2x" : "") + "~ipad";
    const double capped = std::min(scale, 3.0);
    std::string scaleText = capped > 2 ? "@3x" : capped > 1 ? "@2x" : "";
    const host::Size b = host::Screen::main()->bounds().size;
    std::string height;
    if (b.height == 568 || b.width == 568) {
        height = "-568h";
    } else if (b.height == 667 || b.width == 667) {
        height = "-667h";
        version = "-800";
        if (scale > 2) scaleText = "@2x";
    } else if (b.height == 736 || b.width == 736) {
        height = "-736h";
        version = "-800";
    }
    return "LaunchImage" + version + t + height + scaleText;
}

void SplashScreen::updateOrientation(int o) {
    if (s_Settings.useLaunchScreenFile) {
        if (m_XibView) return;
        if (host::Bundle::main().pathForResource("LaunchScreen", "storyboardc").empty() &&
            host::Bundle::main().pathForResource("LaunchScreen", "").empty())
            return;
        m_XibView = std::make_unique<host::View>(bounds());
        m_XibView->setName("LaunchScreen");
        addSubview(m_XibView.get());
        return;
    }
    const std::string path = host::Bundle::main().pathForResource(LaunchImageName(o), "png");
    if (m_ImageView) {
        unloadImage();
        m_ImagePath = path;
        return;
    }
    m_ImagePath = path;
    m_ImageView = std::make_unique<host::View>(bounds());
    addSubview(m_ImageView.get());
}

void SplashScreen::layoutSubviews() {
    if (m_XibView)
        m_XibView->setFrame(bounds());
    else if (m_ImageView)
        m_ImageView->setFrame(bounds());
}

void SplashScreen::unloadImage() { m_ImagePath.clear(); }

void SplashScreen::freeSubviews() {
    if (m_ImageView) {
        m_ImageView->removeFromSuperview();
        unloadImage();
        m_ImageView.reset();
    }
    if (m_XibView) {
        m_XibView->removeFromSuperview();
        m_XibView.reset();
    }
}

void SplashScreenController::create(host::Window* window) {
    ReadSettings();
    s_Splash = std::make_unique<SplashScreen>(host::Screen::main()->bounds());
    s_Splash->setContentScaleFactor(host::Screen::main()->scale());
    if (s_Settings.orientationSpecificSplash) {
        s_Splash->setAutoresizingMask(18);
        s_Splash->setAutoresizesSubviews(true);
    } else if (s_Settings.supportsPortrait || s_Settings.supportsPortraitUpsideDown) {
        s_Settings.supportsLandscapeLeft = s_Settings.supportsLandscapeRight = false;
    }
    if (s_Settings.useLaunchScreenFile && s_Settings.supportsLandscapeRight) s_Settings.supportsLandscapeLeft = false;
    setView(s_Splash.get());
    setWantsFullScreenLayout(true);
    if (window) {
        window->addSubview(s_Splash.get());
        window->setRootViewController(this);
        window->bringSubviewToFront(s_Splash.get());
    }
    const int o = ConvertToOrvanOrientation(interfaceOrientation());
    s_Splash->updateOrientation(o);
    OrientView(this, s_Splash.get(), s_Settings.orientationSpecificSplash ? o : SplashOrientation());
}

unsigned SplashScreenController::supportedInterfaceOrientations() const {
    unsigned mask = 0;
    if (s_Settings.supportsPortrait) mask |= 2;
    if (s_Settings.supportsPortraitUpsideDown) mask |= 4;
    if (s_Settings.supportsLandscapeRight) mask |= 8;
    if (s_Settings.supportsLandscapeLeft) mask |= 16;
    return mask;
}

bool SplashScreenController::shouldAutorotateToInterfaceOrientation(int o) const {
    switch (o) {
        case 1: return s_Settings.supportsPortrait;
        case 2: return s_Settings.supportsPortraitUpsideDown;
        case 3: return s_Settings.supportsLandscapeRight;
        case 4: return s_Settings.supportsLandscapeLeft;
        default: return false;
    }
}

void SplashScreenController::willRotateToInterfaceOrientation(int orientation, double) {
    if (s_Settings.orientationSpecificSplash && s_Splash)
        s_Splash->updateOrientation(ConvertToOrvanOrientation(orientation));
}

void SplashScreenController::didRotateFromInterfaceOrientation(int) {
    if (!s_Settings.orientationSpecificSplash) OrientView(this, s_Splash.get(), SplashOrientation());
}

void ShowSplashScreen(host::Window* window) { SplashScreenController::Instance()->create(window); }

void HideSplashScreen() {
    if (s_Splash) {
        // An indicator centred on the splash goes with it.
        if (ActivityIndicator* indicator = ActivityIndicator::Instance(); indicator && indicator->parent() == s_Splash.get())
            HideActivityIndicator();
        s_Splash->removeFromSuperview();
        s_Splash->freeSubviews();
        // The controller stays: the window may still hold it as its root
        // until the game's controller takes its place.
        if (s_Controller) s_Controller->setView(nullptr);
        s_Splash.reset();
    }
}

host::AffineTransform OrientationTransform(int o) {
    switch (o) {
        case 2: return host::AffineTransform::Rotation(M_PI);
        case 3: return host::AffineTransform::Rotation(M_PI / 2);
        case 4: return host::AffineTransform::Rotation(-M_PI / 2);
        default: return host::AffineTransform::Identity();
    }
}

host::AffineTransform RelativeOrientationTransform(int from, int to) {
    return OrientationTransform(from).inverted().concat(OrientationTransform(to));
}

void OrientView(host::ViewController* controller, host::View* view, int o) {
    int current = controller ? controller->interfaceOrientation() : 1;
    if (current < 1 || current > 4) current = 1;
    const host::AffineTransform t =
        GetSystemVersionFlags().atLeast8_0 ? RelativeOrientationTransform(current, o) : OrientationTransform(o);
    if (!view) return;
    const host::Size size = view->bounds().size;
    const host::AffineTransform d = view->transform().inverted().concat(t);
    view->setTransform(t);
    view->setBounds(host::Rect{{0, 0},
                               {std::fabs(size.width * d.a + size.height * d.c),
                                std::fabs(size.width * d.b + size.height * d.d)}});
}
