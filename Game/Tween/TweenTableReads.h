#pragma once
// Reading the values of a tween's argument table by their exact run-time
// types, shared by the files of the tween engine.
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Game/Framework/DictionaryWrapper.h"
#include "Game/Tween/TweenKeys.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game::TweenTable {

using ObjectRef = sr::Ref<System::Object>;

// A reference value of the table as T: null stays null, another class is an
// InvalidCastException.
template<class T>
sr::Ref<T> Cast(const ObjectRef& value) {
    if (!value.get()) return nullptr;
    if (!value->GetClass()->IsSubclassOf(sr::ClassOf<T>()))
        sr::detail::ThrowInvalidCast(value->GetClass(), sr::ClassOf<T>());
    return sr::Ref<T>(static_cast<T*>(value.get()));
}

// Whether a value is a T: a box of exactly T, or an object of T's class or
// one derived from it.
template<class T>
bool Holds(const ObjectRef& value) {
    if (!value.get()) return false;
    if constexpr (std::is_base_of_v<System::Object, T>) return value->GetClass()->IsSubclassOf(sr::ClassOf<T>());
    else return value->GetClass() == sr::ClassOf<T>();
}

// A new table of the keys and values, in order (a key twice: an
// ArgumentException): what the plain entry points pack.
inline sr::Ref<DictionaryWrapper> Pack(std::initializer_list<std::pair<std::string_view, ObjectRef>> entries) {
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New(static_cast<int32_t>(entries.size()));
    for (const auto& [key, value] : entries) table->Add(sr::Str(key), value);
    return table;
}

// A number or flag under a key that is there must be a box of exactly T.
template<class T>
T ValueOr(const DictionaryWrapper& table, std::string_view key, T absent) {
    if (!table.ContainsKey(key)) return absent;
    return sr::Unbox<T>(table.TryGet(key));
}

// Each of "x", "y", "z" there combined with its component of base (by
// default replacing it).
inline float Replace(float, float value) { return value; }
inline OrvanEngine::Vector3 Components(const DictionaryWrapper& table, OrvanEngine::Vector3 base,
                                       float (*combine)(float, float) = Replace) {
    constexpr std::string_view axes[] = {TweenArg::X, TweenArg::Y, TweenArg::Z};
    for (int32_t i = 0; i < 3; ++i)
        if (table.ContainsKey(axes[i])) base[i] = combine(base[i], sr::Unbox<float>(table.TryGet(axes[i])));
    return base;
}

// What a transform given as a vector value stands for.
inline OrvanEngine::Vector3 WorldPosition(OrvanEngine::Transform& t) { return t.get_position(); }
inline OrvanEngine::Vector3 WorldAngles(OrvanEngine::Transform& t) { return t.get_eulerAngles(); }
inline OrvanEngine::Vector3 LocalScale(OrvanEngine::Transform& t) { return t.get_localScale(); }
using TransformValue = OrvanEngine::Vector3 (*)(OrvanEngine::Transform&);

// A vector value: a transform's (through ofTransform), a vector itself,
// anything else (none too) the fallback.
inline OrvanEngine::Vector3 VectorOr(const ObjectRef& value, OrvanEngine::Vector3 fallback,
                                     TransformValue ofTransform) {
    if (Holds<OrvanEngine::Transform>(value)) return ofTransform(*Cast<OrvanEngine::Transform>(value));
    if (Holds<OrvanEngine::Vector3>(value)) return sr::Unbox<OrvanEngine::Vector3>(value);
    return fallback;
}

// A destination: the value under the key when there is one, else start
// with the components given.
inline OrvanEngine::Vector3 Destination(const DictionaryWrapper& table, std::string_view key,
                                        OrvanEngine::Vector3 start, TransformValue ofTransform) {
    if (!table.ContainsKey(key)) return Components(table, start);
    return VectorOr(table.TryGet(key), start, ofTransform);
}

}  // namespace Game::TweenTable
