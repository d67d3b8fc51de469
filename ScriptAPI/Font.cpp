#include "ScriptAPI/Font.h"

#include "Platform/ScriptRuntime/Exception.h"

namespace OrvanEngine {

void Font::add_textureRebuilt(const sr::Ref<TextureRebuiltHandler>& value) {
    textureRebuilt = sr::Combine(textureRebuilt, value);
}

void Font::remove_textureRebuilt(const sr::Ref<TextureRebuiltHandler>& value) {
    textureRebuilt = sr::Remove(textureRebuilt, value);
}

void Font::InvokeTextureRebuilt_Internal(sr::Ref<Font> font) {
    sr::Ref<TextureRebuiltHandler> handlers = textureRebuilt;
    if (handlers.get()) handlers->Invoke(font);
    if (!font.get()) sr::detail::ThrowNullReference();
    sr::Ref<RebuildCallback> callback = font->textureRebuildCallback;
    if (callback.get()) callback->Invoke();
}

}  // namespace OrvanEngine
