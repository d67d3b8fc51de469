#pragma once
#include "Platform/ScriptRuntime/Delegate.h"
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

// A font asset (its other members come with the text script API). The
// engine calls InvokeTextureRebuilt_Internal after it rebuilt a dynamic
// font's texture: every glyph rectangle asked before is stale then.
class Font : public Object {
    SR_CLASS_IN("OrvanEngine", Font, Object);

public:
    // The font's own handlers, without arguments.
    using RebuildCallback = sr::Delegate<void()>;
    // The handlers of every font, given the font.
    using TextureRebuiltHandler = sr::Delegate<void(sr::Ref<Font>)>;

    SR_FIELD(sr::Ref<RebuildCallback>, textureRebuildCallback);

    static void add_textureRebuilt(const sr::Ref<TextureRebuiltHandler>& value);
    static void remove_textureRebuilt(const sr::Ref<TextureRebuiltHandler>& value);

    // Called by the engine: the handlers of every font first (also for a
    // null font), then NullReferenceException for a null font, else the
    // font's own callback.
    static void InvokeTextureRebuilt_Internal(sr::Ref<Font> font);
    SR_STATIC_METHOD(InvokeTextureRebuilt_Internal);

private:
    SR_STATIC_FIELD(sr::Ref<TextureRebuiltHandler>, textureRebuilt);
};

}  // namespace OrvanEngine
