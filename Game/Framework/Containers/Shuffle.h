#pragma once
#include <atomic>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "Game/Framework/Containers/GenericShell.h"
#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/IDisposable.h"
#include "Platform/ScriptRuntime/IEnumerator.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

namespace detail {
// The generic definition Shuffle`1 of the game's image.
const sr::Class* ShuffleDefinitionClass();
}  // namespace detail

// A finite sequence produced lazily in a random order: each element once,
// one draw of the caller's random source per element but the last, so a
// seeded source gives a reproducible order. The sequence object is its own
// first enumerator; asking it for another enumerator gives a fresh one over
// the same source and random source. The source is read once, at an
// enumerator's first step: later changes to it are not seen.
//
//   for (int32_t index : *Shuffle<int32_t>::New(indices, random)) ...
template<class T>
class Shuffle final : public System::Object, public System::Collections::IEnumerator, public System::IDisposable {
    SR_CLASS(Shuffle, System::Object);
    SR_IMPLEMENTS(System::Collections::IEnumerator);
    SR_IMPLEMENTS(System::IDisposable);

    using CopyItems = void (*)(System::Object* source, std::vector<T>& items);

public:
    static const sr::Class* sr_BuildShell() {
        return detail::GenericInstanceShell<Shuffle>("Shuffle`1", detail::ShuffleDefinitionClass(),
                                                     {detail::ArgumentOf<T>()});
    }

    // The sequence over source (a list, an array or a set of T, as a
    // reference) drawn with random. Nothing is read yet; a null source fails
    // (ArgumentNullException) at the first step, a null random source at the
    // first draw.
    template<class Source>
    static sr::Ref<Shuffle> New(const sr::Ref<Source>& source, sr::Ref<System::Random> random) {
        return sr::New<Shuffle>(sr::Ref<System::Object>(source), &CopyFrom<Source>, std::move(random), kCreated);
    }

    Shuffle(sr::Ref<System::Object> sequence, CopyItems copy, sr::Ref<System::Random> draws, int32_t startState)
        : source(std::move(sequence)), random(std::move(draws)), copyItems(copy), state(startState) {}

    // The object itself while nobody has asked for an enumerator yet (taken
    // by an atomic exchange, so two parties asking at once get two), else a
    // fresh enumerator.
    sr::Ref<Shuffle> GetEnumerator() {
        int32_t expected = kCreated;
        if (state.compare_exchange_strong(expected, kStart)) return sr::Ref<Shuffle>(this);
        return sr::New<Shuffle>(source, copyItems, random, kStart);
    }

    // The next element: false once every element was produced.
    bool MoveNext() override {
        int32_t remaining = 0;
        switch (state.load(std::memory_order_relaxed)) {
        case kStart:
            items.clear();
            copyItems(source.get(), items);
            remaining = static_cast<int32_t>(items.size());
            break;
        case kProducing:
            // The last unproduced element fills the hole the produced one left.
            items[size_t(picked)] = items[size_t(last)];
            remaining = last;
            break;
        default:
            state = kFinished;
            return false;
        }
        last = remaining - 1;
        if (remaining >= 2) {
            picked = random->Next(remaining);
            current = items[size_t(picked)];
            state = kProducing;
            return true;
        }
        if (remaining == 1) {
            current = items[0];
            state = kProducedLast;
            return true;
        }
        state = kFinished;
        return false;
    }
    // The element produced last.
    const T& Current() const noexcept { return current; }
    sr::Ref<System::Object> get_Current() override { return sr::Box(current); }
    void Dispose() override { state = kFinished; }
    [[noreturn]] void Reset() override { throw sr::Error<System::NotSupportedException>(); }
    SR_METHOD(MoveNext);
    SR_METHOD(get_Current);
    SR_METHOD(Reset);
    SR_METHOD(Dispose);

    // The script's foreach: one enumerator (GetEnumerator) walked to its end.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(sr::Ref<Shuffle> enumerator) : m_Enumerator(std::move(enumerator)) { ++*this; }
        const T& operator*() const { return m_Enumerator->Current(); }
        Iterator& operator++() {
            if (!m_Enumerator->MoveNext()) m_Enumerator = nullptr;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const noexcept { return m_Enumerator.get() == nullptr; }

    private:
        sr::Ref<Shuffle> m_Enumerator;
    };
    Iterator begin() { return Iterator(GetEnumerator()); }
    std::default_sentinel_t end() const noexcept { return {}; }

    void VisitReferences(sr::RefVisitor& visitor) const override {
        System::Object::VisitReferences(visitor);
        if constexpr (sr::IsRef<T>::value) {
            for (const T& item : items) sr::VisitValue(visitor, item);
            sr::VisitValue(visitor, current);
        }
    }

private:
    // The states: created and not yet enumerated, before the first step,
    // more to come, the final element produced, finished or disposed.
    static constexpr int32_t kCreated = -2, kStart = 0, kProducing = 1, kProducedLast = 2, kFinished = -1;

    template<class Source>
    static void CopyFrom(System::Object* source, std::vector<T>& items) {
        sr::ForEachIn(sr::Ref<Source>(static_cast<Source*>(source)), "source",
                      [&items](const T& item) { items.push_back(item); });
    }

    SR_PRIVATE_FIELD(sr::Ref<System::Object>, source);
    SR_PRIVATE_FIELD(sr::Ref<System::Random>, random);
    SR_PRIVATE_FIELD(int32_t, last) = 0;    // index of the last element not yet produced
    SR_PRIVATE_FIELD(int32_t, picked) = 0;  // index of the element produced last
    CopyItems copyItems;
    std::atomic<int32_t> state;
    std::vector<T> items;
    T current{};
};

}  // namespace Game
