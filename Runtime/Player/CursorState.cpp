#include "Runtime/Player/CursorState.h"

void CursorState::SetDefaultCursor(int textureInstanceID, float hotspotX, float hotspotY) {
    if (textureInstanceID == 0) return;
    defaultTexture = textureInstanceID;
    defaultHotspot = Vector2f(hotspotX, hotspotY);
    currentTexture = textureInstanceID;
    currentHotspot = defaultHotspot;
    changed = true;
}

CursorState& GetCursorState() {
    static CursorState state;
    return state;
}
