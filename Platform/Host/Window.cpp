#include "Platform/Host/Window.h"

#include <algorithm>
#include <mutex>

#include "Platform/Host/Device.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/ViewController.h"

namespace host {
namespace {

struct WindowList {
    std::mutex mutex;
    std::vector<Window*> all;
    Window* key = nullptr;
};

WindowList& Windows() {
    static WindowList list;
    return list;
}

bool IsLandscape(int o) { return o == kOrientationLandscapeLeft || o == kOrientationLandscapeRight; }

}  // namespace

Window::Window(Screen* screen) : m_Screen(screen ? screen : Screen::main()) {
    setFrame(m_Screen->bounds());
    setContentScaleFactor(m_Screen->scale());
    std::lock_guard<std::mutex> lock(Windows().mutex);
    Windows().all.push_back(this);
}

Window::~Window() {
    if (m_Root) m_Root->m_Window = nullptr;
    std::lock_guard<std::mutex> lock(Windows().mutex);
    auto& all = Windows().all;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (Windows().key == this) Windows().key = nullptr;
}

void Window::setScreen(Screen* screen) {
    m_Screen = screen;
    if (screen) applyOrientationBounds();
}

void Window::applyOrientationBounds() {
    if (!m_Screen) return;
    // The screen's bounds are its size held upright; a landscape orientation
    // turns them. A screen given wider than high (a desktop-sized test
    // screen) already has the landscape shape and keeps it.
    Size s = m_Screen->bounds().size;
    if (IsLandscape(m_Orientation) && s.width < s.height) std::swap(s.width, s.height);
    setFrame(Rect{Point{}, s});
    if (m_Root && m_Root->view() && m_Root->view()->superview() == this)
        m_Root->view()->setFrame(Rect{Point{}, s});
}

void Window::adoptControllerOrientation() {
    // A controller that cannot show the current orientation turns the window
    // to one it can, as the platform does when the root controller changes.
    unsigned mask = m_Root ? m_Root->supportedInterfaceOrientations() : kOrientationMaskAll;
    if (mask == 0 || (mask & (1u << m_Orientation))) return;
    int device = Device::current().orientation();
    if (device >= 1 && device <= 4 && (mask & (1u << device))) {
        m_Orientation = device;
    } else {
        for (int o : {1, 4, 3, 2})
            if (mask & (1u << o)) {
                m_Orientation = o;
                break;
            }
    }
}

void Window::setRootViewController(ViewController* controller) {
    if (controller == m_Root) return;
    ViewController* old = m_Root;
    if (old) {
        if (m_Visible) old->viewWillDisappear(false);
        if (old->view() && old->view()->superview() == this) old->view()->removeFromSuperview();
        old->m_Window = nullptr;
        if (m_Visible) old->viewDidDisappear(false);
    }
    m_Root = controller;
    if (!controller) return;
    if (controller->m_Window && controller->m_Window != this) controller->m_Window->setRootViewController(nullptr);
    controller->m_Window = this;
    adoptControllerOrientation();
    if (m_Visible) controller->viewWillAppear(false);
    if (View* v = controller->view()) {
        addSubview(v);
        applyOrientationBounds();
    } else {
        applyOrientationBounds();
    }
    if (m_Visible) controller->viewDidAppear(false);
}

void Window::makeKeyAndVisible() {
    {
        std::lock_guard<std::mutex> lock(Windows().mutex);
        Windows().key = this;
    }
    setHidden(false);
    if (m_Visible) return;
    m_Visible = true;
    if (m_Root) {
        m_Root->viewWillAppear(false);
        m_Root->viewDidAppear(false);
    }
}

bool Window::isKeyWindow() const {
    std::lock_guard<std::mutex> lock(Windows().mutex);
    return Windows().key == this;
}

bool Window::rotateToDeviceOrientation(int orientation) {
    if (orientation < 1 || orientation > 4 || orientation == m_Orientation || !m_Root) return false;
    if (!m_Root->shouldAutorotate()) return false;
    if (!(m_Root->supportedInterfaceOrientations() & (1u << orientation))) return false;
    int from = m_Orientation;
    m_Root->willRotateToInterfaceOrientation(orientation, 0.0);
    m_Orientation = orientation;
    applyOrientationBounds();
    if (m_Root->view()) m_Root->view()->layoutSubviews();
    m_Root->didRotateFromInterfaceOrientation(from);
    return true;
}

void Window::setInterfaceOrientation(int orientation) {
    if (orientation < 1 || orientation > 4 || orientation == m_Orientation) return;
    m_Orientation = orientation;
    applyOrientationBounds();
}

Window* Window::keyWindow() {
    std::lock_guard<std::mutex> lock(Windows().mutex);
    return Windows().key;
}

std::vector<Window*> Window::windows() {
    std::lock_guard<std::mutex> lock(Windows().mutex);
    return Windows().all;
}

}  // namespace host
