#include "Runtime/Core/Misc/RenderingServices.h"

#include <atomic>

namespace {
std::atomic<IRenderingServices*> s_InstalledRendering{nullptr};
}

RecordingRenderingServices& GetRecordingRenderingServices() {
    static RecordingRenderingServices services;
    return services;
}

IRenderingServices& GetRenderingServices() {
    IRenderingServices* installed = s_InstalledRendering.load();
    return installed ? *installed : GetRecordingRenderingServices();
}

void SetRenderingServices(IRenderingServices* services) { s_InstalledRendering.store(services); }

std::vector<int> RecordingRenderingServices::GetCameras() {
    std::vector<int> cameras;
    for (const auto& [id, state] : m_Cameras) cameras.push_back(id);
    return cameras;
}

void RecordingRenderingServices::SetNormalizedViewportRect(int camera, const ScreenRect& rect) {
    m_Cameras[camera].normalizedViewport = rect;
}

ScreenRect RecordingRenderingServices::GetPixelViewportRect(int camera) {
    const ScreenRect& n = m_Cameras[camera].normalizedViewport;
    return {m_Window.x + n.x * m_Window.width, m_Window.y + n.y * m_Window.height, n.width * m_Window.width,
            n.height * m_Window.height};
}

void RecordingRenderingServices::ResetProjectionMatrix(int camera) {
    CameraState& state = m_Cameras[camera];
    state.explicitProjection = false;
    state.projection = state.automaticProjection;
}

void RecordingRenderingServices::SetProjectionMatrix(int camera, const Matrix4x4f& matrix) {
    CameraState& state = m_Cameras[camera];
    state.explicitProjection = true;
    state.projection = matrix;
}

void RecordingRenderingServices::RenderCameras() {
    ++m_Renders;
    for (auto& [id, state] : m_Cameras) state.rendered.push_back(state.projection);
}

void RecordingRenderingServices::Reset() {
    m_Window = {0, 0, 0, 0};
    m_Cameras.clear();
    m_Renders = 0;
}
