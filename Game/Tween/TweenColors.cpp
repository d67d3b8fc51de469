// The entry points that animate what is not a transform: colours and
// alphas (of an object and its descendants, or of the screen fade
// overlay), audio sources, a delayed clip and plain values.
#include <utility>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenTableReads.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"

namespace Game {

namespace {

namespace A = TweenArg;
using OrvanEngine::Color;
using TweenTable::Cast;
using TweenTable::Pack;
using TweenTable::ObjectRef;
using TweenTable::ValueOr;
using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
using Table = sr::Ref<DictionaryWrapper>;
using TableForm = void (*)(const GameObjectRef&, const Table&);

void LinearUnlessEased(DictionaryWrapper& table) {
    if (!table.ContainsKey(A::Ease)) table.Set(A::Ease, sr::Box(EasingKind::Linear));
}

void Name(DictionaryWrapper& table, TweenKind kind, TweenMethod method) {
    table.Set(A::Kind, sr::Str(TweenText::Kind(kind)));
    table.Set(A::Method, sr::Str(TweenText::Method(method)));
}

// Every descendant gets the same tween on a copy of its own, marked as
// coming from its parent so that only the parent's tween calls back.
void LaunchOnChildren(const GameObjectRef& target, const Table& table, TableForm form) {
    if (!ValueOr(*table, A::AffectChildren, true)) return;
    const sr::Ref<OrvanEngine::Transform> transform = target->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i) {
        const Table copy = table->Copy();
        copy->Set(A::FromParent, sr::Box(true));
        form(transform->GetChild(i)->get_gameObject(), copy);
    }
}

bool FadeOverlayPresent() { return TweenEngine::fadeOverlay != nullptr; }

}  // namespace

bool TweenEngine::ElementColor(const GameObjectRef& object, Color& color) {
    if (GuiColor(object, color)) return true;
    if (sr::Ref<OrvanEngine::Renderer> renderer = object->get_renderer(); renderer != nullptr) {
        color = renderer->get_material()->get_color();
        return true;
    }
    if (sr::Ref<OrvanEngine::Light> light = object->get_light(); light != nullptr) {
        color = light->get_color();
        return true;
    }
    return false;
}

void TweenEngine::SetElementColor(const GameObjectRef& object, Color color) {
    if (SetGuiColor(object, color)) return;
    if (sr::Ref<OrvanEngine::Renderer> renderer = object->get_renderer(); renderer != nullptr)
        renderer->get_material()->set_color(color);
    else if (sr::Ref<OrvanEngine::Light> light = object->get_light(); light != nullptr)
        light->set_color(color);
}

void TweenEngine::TweenColorFrom(const GameObjectRef& target, Color color, float duration) {
    TweenColorFrom(target, Pack({{A::Color, sr::Box(color)}, {A::Time, sr::Box(duration)}}));
}

// The object shows the start colour at once and runs back to the colour
// it had.
void TweenEngine::TweenColorFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& given) {
    const Table table = NormalizeArgs(given);
    LaunchOnChildren(target, table, [](const GameObjectRef& child, const Table& copy) { TweenColorFrom(child, copy); });
    LinearUnlessEased(*table);
    Color current(0.0f, 0.0f, 0.0f, 0.0f);
    const bool hasElement = ElementColor(target, current);
    Color start = current;
    if (table->ContainsKey(A::Color)) {
        start = sr::Unbox<Color>(table->TryGet(A::Color));
    } else {
        constexpr std::string_view channels[] = {A::Red, A::Green, A::Blue, A::Alpha};
        float* values[] = {&start.r, &start.g, &start.b, &start.a};
        for (int32_t i = 0; i < 4; ++i) *values[i] = ValueOr(*table, channels[i], *values[i]);
    }
    // "amount" wins over "alpha"; the one used leaves the table, so an
    // "alpha" left behind still gives the end colour's alpha.
    if (table->ContainsKey(A::Amount)) {
        start.a = sr::Unbox<float>(table->TryGet(A::Amount));
        table->Remove(A::Amount);
    } else if (table->ContainsKey(A::FadeAlpha)) {
        start.a = sr::Unbox<float>(table->TryGet(A::FadeAlpha));
        table->Remove(A::FadeAlpha);
    }
    if (hasElement) SetElementColor(target, start);
    table->Set(A::Color, sr::Box(current));
    Name(*table, TweenKind::Color, TweenMethod::To);
    LaunchTween(target, table);
}

void TweenEngine::TweenColorTo(const GameObjectRef& target, Color color, float duration) {
    TweenColorTo(target, Pack({{A::Color, sr::Box(color)}, {A::Time, sr::Box(duration)}}));
}

void TweenEngine::TweenColorTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& given) {
    const Table table = NormalizeArgs(given);
    LaunchOnChildren(target, table, [](const GameObjectRef& child, const Table& copy) { TweenColorTo(child, copy); });
    LinearUnlessEased(*table);
    Name(*table, TweenKind::Color, TweenMethod::To);
    LaunchTween(target, table);
}

void TweenEngine::TweenAlphaFrom(const GameObjectRef& target, float alpha, float duration) {
    TweenAlphaFrom(target, Pack({{A::FadeAlpha, sr::Box(alpha)}, {A::Time, sr::Box(duration)}}));
}

