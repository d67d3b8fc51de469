#include "Game/Track/TrackGenerator.h"
#include "Game/Framework/ObjectNames.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackPieceDecoration.h"
#include "Game/Track/TrackServices.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/OrvanException.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

void TrackGenerator::Start() {
    TrackComponentBase::Start();
    SectionStarts = PieceQueue::New();
    Processor = sr::New<TrackWorkQueue>();
    Database = GetComponent<TrackDatabase>();
    Parameters = GetComponent<TrackGenerationParameters>();
    ThemePool = nullptr;
    auto pools = GetComponents<PoolKit::BundlePool>();
    ThemePools = ThemePoolArray::New(pools->Length());
    for (int32_t i = 0; i < pools->Length(); ++i) (*ThemePools)[i] = (*pools)[i];
    EventBus::Listen<Events::TutorialCompleted>(sr::Ref<System::Object>(this));
    PieceSourceLayer = OrvanEngine::LayerMask::NameToLayer(sr::Str(TrackGeneratorNames::PieceSourceLayer));
    PieceLayer = OrvanEngine::LayerMask::NameToLayer(sr::Str(TrackGeneratorNames::PieceLayer));
    TrackCamera = TrackCameraRig::GetCamera();
    CullingTrackMask = LayerBit(TrackGeneratorNames::LayerB) | LayerBit(TrackGeneratorNames::LayerC);
    CameraTrackMask = CullingTrackMask;
    for (std::string_view layer : {TrackGeneratorNames::PieceLayer, TrackGeneratorNames::LayerD,
                                   TrackGeneratorNames::LayerG, TrackGeneratorNames::LayerE, TrackGeneratorNames::LayerF})
        CameraTrackMask |= LayerBit(layer);
}

int32_t TrackGenerator::LayerBit(std::string_view layerName) {
    const int32_t layer = OrvanEngine::LayerMask::NameToLayer(sr::Str(layerName));
    return static_cast<int32_t>(1u << (static_cast<uint32_t>(layer) & 31u));
}

void TrackGenerator::SetTrackHidden(bool hidden) {
    sr::Ref<GameObject> tagged = GameObject::FindWithTag(sr::Str(TrackGeneratorNames::CullingTargetTag));
    CullingTarget = tagged != nullptr ? tagged->GetComponent<OrvanEngine::Camera>() : nullptr;
    auto apply = [hidden](const sr::Ref<OrvanEngine::Camera>& camera, int32_t mask) {
        if (camera == nullptr) return;
        camera->set_cullingMask(hidden ? camera->get_cullingMask() & ~mask : camera->get_cullingMask() | mask);
    };
    apply(TrackCamera, CameraTrackMask);
    apply(CullingTarget, CullingTrackMask);
}

void TrackGenerator::RefreshDistanceMark(float distance) {
    Distance = distance;
    DistanceMark = Templates != nullptr ? float(Templates->NextMarkerDistance) : GeneratedLength;
    BelowMark = Distance < DistanceMark;
}

float TrackGenerator::MiddleLength(const sr::Ref<TrackPiece>& piece) {
    sr::Ref<Spline> middle = piece->get_MiddleLane();
    if (middle == nullptr) throw sr::Error<OrvanEngine::OrvanException>("A track piece has no middle lane");
    return middle->get_Length();
}

// Lane queries.

sr::Ref<Spline> TrackGenerator::GetStartSpline() {
    if (ActivePieces == nullptr || ActivePieces->get_Count() == 0) return nullptr;
    return (*ActivePieces)[0]->get_MiddleLane();
}

SplineTrackerState TrackGenerator::GetAdjacentLane(const sr::Ref<Spline>& spline, const TransformPose& pose,
                                                   bool towardHigher) {
    SplineTrackerState state;
    sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(spline);
    if (piece == nullptr) return state;
    const int32_t lane = piece->LaneIndexOf(spline) + (towardHigher ? 1 : -1);
    if (lane < 0 || lane > 2) return state;
    sr::Ref<Spline> beside = piece->GetLane(lane);
    if (beside == nullptr) return state;
    state.Reset(beside, 0, beside->FindNearest(pose.position).Distance);
    return state;
}

