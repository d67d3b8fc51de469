#include "Platform/GL/HeadlessView.h"

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDisplay.h"

namespace gl {

HeadlessView::~HeadlessView() { Destroy(); }

bool HeadlessView::Create(int apiVersion, int width, int height, bool withDepth, Context* share) {
    Destroy();
    if (width <= 0 || height <= 0 || !Initialize()) return false;
    Context* context = CreateContext(apiVersion, share);
    if (!context) return false;
    if (!SetCurrentContext(context)) {
        DestroyContext(context);
        return false;
    }
    m_Context = context;
    m_WithDepth = withDepth;
    if (!m_Framebuffer.create(width, height, withDepth)) {
        Destroy();
        return false;
    }
    return true;
}

void HeadlessView::Destroy() {
    if (!m_Context) return;
    Context* previous = GetCurrentContext();
    if (SetCurrentContext(m_Context)) m_Framebuffer.destroy();
    SetCurrentContext(previous == m_Context ? nullptr : previous);
    DestroyContext(m_Context);
    m_Context = nullptr;
}

bool HeadlessView::Resize(int width, int height) {
    if (!m_Context || !MakeCurrent()) return false;
    return m_Framebuffer.create(width, height, m_WithDepth);
}

bool HeadlessView::MakeCurrent() { return m_Context && SetCurrentContext(m_Context); }

void HeadlessView::ReleaseCurrent() {
    if (GetCurrentContext() == m_Context) SetCurrentContext(nullptr);
}

bool HeadlessView::Present() {
    if (!MakeCurrent()) return false;
    return m_Framebuffer.present();
}

bool HeadlessView::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!MakeCurrent()) return false;
    return m_Framebuffer.readPixels(rgba);
}

}  // namespace gl
