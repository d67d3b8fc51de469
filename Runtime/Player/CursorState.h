#pragma once
#include "Runtime/Core/Math/Vector2f.h"

// The process-wide cursor record: which texture (by instance ID) and hotspot
// the default and the current cursor use, and whether that changed since
// the cursor was last shown. Created on first use. Main thread.
struct CursorState {
    int defaultTexture = 0;
    Vector2f defaultHotspot{0.0f, 0.0f};
    int currentTexture = 0;
    Vector2f currentHotspot{0.0f, 0.0f};
    bool changed = false;

    // A texture (instance ID, 0 for none) becomes both the default and the
    // current cursor; none changes nothing.
    void SetDefaultCursor(int textureInstanceID, float hotspotX, float hotspotY);
};

CursorState& GetCursorState();