sr::Ref<Spline> TrackGenerator::GetNextSpline(const sr::Ref<SplineTracker>& tracker) {
    if (tracker->get_Reversed()) return TrackComponentBase::GetNextSpline(tracker);
    sr::Ref<Spline> spline = tracker->get_Spline();
    sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(spline);
    if (piece == nullptr || piece->Next == nullptr) return nullptr;
    sr::Ref<Spline> next = piece->Next->GetLane(piece->LaneIndexOf(spline));
    if (next == nullptr || next->NeedsRebuild()) return nullptr;
    return next;
}

int32_t TrackGenerator::GetLaneIndex(const sr::Ref<Spline>& spline) {
    sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(spline);
    return piece == nullptr ? 1 : piece->LaneIndexOf(spline);
}

sr::Ref<TrackComponentBase::SplineList> TrackGenerator::GetSplines(const sr::Ref<OrvanEngine::Component>& component) {
    auto splines = SplineList::New();
    if (component == nullptr) return ChildSplines();
    sr::Ref<Transform> parent = component->get_transform()->get_parent();
    if (parent == nullptr) return splines;
    for (const sr::Ref<Spline>& spline : *parent->get_gameObject()->GetComponentsInChildren<Spline>())
        splines->Add(spline);
    return splines;
}

// The chain.

void TrackGenerator::CreatePiecesRoot() {
    sr::Ref<Transform> old = get_transform()->Find(sr::Str(ObjectNames::TrackPiecesRootObject));
    if (old != nullptr) {
        old->set_parent(nullptr);
        OrvanEngine::Object::Destroy(old->get_gameObject());
    }
    sr::Ref<GameObject> root = GameObject::Create(sr::Str(ObjectNames::TrackPiecesRootObject));
    PiecesRoot = root->get_transform();
    PiecesRoot->set_parent(get_transform());
    PiecesRoot->set_position(get_transform()->get_position());
    PiecesRoot->set_rotation(get_transform()->get_rotation());
}

void TrackGenerator::ResetChain() {
    PendingPieces = PieceQueue::New();
    ActivePieces = PieceList::New();
    if (SectionStarts == nullptr) SectionStarts = PieceQueue::New();
    SectionStarts->Clear();
    LastPiece = nullptr;
    LengthAhead = 0;
    previousSide = kNoSide;
    CreatePiecesRoot();
}

void TrackGenerator::FixLayers(const sr::Ref<GameObject>& root) {
    if (PieceSourceLayer < 0 || PieceLayer < 0) return;
    for (const sr::Ref<Transform>& t : *root->GetComponentsInChildren<Transform>(true)) {
        const sr::Ref<GameObject> object = t->get_gameObject();
        if (object->get_layer() == PieceSourceLayer) object->set_layer(PieceLayer);
    }
}

