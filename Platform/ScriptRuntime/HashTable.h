#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/Ref.h"

namespace System::Collections::Generic {

// One entry of a dictionary as its walk gives it.
template<class K, class V>
struct KeyValuePair {
    K Key{};
    V Value{};
    const K& get_Key() const noexcept { return Key; }
    const V& get_Value() const noexcept { return Value; }
};

}  // namespace System::Collections::Generic

namespace sr::detail {

// How a key hashes and compares: integers, characters and enumerations by
// value; script references by their Equals and GetHashCode (a string by its
// characters, other objects by identity unless they say otherwise). A null
// reference key throws ArgumentNullException unless NullKeys, when null is
// a key of its own.
template<class K, bool NullKeys = false>
struct KeyTraits {
    static_assert(std::is_integral_v<K> || std::is_enum_v<K> || IsRef<K>::value,
                  "keys are integers, characters, enumerations or script references");

    static uint32_t Hash(const K& key) {
        if constexpr (IsRef<K>::value) {
            if (!key.get()) {
                if constexpr (NullKeys) return 0;
                else ThrowNullArgument("key");
            }
            return static_cast<uint32_t>(AsObject(key.get())->GetHashCode());
        } else {
            uint64_t bits;
            if constexpr (std::is_same_v<K, bool>) bits = key ? 1 : 0;
            else if constexpr (std::is_enum_v<K>)
                bits = static_cast<uint64_t>(static_cast<std::make_unsigned_t<std::underlying_type_t<K>>>(key));
            else bits = static_cast<uint64_t>(static_cast<std::make_unsigned_t<K>>(key));
            return static_cast<uint32_t>(bits ^ (bits >> 32));
        }
    }
    static bool Same(const K& a, const K& b) {
        if constexpr (IsRef<K>::value)
            return a.get() == b.get() || (a.get() && b.get() && AsObject(a.get())->Equals(AsObject(b.get())));
        else return a == b;
    }
};

// Values compare as the script's default equality does: references by
// Equals (two nulls are equal), other values by ==.
template<class V>
bool SameValue(const V& a, const V& b) {
    if constexpr (IsRef<V>::value) {
        if (a.get() == b.get()) return true;
        return a.get() && b.get() && AsObject(a.get())->Equals(AsObject(b.get()));
    } else {
        return a == b;
    }
}

struct NoValue {
    bool operator==(const NoValue&) const = default;
};

// The hash table behind Dictionary and HashSet. Entries live in one
// sequence of slots in the order they were added; a removed entry's slot
// goes on a free list and the next addition takes the slot freed last.
// Walks go through the sequence, so their order depends only on the
// additions and removals, never on addresses. The slots sit in chunks that
// never move, so an entry keeps its address until it is removed or the table
// cleared. Look-ups never allocate.
template<class K, class V, bool NullKeys = false>
class HashTable {
    using Traits = KeyTraits<K, NullKeys>;

public:
    using Pair = System::Collections::Generic::KeyValuePair<K, V>;

    HashTable() = default;
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;
    ~HashTable() { DestroyAll(); }

    int32_t Count() const noexcept { return m_End - m_FreeCount; }
    int32_t Version() const noexcept { return m_Version; }

