#include "Game/Track/TrackWorkQueue.h"

#include "Game/Track/TrackServices.h"

namespace Game {

TrackWorkQueue::TrackWorkQueue() : Pieces(PieceQueue::New()), Transforms(TransformQueue::New()) {
    Instance = sr::Ref<TrackWorkQueue>(this);
}

void TrackWorkQueue::Clear() {
    Pieces->Clear();
    Transforms->Clear();
}

void TrackWorkQueue::Step() {
    if (Current != nullptr) {
        while (Transforms->get_Count() > 0 && Transforms->Peek() == nullptr) Transforms->Dequeue();
        if (Transforms->get_Count() > 0) Current->ApplyVisibility(Transforms->Dequeue());
        if (Transforms->get_Count() == 0) Current = nullptr;
    } else if (Pieces->get_Count() > 0) {
        Begin(Pieces->Dequeue());
    }
}

void TrackWorkQueue::Begin(const sr::Ref<TrackPiece>& piece) {
    Current = piece;
    Current->CollectTransforms(*Transforms);
}

void TrackWorkQueue::ProcessAll() {
    static uint32_t drains = 0;
    const uint32_t drain = ++drains;
    // The piece this call started, while it is current: one started before
    // (a spread drain left it half done) is not marked whole.
    TrackPiece* started = nullptr;
    while (HasWork()) {
        if (Current == nullptr && Pieces->get_Count() > 0) {
            sr::Ref<TrackPiece> next = Pieces->Dequeue();
            if (next != nullptr && next->appliedDrain == drain) continue;
            // Nothing runs between the steps of a drain at once: a piece
            // with nothing attached is applied by one search.
            if (next != nullptr && next->ApplyVisibilityAtOnce()) {
                next->appliedDrain = drain;
                continue;
            }
            Begin(next);
            started = Current.get();
            continue;
        }
        Step();
        if (Current == nullptr && started != nullptr) {
            started->appliedDrain = drain;
            started = nullptr;
        }
    }
}

sr::Ref<OrvanEngine::Coroutine> TrackWorkQueue::StartProcessing(const sr::Ref<OrvanEngine::ScriptBehaviour>& host) {
    return host->StartCoroutine(ProcessTask());
}

sr::Coro TrackWorkQueue::ProcessTask() {
    co_yield nullptr;
    for (;;) {
        while (!FrameBudget::IsExceeded() && HasWork()) Step();
        co_yield nullptr;
    }
}

}  // namespace Game
