#pragma once
#include <cstdint>
#include <utility>

#include "Game/Framework/Containers/GenericShell.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/SortedList.h"

namespace Game {

namespace detail {
// The generic definition SortedDictionaryWrapper`2 of the game's image.
const sr::Class* SortedDictionaryWrapperDefinitionClass();
}  // namespace detail

// One key-sorted collection of pairs (the class library's sorted list)
// with a handful of its operations passed through: no state and no checks
// of its own, so what the inner collection reports comes out unchanged (Get
// of an absent key: KeyNotFoundException; Add of a key that is there:
// ArgumentException).
template<class K, class V>
class SortedDictionaryWrapper final : public System::Object {
    SR_CLASS(SortedDictionaryWrapper, System::Object);

public:
    using Inner = System::Collections::Generic::SortedList<K, V>;

    static const sr::Class* sr_BuildShell() {
        return detail::GenericInstanceShell<SortedDictionaryWrapper>(
            "SortedDictionaryWrapper`2", detail::SortedDictionaryWrapperDefinitionClass(),
            {detail::ArgumentOf<K>(), detail::ArgumentOf<V>()});
    }
    static sr::Ref<SortedDictionaryWrapper> New() { return sr::New<SortedDictionaryWrapper>(); }
    // With an initial capacity: the runtime's sorted list grows as it needs,
    // so the capacity only has to be valid (not negative:
    // ArgumentOutOfRangeException, as the sorted list's own constructor).
    static sr::Ref<SortedDictionaryWrapper> New(int32_t capacity) {
        if (capacity < 0)
            throw sr::Error<System::ArgumentOutOfRangeException>("Non-negative number required.");
        return New();
    }
    SortedDictionaryWrapper() : inner(Inner::New()) {}

    bool ContainsKey(const K& key) const { return inner->ContainsKey(key); }
    const V& Get(const K& key) const { return inner->get_Item(key); }
    void Set(const K& key, V value) { inner->Set(key, std::move(value)); }
    void Add(const K& key, V value) { inner->Add(key, std::move(value)); }
    // The values in ascending key order (a live view).
    typename Inner::ValueCollection Values() const { return inner->Values(); }
    bool HasEntries() const { return inner->Count() != 0; }

private:
    SR_PRIVATE_FIELD(sr::Ref<Inner>, inner);
};

}  // namespace Game