    // The slot of key, or -1.
    int32_t Find(const K& key) const { return Find(key, Traits::Hash(key)); }
    int32_t Find(const K& key, uint32_t hash) const {
        if (m_Buckets.empty()) return -1;
        for (int32_t i = m_Buckets[Bucket(hash)]; i >= 0;) {
            const Slot& slot = SlotAt(i);
            if (slot.hash == hash && Traits::Same(slot.Get().Key, key)) return i;
            i = slot.next;
        }
        return -1;
    }
    // The slot of key, added with a default value when absent; added tells.
    int32_t Insert(const K& key, bool& added) {
        const uint32_t hash = Traits::Hash(key);
        const int32_t found = Find(key, hash);
        if (found >= 0) {
            added = false;
            return found;
        }
        int32_t index;
        if (m_FreeList >= 0) {
            index = m_FreeList;
        } else {
            if (m_End >= static_cast<int32_t>(m_Buckets.size())) Grow();
            if (m_End == static_cast<int32_t>(m_Chunks.size()) * kChunkSize)
                m_Chunks.push_back(std::make_unique<Slot[]>(kChunkSize));
            index = m_End;
        }
        Slot& slot = SlotAt(index);
        new (slot.storage) Pair{key, V()};
        if (index == m_FreeList) {
            m_FreeList = slot.next;
            --m_FreeCount;
        } else {
            ++m_End;
        }
        slot.hash = hash;
        slot.used = true;
        const size_t bucket = Bucket(hash);
        slot.next = m_Buckets[bucket];
        m_Buckets[bucket] = index;
        ++m_Version;
        added = true;
        return index;
    }
    bool Remove(const K& key) {
        const uint32_t hash = Traits::Hash(key);
        if (m_Buckets.empty()) return false;
        const size_t bucket = Bucket(hash);
        for (int32_t i = m_Buckets[bucket], previous = -1; i >= 0; previous = i, i = SlotAt(i).next) {
            Slot& slot = SlotAt(i);
            if (slot.hash != hash || !Traits::Same(slot.Get().Key, key)) continue;
            if (previous < 0) m_Buckets[bucket] = slot.next;
            else SlotAt(previous).next = slot.next;
            slot.Get().~Pair();
            slot.used = false;
            slot.hash = 0;
            slot.next = m_FreeList;
            m_FreeList = i;
            ++m_FreeCount;
            ++m_Version;
            return true;
        }
        return false;
    }
    void Clear() {
        DestroyAll();
        std::fill(m_Buckets.begin(), m_Buckets.end(), -1);
        m_End = 0;
        m_FreeList = -1;
        m_FreeCount = 0;
        ++m_Version;
    }

    // Walk positions: the used slots in sequence.
    int32_t FirstPosition() const noexcept { return NextPosition(-1); }
    int32_t EndPosition() const noexcept { return m_End; }
    int32_t NextPosition(int32_t position) const noexcept {
        do ++position;
        while (position < m_End && !SlotAt(position).used);
        return position;
    }
    Pair& At(int32_t position) noexcept { return SlotAt(position).Get(); }
    const Pair& At(int32_t position) const noexcept { return SlotAt(position).Get(); }
    bool Used(int32_t position) const noexcept { return SlotAt(position).used; }

    void VisitReferences(RefVisitor& visitor) const {
        for (int32_t i = 0; i < m_End; ++i) {
            const Slot& slot = SlotAt(i);
            if (!slot.used) continue;
            VisitValue(visitor, slot.Get().Key);
            VisitValue(visitor, slot.Get().Value);
        }
    }

private:
    static constexpr int32_t kChunkShift = 6;
    static constexpr int32_t kChunkSize = 1 << kChunkShift;

    // A pair is constructed in a slot only while the slot is used.
    struct Slot {
        alignas(Pair) unsigned char storage[sizeof(Pair)];
        uint32_t hash = 0;
        int32_t next = -1;  // the chain, or the free list for a free slot
        bool used = false;
        Pair& Get() noexcept { return *std::launder(reinterpret_cast<Pair*>(storage)); }
        const Pair& Get() const noexcept { return *std::launder(reinterpret_cast<const Pair*>(storage)); }
    };

    Slot& SlotAt(int32_t i) noexcept { return m_Chunks[size_t(i >> kChunkShift)][i & (kChunkSize - 1)]; }
    const Slot& SlotAt(int32_t i) const noexcept { return m_Chunks[size_t(i >> kChunkShift)][i & (kChunkSize - 1)]; }
    size_t Bucket(uint32_t hash) const noexcept { return static_cast<size_t>((hash * 0x9E3779B9u) >> m_Shift); }
    void Grow() {
        const size_t size = m_Buckets.empty() ? 4 : m_Buckets.size() * 2;
        m_Shift = 32;
        for (size_t s = size; s > 1; s >>= 1) --m_Shift;
        m_Buckets.assign(size, -1);
        for (int32_t i = 0; i < m_End; ++i) {
            Slot& slot = SlotAt(i);
            if (!slot.used) continue;
            const size_t bucket = Bucket(slot.hash);
            slot.next = m_Buckets[bucket];
            m_Buckets[bucket] = i;
        }
    }
    void DestroyAll() noexcept {
        for (int32_t i = 0; i < m_End; ++i) {
            Slot& slot = SlotAt(i);
            if (!slot.used) continue;
            slot.Get().~Pair();
            slot.used = false;
        }
    }

    std::vector<int32_t> m_Buckets;
    std::vector<std::unique_ptr<Slot[]>> m_Chunks;
    int32_t m_End = 0;  // slots ever taken since the last clear, used or free
    int32_t m_FreeList = -1;
    int32_t m_FreeCount = 0;
    int32_t m_Version = 0;
    uint32_t m_Shift = 32;
};

}  // namespace sr::detail