sr::Ref<TrackPiece> TrackGenerator::SpawnPiece(const sr::Ref<LoadedTrackPiece>& loaded, bool placementFlag,
                                               float scaleFactor) {
    if (loaded == nullptr) throw sr::Error<OrvanEngine::OrvanException>("No loaded piece to spawn");
    sr::Ref<GameObject> instance = Database->Spawn(loaded->GetPrefab());
    if (instance == nullptr) throw sr::Error<OrvanEngine::OrvanException>("The track piece pool gave no instance");
    FixLayers(instance);
    sr::Ref<System::String> prefabName = loaded->GetPrefab()->get_name();
    instance->set_name(sr::Str(std::to_string(PieceCounter) + std::string(TrackGeneratorNames::PieceNameSeparator) +
                               (prefabName ? prefabName->ToUtf8() : std::string())));
    ++PieceCounter;
    instance->get_transform()->set_parent(PiecesRoot);
    sr::Ref<TrackPiece> piece = instance->GetComponent<TrackPiece>();
    if (piece == nullptr) throw sr::Error<OrvanEngine::OrvanException>("A spawned track piece has no TrackPiece");
    piece->Variant = loaded;
    piece->PlacementFlag = placementFlag;
    if (scaleFactor != 1.f) instance->get_transform()->set_localScale(Vector3(1, scaleFactor, 1));
    if (LastPiece != nullptr) {
        if (piece->StartAnchors->get_Count() == 0 || LastPiece->EndAnchors->get_Count() == 0)
            throw sr::Error<OrvanEngine::OrvanException>("A track piece to join has no anchors");
        (*piece->StartAnchors)[0].AlignToAnchor((*LastPiece->EndAnchors)[0].Transform);
    } else {
        instance->get_transform()->set_position(PiecesRoot->get_position());
        instance->get_transform()->set_rotation(PiecesRoot->get_rotation());
    }
    SetPieceCollider(piece, ActivePieces->get_Count() > 1);
    piece->StartDistance = GeneratedLength;
    piece->PreRunLength = PreRunLength;
    piece->ZoneIndex = Database->GetLoadedTheme();
    for (int32_t lane = 0; lane < 3; ++lane)
        if (sr::Ref<Spline> spline = piece->GetLane(lane); spline != nullptr) spline->Bake();
    if (LastPiece != nullptr) {
        LastPiece->Next = piece;
        piece->Previous = LastPiece;
    }
    ActivePieces->Add(piece);
    LastPiece = piece;
    return piece;
}

bool TrackGenerator::SplinesPending(const sr::Ref<TrackPiece>& piece) {
    // One list for every look, empty between them, rather than a new array
    // each time.
    static thread_local sr::Ref<SplineList> found;
    if (!found) found = SplineList::New();
    piece->get_gameObject()->GetComponentsInChildren<Spline>(false, found);
    bool pending = false;
    for (int32_t i = 0; i < found->get_Count() && !pending; ++i) pending = (*found)[i]->NeedsRebuild();
    found->Clear();
    return pending;
}

sr::Coro TrackGenerator::WaitForSplines(sr::Ref<TrackPiece> piece) {
    auto splines = piece->get_gameObject()->GetComponentsInChildren<Spline>();
    for (;;) {
        bool pending = false;
        for (const sr::Ref<Spline>& spline : *splines) pending = pending || spline->NeedsRebuild();
        if (!pending) co_return;
        co_yield nullptr;
    }
}

void TrackGenerator::CommitPiece(const sr::Ref<TrackPiece>& piece) {
    const float length = MiddleLength(piece);
    LengthAhead += length;
    GeneratedLength += length;
    if (piece->Variant->IsPlain() && !TrackTutorial::get_IsInPlay()) PreRunLength += length;
    PendingPieces->Enqueue(piece);
    piece->SetVisible(!SectionActivationFeature);
    if (!SectionStartQueued) {
        SectionStarts->Enqueue(piece);
        SectionStartQueued = true;
    }
}

void TrackGenerator::FinishPiece(const sr::Ref<TrackPiece>& piece) {
    const TrackPieceKind kind = piece->get_Kind();
    const int32_t side = TrackDatabase::IsKind3To8(kind) ? TrackDatabase::SideOfKind(kind) : kNoSide;
    if (side != kNoSide && side != previousSide)
        Triggers->Add(sr::New<TrackTrigger>(TrackTrigger::kOpenSide, static_cast<TrackSide>(side)), sr::Str(""),
                      nullptr, piece->StartDistance);
    if (sr::Ref<TrackPieceDecoration> decoration = piece->GetComponent<TrackPieceDecoration>();
        decoration != nullptr && ThemePool != nullptr)
        decoration->SpawnDecoration(ThemePool, Random);
    FixLayers(piece->get_gameObject());
    previousSide = side;
}

