#include "Kits/Panelkit/UISprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

namespace Panelkit {

using OrvanEngine::Rect;
using OrvanEngine::Sprite;

void UISprite::set_atlas(const sr::Ref<UIAtlas>& value) {
    Change(atlas, value);
}

void UISprite::set_spriteName(const sr::Ref<System::String>& value) {
    Change(spriteName, value);
}

void UISprite::set_type(int32_t value) {
    Change(type, value);
}

void UISprite::set_fillAmount(float value) {
    value = std::clamp(value, 0.f, 1.f);
    Change(fillAmount, value);
}

bool UISprite::FoundPictureCurrent(const UIAtlas& resolved) const {
    const FoundPicture& f = m_Found;
    const SpriteList* list = resolved.sprites.get();
    if (f.atlas != atlas.get() || f.resolved != &resolved || f.list != list || list == nullptr) return false;
    if (f.count != list->Count() || f.version != list->Version()) return false;
    if (f.name.get() != spriteName.get() && !(f.name.get() != nullptr && f.name->View() == spriteName->View()))
        return false;
    if (f.sprite.get() == nullptr) return true;
    // The picture is still in its place and not destroyed.
    return f.index < list->Count() && list->Data()[f.index].get() == f.sprite.get() && f.sprite != nullptr;
}

sr::Ref<Sprite> UISprite::GetAtlasSprite() {
    sr::Ref<UIAtlas> resolved;
    return sr::Ref<Sprite>(FindPicture(resolved));
}

Sprite* UISprite::FindPicture(sr::Ref<UIAtlas>& resolvedOut) {
    if (atlas == nullptr || spriteName.get() == nullptr || spriteName->get_Length() == 0) return nullptr;
    resolvedOut = atlas->Resolve();
    const sr::Ref<UIAtlas>& resolved = resolvedOut;
    if (FoundPictureCurrent(*resolved)) return m_Found.sprite.get();
    sr::Ref<Sprite> sprite = atlas->GetSprite(spriteName);
    m_Found = FoundPicture{};
    if (const SpriteList* list = resolved->sprites.get()) {
        m_Found.atlas = atlas.get();
        m_Found.resolved = resolved.get();
        m_Found.list = list;
        m_Found.count = list->Count();
        m_Found.version = list->Version();
        m_Found.name = spriteName;
        for (int32_t i = 0; sprite.get() != nullptr && m_Found.index < 0 && i < list->Count(); ++i)
            if (list->Data()[i].get() == sprite.get()) m_Found.index = i;
        // Not in the list it came from (cannot happen): asked again next time.
        if (sprite.get() != nullptr && m_Found.index < 0) m_Found = FoundPicture{};
    }
    // Held here (with no key when none was taken above), so that the
    // pointer handed back stays valid.
    m_Found.sprite = sprite;
    if (sprite == nullptr && !(warnedName == spriteName)) {
        warnedName = spriteName;
        OrvanEngine::Debug::LogWarning(
            sr::Ref<System::Object>(sr::Str("UISprite ") + get_gameObject()->get_name() + sr::Str(": the atlas ") +
                                    atlas->get_gameObject()->get_name() + sr::Str(" has no sprite \"") + spriteName +
                                    sr::Str("\"")),
            sr::Ref<OrvanEngine::Object>(this));
    }
    return sprite == nullptr ? nullptr : m_Found.sprite.get();
}

void UISprite::VisitReferences(sr::RefVisitor& visitor) const {
    UIWidget::VisitReferences(visitor);
    visitor.Visit(m_Found.name.get());
    visitor.Visit(m_Found.sprite.get());
    visitor.Visit(m_Drawn.sprite.get());
}

void UISprite::AtlasTexture(int32_t& id, int32_t& width, int32_t& height) {
    id = width = height = 0;
    sr::Ref<OrvanEngine::Texture> texture = atlas != nullptr ? atlas->get_texture() : nullptr;
    if (texture == nullptr) return;
    id = texture->GetInstanceID();
    width = texture->get_width(), height = texture->get_height();
}

bool UISprite::DrawnStateChanged() {
    const DrawnPicture& d = m_Drawn;
    if (!d.kept || WidgetStateChanged() || d.type != type || d.fillAmount != fillAmount ||
        d.fillDirection != fillDirection || d.invert != invert)
        return true;
    sr::Ref<UIAtlas> resolved;
    if (FindPicture(resolved) != d.sprite.get()) return true;
    if (!d.atlasTexture) return false;
    int32_t id = 0, w = 0, h = 0;
    AtlasTexture(id, w, h);
    return id != d.texture || w != d.textureWidth || h != d.textureHeight;
}

void UISprite::KeepDrawnState() {
    KeepWidgetState();
    DrawnPicture& d = m_Drawn;
    // Field by field: the kept picture is taken again only when it is another
    // (a panel's refresh keeps every widget's, most often the same picture).
    const auto keepPicture = [&d](Sprite* sprite) {
        if (d.sprite.get() != sprite) d.sprite = sr::Ref<Sprite>(sprite);
    };
    d.kept = true;
    d.type = type, d.fillAmount = fillAmount, d.fillDirection = fillDirection, d.invert = invert;
    d.atlasTexture = false;
    d.texture = d.textureWidth = d.textureHeight = 0;
    const FilledPicture filled = std::exchange(m_Filled, FilledPicture{});
    // The fill just before found it: the same atlas, name and picture list.
    if (filled.fresh && filled.sprite == m_Found.sprite.get()) {
        keepPicture(m_Found.sprite.get());
        d.atlasTexture = filled.atlasTexture;
        d.texture = filled.texture, d.textureWidth = filled.textureWidth, d.textureHeight = filled.textureHeight;
        return;
    }
    sr::Ref<UIAtlas> resolved;
    keepPicture(FindPicture(resolved));
    if (d.sprite.get() != nullptr && !d.sprite->GetFill().hasTexture) {
        d.atlasTexture = true;
        AtlasTexture(d.texture, d.textureWidth, d.textureHeight);
    }
}

void UISprite::MakePixelPerfect() {
    sr::Ref<Sprite> sprite = GetAtlasSprite();
    if (sprite == nullptr || type == kSliced) return;
    const Rect r = sprite->get_rect();
    set_width(int32_t(std::lround(r.width)));
    set_height(int32_t(std::lround(r.height)));
}

sr::Ref<OrvanEngine::Material> UISprite::get_material() {
    // The atlas's sprite material is its chain end's material: the end just found.
    sr::Ref<UIAtlas> resolved;
    if (FindPicture(resolved) == nullptr) return nullptr;
    return resolved->material;
}

sr::Ref<OrvanEngine::Texture> UISprite::get_mainTexture() { return nullptr; }

void UISprite::OnFill(UIGeometry& geometry) {
    sr::Ref<UIAtlas> resolved;
    Sprite* const sprite = FindPicture(resolved);
    m_Filled = FilledPicture{true, sprite};
    if (sprite == nullptr) return;
    // The sprite's own texture is the atlas texture; the material's when it
    // has none. Its size and the rectangle come in one ask.
    const OrvanEngine::SpriteFill fill = sprite->GetFill();
    float tw = float(fill.textureWidth), th = float(fill.textureHeight);
    if (!fill.hasTexture) {
        m_Filled.atlasTexture = true;
        sr::Ref<OrvanEngine::Texture> texture = atlas->get_texture();
        if (texture == nullptr) return;
        m_Filled.texture = texture->GetInstanceID();
        m_Filled.textureWidth = texture->get_width(), m_Filled.textureHeight = texture->get_height();
        tw = float(m_Filled.textureWidth), th = float(m_Filled.textureHeight);
    }
    if (tw <= 0.f || th <= 0.f) return;
    // A tightly packed picture raises as it did.
    const Rect r = fill.textureRectValid ? fill.textureRect : sprite->get_textureRect();
    const OrvanEngine::Vector4 d = get_drawingDimensions();
    const float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;

    if (type == kSliced) {
        // Borders in pixels (left, bottom, right, top), kept at their size
        // unless the widget is smaller than both together.
        const OrvanEngine::Vector4 b = sprite->get_border();
        const float w = d.z - d.x, h = d.w - d.y;
        const float sx = b.x + b.z > w && b.x + b.z > 0.f ? w / (b.x + b.z) : 1.f;
        const float sy = b.y + b.w > h && b.y + b.w > 0.f ? h / (b.y + b.w) : 1.f;
        const float xs[4] = {d.x, d.x + b.x * sx, d.z - b.z * sx, d.z};
        const float ys[4] = {d.y, d.y + b.y * sy, d.w - b.w * sy, d.w};
        const float us[4] = {u0, (r.x + b.x) / tw, (r.x + r.width - b.z) / tw, u1};
        const float vs[4] = {v0, (r.y + b.y) / th, (r.y + r.height - b.w) / th, v1};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (xs[x + 1] > xs[x] && ys[y + 1] > ys[y])
                    geometry.AddQuad(xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1], color);
        return;
    }
    float x0 = d.x, y0 = d.y, x1 = d.z, y1 = d.w, fu0 = u0, fv0 = v0, fu1 = u1, fv1 = v1;
    if (type == kFilled) {
        const float f = std::clamp(fillAmount, 0.f, 1.f);
        if (f <= 0.f) return;
        if (fillDirection == 1) {
            if (invert) y0 = y1 - (y1 - y0) * f, fv0 = fv1 - (fv1 - fv0) * f;
            else y1 = y0 + (y1 - y0) * f, fv1 = fv0 + (fv1 - fv0) * f;
        } else {
            if (invert) x0 = x1 - (x1 - x0) * f, fu0 = fu1 - (fu1 - fu0) * f;
            else x1 = x0 + (x1 - x0) * f, fu1 = fu0 + (fu1 - fu0) * f;
        }
    }
    geometry.AddQuad(x0, y0, x1, y1, fu0, fv0, fu1, fv1, color);
}

}  // namespace Panelkit
