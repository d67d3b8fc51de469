#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// A table from keys to values, both any objects, keys compared by their
// Equals (texts by their characters, boxed numbers by value). Entries keep
// the order they were added in, and a removal closes its gap, so every walk
// of a table repeats from run to run. The tween engine's argument tables
// are of this type.
class DictionaryWrapper final : public System::Object {
    SR_CLASS(DictionaryWrapper, System::Object);

public:
    using Entry = std::pair<sr::Ref<System::Object>, sr::Ref<System::Object>>;

    static sr::Ref<DictionaryWrapper> New() { return sr::New<DictionaryWrapper>(); }
    // With room for that many entries; a negative capacity is an
    // ArgumentOutOfRangeException.
    static sr::Ref<DictionaryWrapper> New(int32_t capacity);

    // A key already present is an ArgumentException, a null key an
    // ArgumentNullException.
    void Add(const sr::Ref<System::Object>& key, sr::Ref<System::Object> value);
    // Stores or replaces (null key: ArgumentNullException).
    void Set(const sr::Ref<System::Object>& key, sr::Ref<System::Object> value);
    void Set(std::string_view key, sr::Ref<System::Object> value);
    // Nothing when absent.
    void Remove(const sr::Ref<System::Object>& key);
    void Remove(std::string_view key);
    bool ContainsKey(const sr::Ref<System::Object>& key) const { return Find(key) >= 0; }
    bool ContainsKey(std::string_view key) const { return FindText(key) >= 0; }
    // The value under the key, or null when absent.
    sr::Ref<System::Object> TryGet(const sr::Ref<System::Object>& key) const;
    sr::Ref<System::Object> TryGet(std::string_view key) const;
    int32_t get_Count() const { return static_cast<int32_t>(entries.size()); }
    // A new table holding the same key and value objects; later changes to
    // either do not reach the other.
    sr::Ref<DictionaryWrapper> Copy() const;
    // Drops every entry.
    void Clear();
    // The keys, and the values, in the order of the entries.
    using ObjectList = System::Collections::Generic::List<sr::Ref<System::Object>>;
    sr::Ref<ObjectList> get_Keys() const;
    sr::Ref<ObjectList> get_Values() const;

    // The walk over the entries: its next step after a change of the table
    // (an addition, a removal or a replaced value) is an
    // InvalidOperationException.
    class Iterator {
    public:
        Iterator(const DictionaryWrapper* table, size_t index) : table(table), index(index), version(table->version) {}
        const Entry& operator*() const;
        Iterator& operator++();
        bool operator!=(const Iterator& other) const;

    private:
        const DictionaryWrapper* table;
        size_t index;
        uint32_t version;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, entries.size()); }

    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    int32_t Find(const sr::Ref<System::Object>& key) const;
    int32_t FindText(std::string_view key) const;
    void Store(int32_t at, const sr::Ref<System::Object>& key, sr::Ref<System::Object> value);

    std::vector<Entry> entries;
    uint32_t version = 0;
};

}  // namespace Game
