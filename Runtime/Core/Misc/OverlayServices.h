#pragma once

// What super-size screenshots need of the immediate-mode GUI and of the UI
// system: the GUI repaint and the rendering of screen-space overlay canvases.
// Each layer installs its own; until then nothing is drawn (the calls are counted).
class IGUIRepaint {
public:
    virtual ~IGUIRepaint() = default;
    virtual void Repaint() = 0;
};

class IOverlayCanvasRenderer {
public:
    virtual ~IOverlayCanvasRenderer() = default;
    virtual void RenderOverlays() = 0;
};

IGUIRepaint& GetGUIRepaint();
void SetGUIRepaint(IGUIRepaint* repaint);  // null restores the counting stand-in
IOverlayCanvasRenderer& GetOverlayCanvasRenderer();
void SetOverlayCanvasRenderer(IOverlayCanvasRenderer* renderer);  // null restores the counting stand-in

// The stand-ins' counts.
int GetGUIRepaintCount();
int GetOverlayCanvasRenderCount();
void ResetOverlayCounts();
