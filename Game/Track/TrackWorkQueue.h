#pragma once
// Spreads the showing and hiding of laid track pieces over frames: a piece
// whose visibility changes queues itself, and each step handles one
// transform of one piece (or starts the next piece).
#include "Game/Track/TrackPiece.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class TrackWorkQueue : public System::Object {
    SR_CLASS(TrackWorkQueue, System::Object);

public:
    using PieceQueue = System::Collections::Generic::Queue<sr::Ref<TrackPiece>>;
    using TransformQueue = TrackPiece::TransformQueue;

    // The new queue becomes Instance.
    TrackWorkQueue();

    SR_FIELD(sr::Ref<PieceQueue>, Pieces);
    SR_FIELD(sr::Ref<TrackPiece>, Current);
    SR_FIELD(sr::Ref<TransformQueue>, Transforms);
    SR_STATIC_FIELD(sr::Ref<TrackWorkQueue>, Instance);

    static void Enqueue(const sr::Ref<TrackPiece>& piece) { Instance->Pieces->Enqueue(piece); }
    static void ClearInstance() { Instance = nullptr; }
    void Clear();
    bool HasWork() const { return Current != nullptr || Pieces->get_Count() > 0; }
    void Step();
    // Steps until the queue is empty. A piece queued again (a pass shows or
    // hides a piece as it commits it and again once its template is laid)
    // whose visibility this same call applied whole already is taken off
    // without a second walk: nothing but the queue's own steps ran since,
    // so the walk would set every renderer and attached object to what it
    // holds. A piece with nothing attached is applied whole at once.
    void ProcessAll();
    sr::Ref<OrvanEngine::Coroutine> StartProcessing(const sr::Ref<OrvanEngine::ScriptBehaviour>& host);

private:
    // Makes the piece current and lists its transforms to apply.
    void Begin(const sr::Ref<TrackPiece>& piece);
    sr::Coro ProcessTask();
};

}  // namespace Game
