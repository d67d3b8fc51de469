#include "Platform/Host/ViewController.h"

#include "Platform/Host/Device.h"
#include "Platform/Host/Window.h"

namespace host {

ViewController::~ViewController() {
    // Detach quietly: the derived part is gone, no callbacks may run.
    if (m_Window && m_Window->m_Root == this) m_Window->m_Root = nullptr;
}

int ViewController::interfaceOrientation() const { return m_Window ? m_Window->interfaceOrientation() : 1; }

void ViewController::attemptRotationToDeviceOrientation() {
    if (Window* w = Window::keyWindow()) w->rotateToDeviceOrientation(Device::current().orientation());
}

}  // namespace host