sr::Coro TrackGenerator::FinishPieces(bool async) {
    for (;;) {
        while (PendingPieces->get_Count() == 0) {
            if (!async) co_return;
            co_yield nullptr;
        }
        FinishPiece(PendingPieces->Dequeue());
        if (async && FrameBudget::IsExceeded()) co_yield nullptr;
    }
}

int32_t TrackGenerator::IndexOfActive(const sr::Ref<TrackPiece>& piece) {
    for (int32_t i = 0; i < ActivePieces->get_Count(); ++i)
        if ((*ActivePieces)[i]->get_gameObject().get() == piece->get_gameObject().get()) return i;
    return -1;
}

void TrackGenerator::SetPieceCollider(const sr::Ref<TrackPiece>& piece, bool disabled) {
    if (piece->get_Kind() == TrackPieceKind::Kind12) return;
    if (sr::Ref<OrvanEngine::Collider> collider = piece->GetComponent<OrvanEngine::Collider>(); collider != nullptr)
        collider->set_enabled(CollidersFeature && !disabled);
}

void TrackGenerator::FollowStep(bool recycle) {
    sr::Ref<SplineTracker> tracker = RunnerTracking::GetTracker();
    if (tracker == nullptr || tracker->get_Spline() == nullptr || !tracker->get_Active()) return;
    sr::Ref<TrackPiece> on = TrackPiece::PieceOf(tracker->get_Spline());
    if (on == nullptr) return;
    if (RunnerPieceObject == nullptr) {
        RunnerPieceObject = on->get_gameObject();
        return;
    }
    if (on->get_gameObject().get() == RunnerPieceObject.get()) return;
    RunnerPieceObject = on->get_gameObject();
    sr::Ref<TrackPiece> current = RunnerPieceObject->GetComponent<TrackPiece>();
    if (SectionStarts->get_Count() > 0 && current->Next != nullptr && SectionStarts->Peek().get() == current->Next.get())
        ActivateNextSection();
    if (recycle) RecyclePassedPiece(current);
    SetPieceCollider(current, false);
    const int32_t i = IndexOfActive(current);
    if (i > 0) SetPieceCollider((*ActivePieces)[i - 1], true);
    if (i >= 0 && i < ActivePieces->get_Count() - 1) SetPieceCollider((*ActivePieces)[i + 1], false);
}

sr::Coro TrackGenerator::FollowRunner(bool recycle) {
    for (;;) {
        FollowStep(recycle);
        co_yield nullptr;
    }
}

void TrackGenerator::ActivateNextSection() {
    if (!SectionActivationFeature || SectionStarts->get_Count() == 0) return;
    sr::Ref<TrackPiece> piece = SectionStarts->Dequeue();
    sr::Ref<TrackPiece> stop = SectionStarts->get_Count() > 0 ? SectionStarts->Peek() : nullptr;
    for (; piece != nullptr && piece.get() != stop.get(); piece = piece->Next) piece->SetVisible(true);
}

void TrackGenerator::RecyclePassedPiece(const sr::Ref<TrackPiece>& current) {
    if (ActivePieces->get_Count() == 0) return;
    sr::Ref<TrackPiece> oldest = (*ActivePieces)[0];
    if (oldest.get() == current.get() || oldest.get() == current->Previous.get()) return;
    ActivePieces->RemoveAt(0);
    float cut = oldest->StartDistance - MiddleLength(oldest);
    if (oldest->Previous != nullptr && oldest->Previous->get_MiddleLane() != nullptr) cut -= MiddleLength(oldest->Previous);
    Triggers->RemoveBefore(cut);
    LengthAhead -= MiddleLength(oldest);
    Database->Despawn(oldest->get_gameObject());
}

}  // namespace Game
