// A tween preset's arguments between their table and their stored arrays.
#include <array>
#include <type_traits>
#include <vector>

#include "Game/Tween/TweenPreset.h"
#include "Game/Tween/TweenTableReads.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

namespace {

using TweenTable::Cast;
using ObjectRef = sr::Ref<System::Object>;
using StringRef = sr::Ref<System::String>;
using Vector3Array = sr::Array<OrvanEngine::Vector3>;
using TransformRef = sr::Ref<OrvanEngine::Transform>;
using TransformArray = sr::Array<TransformRef>;

template<class T>
struct RefTarget {
    using type = void;
};
template<class X>
struct RefTarget<sr::Ref<X>> {
    using type = X;
};

// A value of the table as an item of a typed array: a box of exactly T, or
// a reference of T's class (none too).
template<class T>
T ItemOf(const ObjectRef& value) {
    if constexpr (std::is_void_v<typename RefTarget<T>::type>) return sr::Unbox<T>(value);
    else return Cast<typename RefTarget<T>::type>(value);
}

template<class T>
ObjectRef ValueOf(const T& item) {
    if constexpr (std::is_void_v<typename RefTarget<T>::type>) return sr::Box(item);
    else return item;
}

template<class T>
sr::Ref<sr::Array<T>> ToArray(const std::vector<T>& items) {
    sr::Ref<sr::Array<T>> array = sr::Array<T>::New(static_cast<int32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) (*array)[static_cast<int32_t>(i)] = items[i];
    return array;
}

// The arrays being grown, one per stored field.
struct Columns {
    std::vector<StringRef> keys;
    std::vector<int32_t> slots;
    std::vector<StringRef> markers;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<uint8_t> bools;  // as bytes: a vector of bool has no items to refer to
    std::vector<StringRef> texts;
    std::vector<OrvanEngine::Vector3> vectors;
    std::vector<OrvanEngine::Color> colors;
    std::vector<OrvanEngine::Space> spaces;
    std::vector<EasingKind> easings;
    std::vector<LoopMode> loops;
    std::vector<sr::Ref<OrvanEngine::GameObject>> objects;
    std::vector<TransformRef> transforms;
    std::vector<sr::Ref<OrvanEngine::AudioClip>> clips;
    std::vector<sr::Ref<OrvanEngine::AudioSource>> sources;
    std::vector<sr::Ref<IndexList>> vectorLists;
    std::vector<sr::Ref<IndexList>> transformLists;

    void Entry(const StringRef& key, int32_t slot, std::string_view marker) {
        keys.push_back(key);
        slots.push_back(slot);
        markers.push_back(marker.empty() ? nullptr : sr::Str(marker));
    }
    template<class T>
    static int32_t Append(std::vector<T>& column, T item) {
        column.push_back(std::move(item));
        return static_cast<int32_t>(column.size()) - 1;
    }
};

// One plain value type: where its items grow and where they are stored.
struct PlainColumn {
    int32_t (*store)(Columns&, const ObjectRef&);
    ObjectRef (*load)(const TweenPreset&, int32_t slot);
};

template<class T, std::vector<T> Columns::*column, sr::Ref<sr::Array<T>> TweenPreset::*field>
constexpr PlainColumn Plain() {
    return {[](Columns& c, const ObjectRef& value) { return Columns::Append(c.*column, ItemOf<T>(value)); },
            [](const TweenPreset& p, int32_t slot) { return ValueOf<T>((*(p.*field))[slot]); }};
}

constexpr PlainColumn BoolColumn() {
    return {[](Columns& c, const ObjectRef& value) {
                return Columns::Append(c.bools, static_cast<uint8_t>(sr::Unbox<bool>(value)));
            },
            [](const TweenPreset& p, int32_t slot) { return ValueOf<bool>((*p.boolValues)[slot]); }};
}

using P = TweenPreset;
using C = Columns;
// By TweenValueType, the plain types (the choices last, without a column).
constexpr std::array<PlainColumn, 11> kPlainColumns = {
    Plain<float, &C::floats, &P::floatValues>(),
    BoolColumn(),
    Plain<StringRef, &C::texts, &P::textValues>(),
    Plain<OrvanEngine::Vector3, &C::vectors, &P::vectorValues>(),
    Plain<OrvanEngine::Color, &C::colors, &P::colorValues>(),
    Plain<OrvanEngine::Space, &C::spaces, &P::spaceValues>(),
    Plain<sr::Ref<OrvanEngine::GameObject>, &C::objects, &P::objectValues>(),
    Plain<sr::Ref<OrvanEngine::AudioSource>, &C::sources, &P::sourceValues>(),
    Plain<sr::Ref<OrvanEngine::AudioClip>, &C::clips, &P::clipValues>(),
    Plain<EasingKind, &C::easings, &P::easingValues>(),
    Plain<LoopMode, &C::loops, &P::loopValues>(),
};

const PlainColumn* PlainColumnOf(TweenValueType type) {
    const auto at = static_cast<size_t>(type);
    return at < kPlainColumns.size() ? &kPlainColumns[at] : nullptr;
}

bool IsExactly(const ObjectRef& value, const sr::Class* klass) { return value.get() && value->GetClass() == klass; }

template<class T>
sr::Ref<IndexList> ListInto(const sr::Array<T>& items, std::vector<T>& column) {
    std::vector<int32_t> positions;
    for (int32_t i = 0; i < items.Length(); ++i) positions.push_back(Columns::Append(column, items[i]));
    sr::Ref<IndexList> list = sr::New<IndexList>();
    list->indexes = ToArray(positions);
    return list;
}

void StorePointOrTransform(Columns& c, const StringRef& key, const ObjectRef& value) {
    if (!value.get() || value->GetClass()->IsSubclassOf(sr::ClassOf<OrvanEngine::Transform>()))
        c.Entry(key, Columns::Append(c.transforms, Cast<OrvanEngine::Transform>(value)), TweenPreset::TransformMarker);
    else c.Entry(key, Columns::Append(c.vectors, sr::Unbox<OrvanEngine::Vector3>(value)), TweenPreset::VectorMarker);
}

void StorePointListOrPath(Columns& c, const StringRef& key, const ObjectRef& value) {
    if (!value.get()) sr::detail::ThrowNullReference();
    if (IsExactly(value, sr::ClassOf<Vector3Array>())) {
        const sr::Ref<IndexList> list = ListInto(*Cast<Vector3Array>(value), c.vectors);
        c.Entry(key, Columns::Append(c.vectorLists, list), TweenPreset::VectorMarker);
    } else if (IsExactly(value, sr::ClassOf<TransformArray>())) {
        const sr::Ref<IndexList> list = ListInto(*Cast<TransformArray>(value), c.transforms);
        c.Entry(key, Columns::Append(c.transformLists, list), TweenPreset::TransformMarker);
    } else if (IsExactly(value, sr::ClassOf<System::String>())) {
        c.Entry(key, Columns::Append(c.texts, Cast<System::String>(value)), TweenPreset::PathNameMarker);
    }
}

template<class T>
sr::Ref<sr::Array<T>> Gathered(const sr::Array<T>& column, const IndexList& list) {
    sr::Ref<sr::Array<T>> items = sr::Array<T>::New(list.indexes->Length());
    for (int32_t i = 0; i < items->Length(); ++i) (*items)[i] = column[(*list.indexes)[i]];
    return items;
}

bool Marked(const StringRef& marker, std::string_view text) { return marker.get() && marker == text; }

ObjectRef LoadChoice(const TweenPreset& p, TweenValueType type, const StringRef& marker, int32_t slot) {
    if (type == TweenValueType::Vector3OrTransform) {
        if (Marked(marker, TweenPreset::VectorMarker)) return sr::Box((*p.vectorValues)[slot]);
        if (Marked(marker, TweenPreset::TransformMarker)) return (*p.transformValues)[slot];
    } else if (type == TweenValueType::PathPointsOrName) {
        if (Marked(marker, TweenPreset::VectorMarker)) return Gathered(*p.vectorValues, *(*p.vectorLists)[slot]);
        if (Marked(marker, TweenPreset::TransformMarker))
            return Gathered(*p.transformValues, *(*p.transformLists)[slot]);
        if (Marked(marker, TweenPreset::PathNameMarker)) return (*p.textValues)[slot];
    }
    return nullptr;
}

}  // namespace

