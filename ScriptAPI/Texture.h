#pragma once
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

// The script classes of textures; the engine reaches them by name for the
// wrappers of its textures (their members come with the texture script API).
class Texture : public Object {
    SR_CLASS_IN("OrvanEngine", Texture, Object);
};

class Texture2D final : public Texture {
    SR_CLASS_IN("OrvanEngine", Texture2D, Texture);
};

class RenderTexture final : public Texture {
    SR_CLASS_IN("OrvanEngine", RenderTexture, Texture);
};

}  // namespace OrvanEngine
