#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/Device.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/View.h"
#include "Platform/Host/ViewController.h"
#include "Platform/Host/Window.h"

using host::Point;
using host::Rect;
using host::Size;
using host::View;

namespace {

struct RecordingController : host::ViewController {
    unsigned mask = host::kOrientationMaskAll;
    bool autorotate = true;
    std::vector<std::string>* log;
    explicit RecordingController(std::vector<std::string>* l) : log(l) {}
    unsigned supportedInterfaceOrientations() const override { return mask; }
    bool shouldAutorotate() const override { return autorotate; }
    void viewWillAppear(bool) override { log->push_back("willAppear"); }
    void viewDidAppear(bool) override { log->push_back("didAppear"); }
    void viewWillDisappear(bool) override { log->push_back("willDisappear"); }
    void viewDidDisappear(bool) override { log->push_back("didDisappear"); }
    void willRotateToInterfaceOrientation(int o, double) override { log->push_back("willRotate " + std::to_string(o)); }
    void didRotateFromInterfaceOrientation(int o) override { log->push_back("didRotate " + std::to_string(o)); }
};

struct LayoutView : View {
    using View::View;
    std::vector<std::string>* log = nullptr;
    void layoutSubviews() override {
        log->push_back("layout " + std::to_string(int(bounds().size.width)) + "x" +
                       std::to_string(int(bounds().size.height)));
    }
};

}  // namespace

TEST(View, HierarchyConversionAndAutoresizing) {
    host::Window window;
    View outer(Rect{{10, 20}, {200, 100}});
    View inner(Rect{{5, 5}, {50, 50}});
    View flexible(Rect{{0, 0}, {200, 100}});
    flexible.setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    window.addSubview(&outer);
    outer.addSubview(&inner);
    outer.addSubview(&flexible);
    EXPECT_EQ(inner.window(), &window);
    EXPECT_EQ(inner.convertPointToView(Point{1, 2}, nullptr), (Point{16, 27}));
    EXPECT_EQ(outer.convertPointToView(Point{16, 27}, &inner), (Point{11, 22}));
    outer.addSubview(&outer);  // a view cannot hold itself
    inner.addSubview(&outer);  // nor its ancestor
    EXPECT_EQ(outer.superview(), &window);

    outer.setBoundsSize(Size{300, 150});
    EXPECT_EQ(flexible.frame().size, (Size{300, 150}));
    EXPECT_EQ(inner.frame().size, (Size{50, 50}));

    outer.bringSubviewToFront(&inner);
    EXPECT_EQ(outer.subviews().back(), &inner);
    inner.setName("inner");
    EXPECT_EQ(window.findViewNamed("inner"), &inner);
    {
        View temporary;
        outer.addSubview(&temporary);
    }
    EXPECT_EQ(outer.subviews().size(), 2u);
}

TEST(View, LayerDrawableFollowsBoundsAndScale) {
    View v(Rect{{0, 0}, {375, 667}});
    v.setContentScaleFactor(2);
    EXPECT_EQ(v.layer().drawableSize(), (Size{750, 1334}));
    v.setBoundsSize(Size{100.7, 50.2});
    EXPECT_EQ(v.layer().drawableSize(), (Size{201, 100}));
    v.layer().setDrawableSize(Size{64, 32});
    EXPECT_EQ(v.layer().drawableSize(), (Size{64, 32}));
}

TEST(Window, RootControllerAppearsAndFollowsTheDevice) {
    host::Screen::resetAll();
    host::Device::current().reset();
    std::vector<std::string> log;
    host::Window window;
    LayoutView view;
    view.log = &log;
    RecordingController first(&log);
    first.setView(&view);
    window.setRootViewController(&first);
    EXPECT_TRUE(log.empty());  // not visible yet
    window.makeKeyAndVisible();
    EXPECT_EQ(host::Window::keyWindow(), &window);
    EXPECT_EQ(view.frame().size, (Size{375, 667}));

    host::Device::current().setOrientation(host::kDeviceOrientationLandscapeRight);
    EXPECT_EQ(window.interfaceOrientation(), 4);
    EXPECT_EQ(window.bounds().size, (Size{667, 375}));

    first.autorotate = false;
    host::Device::current().setOrientation(host::kDeviceOrientationPortrait);
    EXPECT_EQ(window.interfaceOrientation(), 4);
    first.autorotate = true;
    first.mask = 1u << 1;
    host::Device::current().setOrientation(host::kDeviceOrientationLandscapeLeft);
    host::ViewController::attemptRotationToDeviceOrientation();
    EXPECT_EQ(window.interfaceOrientation(), 4);

    // A root controller that cannot show the orientation turns the window.
    RecordingController second(&log);
    second.mask = 1u << 3;
    second.setView(&view);
    first.setView(nullptr);
    window.setRootViewController(&second);
    EXPECT_EQ(window.interfaceOrientation(), 3);
    EXPECT_EQ(view.superview(), &window);

    EXPECT_EQ(log, (std::vector<std::string>{"willAppear", "didAppear", "willRotate 4", "layout 667x375",
                                             "didRotate 1", "willDisappear", "didDisappear", "willAppear",
                                             "didAppear"}));
    host::Device::current().reset();
}

// A landscape orientation turns a screen held upright, and keeps one that is
// already wider than high (a test screen such as 320x240) as it is.
TEST(Window, LandscapeTakesTheLongSideAcross) {
    struct Case {
        Size screen;
        int orientation;
        Size shown;
    };
    const Case cases[] = {
        {{375, 667}, 3, {667, 375}}, {{375, 667}, 4, {667, 375}}, {{375, 667}, 1, {375, 667}},
        {{320, 240}, 3, {320, 240}}, {{320, 240}, 4, {320, 240}}, {{320, 240}, 1, {320, 240}},
        {{64, 64}, 3, {64, 64}},
    };
    for (const Case& c : cases) {
        host::Screen::resetAll();
        host::Screen::configureMain(c.screen, 2);
        host::Window window;
        std::vector<std::string> log;
        RecordingController controller(&log);
        controller.mask = 1u << c.orientation;
        View view;
        controller.setView(&view);
        window.setRootViewController(&controller);
        EXPECT_EQ(window.interfaceOrientation(), c.orientation);
        EXPECT_EQ(window.bounds().size, c.shown) << c.screen.width << "x" << c.screen.height << " " << c.orientation;
        EXPECT_EQ(view.frame().size, c.shown);
        window.setRootViewController(nullptr);
    }
    host::Screen::resetAll();
}

TEST(Screen, MainStaysAndExternalScreensComeAndGo) {
    host::Screen::resetAll();
    host::Screen* main = host::Screen::main();
    host::Screen::configureMain(Size{320, 480}, 1);
    EXPECT_EQ(host::Screen::main(), main);
    EXPECT_EQ(main->pixelSize(), (Size{320, 480}));
    host::Screen* tv = host::Screen::connect(3, Size{960, 540}, 2);
    EXPECT_EQ(host::Screen::connect(3, Size{1, 1}, 1), tv);
    EXPECT_EQ(host::Screen::screens(), (std::vector<host::Screen*>{main, tv}));
    EXPECT_TRUE(host::Screen::disconnect(3));
    EXPECT_FALSE(host::Screen::disconnect(3));
    EXPECT_FALSE(host::Screen::disconnect(0));
    EXPECT_FALSE(tv->isConnected());  // still alive for whoever holds it
    EXPECT_EQ(host::Screen::find(3), nullptr);
    host::Screen::resetAll();
}
