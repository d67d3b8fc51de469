#pragma once
#include "Platform/Host/View.h"

// The game's main view. Its drawable is the main display's surface, which it
// recreates when its size or the wanted surface parameters change; its
// touches go to the engine's touch table (Classes/AppTouches.cpp).
class OrvanView : public host::View {
public:
    explicit OrvanView(host::Rect frame, double scale = 1.0);
    // The main screen's bounds at its native scale.
    static OrvanView* CreateFromMainScreen();

    // Records the size in points and reports the drawable's pixels.
    void onUpdateSurfaceSize(host::Size size);
    void layoutSubviews() override;
    void willRotateTo(int orientation);
    void didRotate();
    int contentOrientation() const { return m_CurOrientation; }
    void setContentOrientation(int orientation) { m_CurOrientation = orientation; }
    bool recreateViewPending() const { return m_RecreateView; }

    // Every frame: recreates the surface when the record no longer matches
    // what is wanted or the view was resized.
    void recreateGLESSurfaceIfNeeded();
    void recreateGLESSurface();

    void touchesBegan(const host::TouchSet& touches, const host::TouchEvent& event) override;
    void touchesMoved(const host::TouchSet& touches, const host::TouchEvent& event) override;
    void touchesEnded(const host::TouchSet& touches, const host::TouchEvent& event) override;
    void touchesCancelled(const host::TouchSet& touches, const host::TouchEvent& event) override;

private:
    host::Size m_SurfaceSize;
    int m_CurOrientation = 0;  // until the first rotation
    bool m_RecreateView = false;
};

// A view of an external screen: a GL (or Metal) layer for rendering.
class OrvanRenderingView : public host::View {
public:
    explicit OrvanRenderingView(host::Rect frame);
    // The layer class every rendering view gets, from the chosen interface.
    static void InitializeForAPI(int api);
    static host::LayerKind LayerKindForAPI();
};

// Surface recreations the main view made (tests).
int GetMainSurfaceRecreationCount();
