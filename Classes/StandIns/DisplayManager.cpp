#include "Classes/StandIns/DisplayManager.h"

#include "Platform/Host/Screen.h"
#include "Platform/Host/Window.h"

namespace {
DisplayManager* s_Instance = nullptr;
}

DisplayConnection::DisplayConnection() = default;
DisplayConnection::~DisplayConnection() = default;

DisplayConnection* DisplayConnection::createView(bool, bool) {
    if (!m_Window) m_Window = std::make_unique<host::Window>(host::Screen::main());
    return this;
}

void DisplayConnection::initRendering() {
    const host::Size pixels = host::Screen::main()->pixelSize();
    m_Surface.width = int(pixels.width);
    m_Surface.height = int(pixels.height);
}

void DisplayManager::Initialize() {
    if (!s_Instance) s_Instance = new DisplayManager();
}

DisplayManager& DisplayManager::Instance() {
    Initialize();
    return *s_Instance;
}

void DisplayManager::Release() {
    delete s_Instance;
    s_Instance = nullptr;
}

void DisplayManager::present(int pass) { m_Main.capture().Present(pass); }
