// Reading a tween's table into its fields, the choice of its curve, the
// tween ids, and the texts of kinds, methods and colour properties.
#include <array>
#include <string>
#include <type_traits>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenTableReads.h"
#include "Game/Tween/TweenDefaults.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Rigidbody.h"

namespace Game {

namespace {

namespace A = TweenArg;
using TweenTable::Cast;
using TweenTable::ObjectRef;
using TweenTable::ValueOr;

// The script API declares the engine's axes without member names, so
// their names are parsed here; numbers as any enumeration's.
OrvanEngine::Space ParseSpace(std::u16string_view name) {
    const std::u16string lower = sr::ToLowerInvariant(name);
    if (lower == u"world") return OrvanEngine::Space::World;
    if (lower == u"self") return OrvanEngine::Space::Self;
    return sr::EnumParse<OrvanEngine::Space>(name, true);  // a number
}

// An enumeration under a key: its own box, or a member's name in any
// letter case; anything else is unreadable.
template<class E>
E EnumOr(const DictionaryWrapper& table, std::string_view key, E unreadable, E absent) {
    if (!table.ContainsKey(key)) return absent;
    const ObjectRef value = table.TryGet(key);
    if (!value.get()) sr::detail::ThrowNullReference();
    if (value->GetClass() == sr::ClassOf<E>()) return sr::Unbox<E>(value);
    try {
        sr::Ref<System::String> name = Cast<System::String>(value);
        if constexpr (std::is_same_v<E, OrvanEngine::Space>) return ParseSpace(name->View());
        else return sr::EnumParse<E>(name->View(), true);
    } catch (const sr::ScriptError&) {
        return unreadable;
    }
}

template<class E, size_t N>
std::string_view TextOf(const std::array<std::string_view, N>& texts, E member) {
    const auto index = static_cast<size_t>(member);
    return index < N ? texts[index] : std::string_view();
}

constexpr std::array<std::string_view, 10> kKindTexts = {"value", "color", "audio", "move",  "scale",
                                                         "rotate", "shake", "punch", "look", "playclip"};
constexpr std::array<std::string_view, 11> kMethodTexts = {"float", "vector2", "vector3", "color",
                                                           "rect",  "to",      "by",      "add",
                                                           "position", "scale", "rotation"};
constexpr std::array<std::string_view, 3> kPropertyNames = {"_Color", "_TintColor", "_Tint"};

// The texts that serve two roles are one text.
static_assert(kKindTexts[static_cast<size_t>(TweenKind::PlayClip)] == TweenKindName::PlayClip);
static_assert(kKindTexts[static_cast<size_t>(TweenKind::Color)] == A::Color &&
              kMethodTexts[static_cast<size_t>(TweenMethod::Color)] == A::Color);
static_assert(kKindTexts[static_cast<size_t>(TweenKind::Scale)] == A::Scale &&
              kMethodTexts[static_cast<size_t>(TweenMethod::Scale)] == A::Scale);
static_assert(kMethodTexts[static_cast<size_t>(TweenMethod::Position)] == A::Position &&
              kMethodTexts[static_cast<size_t>(TweenMethod::Rotation)] == A::Rotation &&
              kMethodTexts[static_cast<size_t>(TweenMethod::To)] == A::To);

}  // namespace

namespace TweenText {
std::string_view Kind(TweenKind kind) { return TextOf(kKindTexts, kind); }
std::string_view Method(TweenMethod method) { return TextOf(kMethodTexts, method); }
std::string_view PropertyName(ColorProperty property) { return TextOf(kPropertyNames, property); }
}  // namespace TweenText

sr::Ref<TweenEngine::Registry> TweenEngine::Tweens() {
    if (!registry) registry = Registry::New();
    return registry;
}

void TweenEngine::ReadArguments() {
    const sr::Ref<OrvanEngine::GameObject> self = get_gameObject();
    for (const sr::Ref<DictionaryWrapper>& table : *Tweens()) {
        if (Cast<OrvanEngine::GameObject>(table->TryGet(A::Target)) == self) {
            args = table;
            break;
        }
    }
    if (!args) sr::detail::ThrowNullReference();
    const DictionaryWrapper& table = *args;
    id = Cast<System::String>(table.TryGet(A::Id));
    kindName = Cast<System::String>(table.TryGet(A::Kind));
    label = Cast<System::String>(table.TryGet(A::Label));
    methodName = Cast<System::String>(table.TryGet(A::Method));
    duration = ValueOr(table, A::Time, TweenDefaults::duration);
    if (get_rigidbody() != nullptr) usesRigidbody = true;
    delay = ValueOr(table, A::Delay, TweenDefaults::delay);
    colorProperty = EnumOr(table, A::ColorProperty, ColorProperty::Color,
                           static_cast<ColorProperty>(TweenDefaults::colorProperty));
    loopMode = EnumOr(table, A::Loop, LoopMode::None, LoopMode::None);
    easing = EnumOr(table, A::Ease, TweenDefaults::easing, TweenDefaults::easing);
    space = EnumOr(table, A::Space, TweenDefaults::space, TweenDefaults::space);
    useLocal = ValueOr(table, A::UseLocal, TweenDefaults::isLocal);
    useRealTime = ValueOr(table, A::RealTime, TweenDefaults::realTime);
    SelectEasingCurve();
}

void TweenEngine::SelectEasingCurve() {
    if (Curve curve = CurveOf(easing)) easingCurve = EasingFunction::FromFunction(curve);
}

sr::Ref<System::String> TweenEngine::GenerateTweenId() {
    if (!idRandom) idRandom = sr::New<System::Random>(IdRandomSeed);
    std::u16string text;
    const auto drawn = static_cast<int32_t>(IdAlphabet.size()) - 1;
    for (int32_t i = 0; i < IdLength; ++i) text.push_back(static_cast<char16_t>(IdAlphabet[idRandom->Next(0, drawn)]));
    return System::String::New(text);
}

}  // namespace Game