void TweenEngine::TweenAlphaFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table) {
    TweenColorFrom(target, table);
}

void TweenEngine::TweenAlphaTo(const GameObjectRef& target, float alpha, float duration) {
    TweenAlphaTo(target, Pack({{A::FadeAlpha, sr::Box(alpha)}, {A::Time, sr::Box(duration)}}));
}

void TweenEngine::TweenAlphaTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table) {
    TweenColorTo(target, table);
}

void TweenEngine::TweenScreenFadeFrom(float amount, float duration) {
    if (!FadeOverlayPresent()) return;
    TweenScreenFadeFrom(Pack({{A::Amount, sr::Box(amount)}, {A::Time, sr::Box(duration)}}));
}

void TweenEngine::TweenScreenFadeFrom(const sr::Ref<ArgumentTable>& table) {
    if (FadeOverlayPresent()) TweenColorFrom(fadeOverlay, table);
}

void TweenEngine::TweenScreenFadeTo(float amount, float duration) {
    if (!FadeOverlayPresent()) return;
    TweenScreenFadeTo(Pack({{A::Amount, sr::Box(amount)}, {A::Time, sr::Box(duration)}}));
}

void TweenEngine::TweenScreenFadeTo(const sr::Ref<ArgumentTable>& table) {
    if (FadeOverlayPresent()) TweenColorTo(fadeOverlay, table);
}

void TweenEngine::TweenAudioFrom(const GameObjectRef& target, float volume, float pitch, float duration) {
    TweenAudioFrom(target,
                   Pack({{A::Volume, sr::Box(volume)}, {A::Pitch, sr::Box(pitch)}, {A::Time, sr::Box(duration)}}));
}

// The source jumps to the given volume and pitch and runs back.
void TweenEngine::TweenAudioFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& given) {
    const Table table = NormalizeArgs(given);
    sr::Ref<OrvanEngine::AudioSource> source = table->ContainsKey(A::AudioSource)
                                                   ? Cast<OrvanEngine::AudioSource>(table->TryGet(A::AudioSource))
                                                   : target->get_audio();
    if (source == nullptr) return;
    const float volume = source->get_volume();
    const float pitch = source->get_pitch();
    source->set_volume(ValueOr(*table, A::Volume, volume));
    source->set_pitch(ValueOr(*table, A::Pitch, pitch));
    table->Set(A::Volume, sr::Box(volume));
    table->Set(A::Pitch, sr::Box(pitch));
    LinearUnlessEased(*table);
    Name(*table, TweenKind::Audio, TweenMethod::To);
    LaunchTween(target, table);
}

void TweenEngine::TweenAudioTo(const GameObjectRef& target, float volume, float pitch, float duration) {
    TweenAudioTo(target,
                 Pack({{A::Volume, sr::Box(volume)}, {A::Pitch, sr::Box(pitch)}, {A::Time, sr::Box(duration)}}));
}

void TweenEngine::TweenAudioTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& given) {
    const Table table = NormalizeArgs(given);
    LinearUnlessEased(*table);
    Name(*table, TweenKind::Audio, TweenMethod::To);
    LaunchTween(target, table);
}

void TweenEngine::TweenPlayClip(const GameObjectRef& target, const sr::Ref<OrvanEngine::AudioClip>& clip,
                                float delay) {
    TweenPlayClip(target, Pack({{A::AudioClip, clip}, {A::Delay, sr::Box(delay)}}));
}

void TweenEngine::TweenPlayClip(const GameObjectRef& target, const sr::Ref<ArgumentTable>& given) {
    const Table table = NormalizeArgs(given);
    table->Set(A::Kind, sr::Str(TweenText::Kind(TweenKind::PlayClip)));
    LaunchTween(target, table);
}

// The value runs from "from" to "to" and reaches "onstep" every step; the
// method follows the type of "from" alone.
void TweenEngine::TweenValue(const GameObjectRef& target, const sr::Ref<ArgumentTable>& given) {
    const Table table = NormalizeArgs(given);
    for (std::string_view key : {A::UpdateCallback, A::From, A::To})
        if (!table->ContainsKey(key)) return;
    table->Set(A::Kind, sr::Str(TweenText::Kind(TweenKind::Value)));
    const sr::Class* type = table->TryGet(A::From)->GetClass();
    const std::pair<const sr::Class*, TweenMethod> methods[] = {
        {sr::ClassOf<OrvanEngine::Vector2>(), TweenMethod::Vector2},
        {sr::ClassOf<OrvanEngine::Vector3>(), TweenMethod::Vector3},
        {sr::ClassOf<OrvanEngine::Rect>(), TweenMethod::Rect},
        {sr::ClassOf<float>(), TweenMethod::Float},
        {sr::ClassOf<Color>(), TweenMethod::Color},
    };
    for (const auto& [klass, method] : methods) {
        if (klass != type) continue;
        table->Set(A::Method, sr::Str(TweenText::Method(method)));
        LinearUnlessEased(*table);
        LaunchTween(target, table);
        return;
    }
}

}  // namespace Game
