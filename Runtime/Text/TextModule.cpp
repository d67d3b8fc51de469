#include "Runtime/Text/TextModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextClassRows.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshCache.h"

namespace {

// The player ages the cached texts once per frame and destroys them all at
// level loads and shut-down.
class TextMeshServices final : public ITextMeshServices {
public:
    void CollectUnusedTextMeshes(int frames, int frameCounter) override {
        TextMeshCache::Collect(frames, frameCounter);
    }
    void DestroyAllTextMeshes() override { TextMeshCache::Flush(); }
};

TextMeshServices s_TextMeshServices;

// A rebuilt glyph texture moved every glyph: the cached layouts go and every
// text mesh is laid out again (InstallTextRebuildHooks).
void RemoveFontRebuildHooks() {
    Font::RebuildHooks hooks = Font::GetRebuildHooks();
    if (hooks.discardTextLayouts == &TextMeshCache::Flush) hooks.discardTextLayouts = nullptr;
    if (hooks.refreshTextMeshes == &TextMesh::RefreshAllTextMeshes) hooks.refreshTextMeshes = nullptr;
    Font::SetRebuildHooks(hooks);
    TextMeshCache::Flush();
}

}  // namespace

void InstallTextRebuildHooks() {
    Font::RebuildHooks hooks = Font::GetRebuildHooks();
    hooks.discardTextLayouts = &TextMeshCache::Flush;
    hooks.refreshTextMeshes = &TextMesh::RefreshAllTextMeshes;
    Font::SetRebuildHooks(hooks);
}

void RegisterTextModule(ModuleRegistry& registry) {
    registry.Register(&RegisterTextClassRows);
    registry.Register(&RegisterGraphicsModule);
    registry.AddClass<Font>(&Font::InitializeClass, nullptr, &Font::CleanupClass);
    registry.AddClass<TextMesh>(&TextMesh::InitializeClass, nullptr, &TextMesh::CleanupClass);
    registry.AddStartupPair(&InstallTextRebuildHooks, &RemoveFontRebuildHooks);
    SetTextMeshServices(&s_TextMeshServices);
}
