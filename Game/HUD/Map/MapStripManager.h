#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// The post-run map's strip of stages, as far as the panels around the run
// read it: how the map is on display (1 while it shows in the post-run
// panel) and the render texture it is drawn into. The stage list and its
// generation come with the map itself.
class MapStripManager : public Singleton<MapStripManager> {
    SR_CLASS(MapStripManager, Singleton<MapStripManager>);

public:
    static constexpr int32_t kPostRunDisplay = 1;

    SR_FIELD(int32_t, displayMode) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::RenderTexture>, mapTexture);

    // Whether a live strip shows the map in the post-run panel.
    static bool IsPostRunDisplay() {
        const sr::Ref<MapStripManager> strip = get_Instance();
        return strip != nullptr && strip->displayMode == kPostRunDisplay;
    }
};

}  // namespace Game