sr::Ref<TweenPreset::ArgumentValues> TweenPreset::GetValues() {
    if (!argumentValues.get()) LoadValues();
    return argumentValues;
}

void TweenPreset::SetValues(const sr::Ref<ArgumentValues>& values) {
    argumentValues = values;
    StoreValues();
}

void TweenPreset::StoreValues() {
    Columns c;
    for (const auto& entry : *argumentValues) {
        const TweenValueType type = TweenArgumentTable::ValueTypeOf(presetKind, entry.Key);
        if (const PlainColumn* plain = PlainColumnOf(type)) c.Entry(entry.Key, plain->store(c, entry.Value), {});
        else if (type == TweenValueType::Vector3OrTransform) StorePointOrTransform(c, entry.Key, entry.Value);
        else if (type == TweenValueType::PathPointsOrName) StorePointListOrPath(c, entry.Key, entry.Value);
    }
    keys = ToArray(c.keys);
    slots = ToArray(c.slots);
    markers = ToArray(c.markers);
    intValues = ToArray(c.ints);
    floatValues = ToArray(c.floats);
    boolValues = sr::Array<bool>::New(static_cast<int32_t>(c.bools.size()));
    for (size_t i = 0; i < c.bools.size(); ++i) (*boolValues)[static_cast<int32_t>(i)] = c.bools[i] != 0;
    textValues = ToArray(c.texts);
    vectorValues = ToArray(c.vectors);
    colorValues = ToArray(c.colors);
    spaceValues = ToArray(c.spaces);
    easingValues = ToArray(c.easings);
    loopValues = ToArray(c.loops);
    objectValues = ToArray(c.objects);
    transformValues = ToArray(c.transforms);
    clipValues = ToArray(c.clips);
    sourceValues = ToArray(c.sources);
    vectorLists = ToArray(c.vectorLists);
    transformLists = ToArray(c.transformLists);
}

void TweenPreset::LoadValues() {
    argumentValues = ArgumentValues::New();
    if (!keys.get()) return;
    for (int32_t i = 0; i < keys->Length(); ++i) {
        const StringRef key = (*keys)[i];
        const TweenValueType type = TweenArgumentTable::ValueTypeOf(presetKind, key);
        const int32_t slot = (*slots)[i];
        if (const PlainColumn* plain = PlainColumnOf(type)) {
            argumentValues->Add(key, plain->load(*this, slot));
            continue;
        }
        // A choice whose marker names no array adds nothing.
        const StringRef marker = (*markers)[i];
        const bool known = Marked(marker, VectorMarker) || Marked(marker, TransformMarker) ||
                           (type == TweenValueType::PathPointsOrName && Marked(marker, PathNameMarker));
        if (known) argumentValues->Add(key, LoadChoice(*this, type, marker, slot));
    }
}

}  // namespace Game
