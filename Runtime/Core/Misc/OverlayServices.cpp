#include "Runtime/Core/Misc/OverlayServices.h"

#include <atomic>

namespace {

std::atomic<int> s_Repaints{0};
std::atomic<int> s_CanvasRenders{0};
std::atomic<IGUIRepaint*> s_Repaint{nullptr};
std::atomic<IOverlayCanvasRenderer*> s_Canvas{nullptr};

class CountingGUIRepaint : public IGUIRepaint {
public:
    void Repaint() override { ++s_Repaints; }
};

class CountingCanvasRenderer : public IOverlayCanvasRenderer {
public:
    void RenderOverlays() override { ++s_CanvasRenders; }
};

}  // namespace

IGUIRepaint& GetGUIRepaint() {
    static CountingGUIRepaint standIn;
    IGUIRepaint* installed = s_Repaint.load();
    return installed ? *installed : standIn;
}

void SetGUIRepaint(IGUIRepaint* repaint) { s_Repaint.store(repaint); }

IOverlayCanvasRenderer& GetOverlayCanvasRenderer() {
    static CountingCanvasRenderer standIn;
    IOverlayCanvasRenderer* installed = s_Canvas.load();
    return installed ? *installed : standIn;
}

void SetOverlayCanvasRenderer(IOverlayCanvasRenderer* renderer) { s_Canvas.store(renderer); }

int GetGUIRepaintCount() { return s_Repaints.load(); }
int GetOverlayCanvasRenderCount() { return s_CanvasRenders.load(); }
void ResetOverlayCounts() {
    s_Repaints.store(0);
    s_CanvasRenders.store(0);
}
