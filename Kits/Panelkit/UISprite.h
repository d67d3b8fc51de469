#pragma once
#include <cstdint>

#include "Kits/Panelkit/UIAtlas.h"
#include "Kits/Panelkit/UIWidget.h"

namespace Panelkit {

// A picture of an atlas, by name. `type` 0 stretches it over the widget,
// 1 keeps its borders unstretched (sliced), 2 shows the `fillAmount` part
// of it (filled, along `fillDirection` 0 left to right or 1 bottom to top,
// from the other end when `invert`). A name the atlas lacks draws nothing
// and is logged once per name.
class UISprite : public UIWidget {
    SR_CLASS_IN("Panelkit", UISprite, UIWidget);

public:
    static constexpr int32_t kSimple = 0;
    static constexpr int32_t kSliced = 1;
    static constexpr int32_t kFilled = 2;

    SR_FIELD(sr::Ref<UIAtlas>, atlas);
    SR_FIELD(sr::Ref<System::String>, spriteName);
    SR_FIELD(int32_t, type) = kSimple;
    SR_FIELD(float, fillAmount) = 1.f;
    SR_FIELD(int32_t, fillDirection) = 0;
    SR_FIELD(bool, invert) = false;

public:
    sr::Ref<UIAtlas> get_atlas() const { return atlas; }
    void set_atlas(const sr::Ref<UIAtlas>& value);
    sr::Ref<System::String> get_spriteName() const { return spriteName; }
    void set_spriteName(const sr::Ref<System::String>& value);
    int32_t get_type() const { return type; }
    void set_type(int32_t value);
    float get_fillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void set_fillAmount(float value);
    // The atlas's picture of spriteName, or null.
    sr::Ref<OrvanEngine::Sprite> GetAtlasSprite();

    void MakePixelPerfect() override;
    sr::Ref<OrvanEngine::Material> get_material() override;
    sr::Ref<OrvanEngine::Texture> get_mainTexture() override;
    void OnFill(UIGeometry& geometry) override;
    bool DrawnStateChanged() override;
    void KeepDrawnState() override;

    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    // The picture found for the last (atlas, spriteName), kept while neither
    // changed nor what the atlas answers from (its replacement, its list of
    // pictures and the picture's place in it): a panel asks for it several
    // times a refresh, each time its panel fills. Compared on every ask, so
    // fields set directly are seen as surely as through the setters.
    struct FoundPicture {
        const UIAtlas* atlas = nullptr;
        const UIAtlas* resolved = nullptr;
        const SpriteList* list = nullptr;
        int32_t count = -1;
        int32_t version = 0;
        int32_t index = -1;
        sr::Ref<System::String> name;
        sr::Ref<OrvanEngine::Sprite> sprite;
    };
    bool FoundPictureCurrent(const UIAtlas& resolved) const;
    // GetAtlasSprite's picture, held by m_Found (null when there is none),
    // with the atlas at the end of the replacement chain when there is one.
    OrvanEngine::Sprite* FindPicture(sr::Ref<UIAtlas>& resolvedOut);

    SR_PRIVATE_FIELD(sr::Ref<System::String>, warnedName);
    FoundPicture m_Found;
    // What the last fill drew: the picture (held, so that its address is
    // not another's), the fill's fields and, for a picture without a
    // texture of its own, the atlas texture it was measured against.
    struct DrawnPicture {
        bool kept = false;
        sr::Ref<OrvanEngine::Sprite> sprite;
        int32_t type = 0, fillDirection = 0;
        float fillAmount = 0.f;
        bool invert = false;
        bool atlasTexture = false;
        int32_t texture = 0, textureWidth = 0, textureHeight = 0;
    };
    DrawnPicture m_Drawn;
    // What the last fill found, for KeepDrawnState after it to keep without
    // looking again (the picture is m_Found's; the texture fields as in
    // DrawnPicture). Taken once: a keep without a fill before it looks.
    struct FilledPicture {
        bool fresh = false;
        const OrvanEngine::Sprite* sprite = nullptr;
        bool atlasTexture = false;
        int32_t texture = 0, textureWidth = 0, textureHeight = 0;
    };
    FilledPicture m_Filled;
    // The atlas texture's instance ID and size (zeros without one).
    void AtlasTexture(int32_t& id, int32_t& width, int32_t& height);
};

}  // namespace Panelkit
