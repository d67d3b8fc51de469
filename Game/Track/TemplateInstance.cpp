#include "Game/Track/TemplateInstance.h"

#include <cmath>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Rings/RingGroups.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/RingGroup.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/PackPool.h"
#include "Game/Online/ContentPacks/PackTokenPlanner.h"
#include "Game/Framework/Containers/Shuffle.h"
#include "Game/Framework/FrameBudget.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Track/CoroutineGroup.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TemplateParameters.h"
#include "Game/Track/TemplateTrail.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackTrigger.h"
#include "Game/Track/TrackTriggerList.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

constexpr int32_t kSlotOrder[] = {0, 2, 1, 3, 4};

OrvanEngine::Vector3 UpOf(const TransformPose& pose) { return pose.rotation * OrvanEngine::Vector3::get_up(); }

}  // namespace

TemplateInstance::TemplateInstance(const sr::Ref<GameplayTemplate>& source, const sr::Ref<TemplateGenerator>& generator,
                                   float spacing, float height)
    : Template(source),
      Generator(generator),
      RowSpacing(spacing),
      ItemHeight(height),
      RowDistances(System::Collections::Generic::List<float>::New()) {
    Name = source->Name;
    RowsLeft = source->RowCount();
    EnemyKindPick = GameplayTemplate::RandomSide(generator->Random);
    ExpectedClass = RowClass();
    Scripted = source->HasTag(TemplateTag::Stage) || source->HasTag(TemplateTag::End);
}

int32_t TemplateInstance::RowClass() const {
    if (!Template->HasBarrier || RowIndex >= Template->RowCount()) return 0;
    sr::Ref<TemplateRow> row = Template->Row(RowIndex);
    if (row->Kind != TemplateRow::kOrdinary) return 7;
    if (row->IsFullBarrier()) return 6;
    if (row->IsLaneBarrier(1)) return row->Cell(1)->Marked ? 3 : 2;
    if (row->IsLaneBarrier(3)) return row->Cell(3)->Marked ? 5 : 4;
    return 0;
}

float TemplateInstance::RowLength(float difficulty) {
    if (RowIndex >= Template->RowCount()) return 1.f;
    sr::Ref<TemplateParameters> parameters = Generator->Parameters;
    const int32_t kind = Template->Row(RowIndex)->Kind;
    if (kind == TemplateRow::kSpacer)
        return parameters->SpacerLength(TemplateGenerator::CurrentSpeed(), TemplateParameters::DifficultyAt(difficulty));
    if (kind != TemplateRow::kBarrierSection) return 1.f;
    const int32_t count = parameters->SideRunCount(TemplateParameters::DifficultyAt(difficulty));
    const float spacing = Generator->SideRunSpacing();
    SideRunCount = count;
    return 1.5f * spacing + static_cast<float>(count - 1) * spacing + 0.95f * spacing;
}

void TemplateInstance::PlaceOnPiece(const sr::Ref<TrackPiece>& piece) {
    CoroutineGroup::Run(nullptr, PlaceOnPieceTask(piece, false), false);
}

sr::Coro TemplateInstance::PlaceOnPieceTask(sr::Ref<TrackPiece> piece, bool spread) {
    sr::Ref<Spline> middle = piece->get_MiddleLane();
    if (middle == nullptr) co_return;
    sr::Coro place = PlaceTask(sr::New<SplineTracker>(middle, 0.f, 0.f), piece, spread);
    while (place.MoveNext()) co_yield nullptr;
}

void TemplateInstance::PlaceWithTracker(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece) {
    CoroutineGroup::Run(nullptr, PlaceTask(tracker, piece, false), false);
}

void TemplateInstance::FillRemainingSpline(float difficulty) {
    if (EndTracker == nullptr || EndTracker->get_Spline() == nullptr) return;
    const float remaining = EndTracker->get_Spline()->get_Length() - EndTracker->get_Distance();
    if (remaining <= 0) return;
    const sr::Ref<TemplateInstance> filler = Generator->FillLength(TemplateTag::Ordinary, difficulty, remaining);
    const sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(EndTracker->get_Spline());
    if (filler == nullptr || piece == nullptr) return;
    filler->Exclude = Exclude;
    filler->PlaceWithTracker(EndTracker, piece);
}

sr::Ref<OrvanEngine::GameObject> TemplateInstance::MakeContainer(const sr::Ref<TrackPiece>& piece) {
    std::string name = std::string(TemplateInstanceNames::ObjectPrefix) + Template->Name->ToUtf8();
    if (PlacementCount > 1)
        name += std::string(TemplateInstanceNames::PartSeparator) + std::to_string(PlacementCount) +
                std::string(TemplateInstanceNames::PartClose);
    sr::Ref<OrvanEngine::GameObject> container = OrvanEngine::GameObject::Create(sr::Str(name));
    if (PlacementCount == 1) piece->AddTemplateObject(sr::Ref<System::Object>(this));
    if (Generator != nullptr && Generator->Database != nullptr)
        piece->set_TemplateIndex(std::max(0, Generator->Database->IndexOf(Template)));
    piece->AttachObject(container->get_transform());
    return container;
}

void TemplateInstance::AdvanceSpecialStart(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece) {
    const TrackPieceKind kind = piece->get_Kind();
    const bool crossing = TrackDatabase::IsKind14To16(kind);
    if (!crossing && kind != TrackPieceKind::Kind1 && kind != TrackPieceKind::Kind2) return;
    sr::Ref<TemplateParameters> parameters = Generator->Parameters;
    tracker->Advance(RowSpacing * static_cast<float>(parameters->SpecialPieceAdvanceRows));
    if (crossing) {
        for (int32_t slot = 1; slot <= 3; ++slot) {
            const TransformPose pose = tracker->get_Pose();
            Record(int32_t(TrackObjectKind::PadObject), TemplateRow::LaneIndexOfSlot(slot), Generator->SpawnPad(pose),
                   tracker->get_Distance() + piece->StartDistance);
        }
        tracker->Advance(RowSpacing);
    }
    const float remaining = tracker->get_Spline()->get_Length() - tracker->get_Distance();
    tracker->Advance(parameters->AnchorScale * (remaining - RowSpacing * static_cast<float>(Template->AnchorRows)));
}

sr::Coro TemplateInstance::PlaceTask(sr::Ref<SplineTracker> tracker, sr::Ref<TrackPiece> piece, bool spread) {
    if (spread) co_yield nullptr;
    ++PlacementCount;
    if (TrailGrid == nullptr) TrailGrid = sr::New<TrailPlanner>(sr::New<TemplateTrailLanes>(Generator->LaneSource));
    RowDistances->Clear();
    if (RowIndex < Template->RowCount() && Template->Row(RowIndex)->IsBreak()) {
        PendingAdvance = 0;
    } else {
        tracker->Advance(PendingAdvance);
        if (!tracker->get_Active()) {
            PendingAdvance -= tracker->get_LastStep();
            co_return;
        }
    }
    sr::Ref<OrvanEngine::GameObject> container = MakeContainer(piece);
    AdvanceSpecialStart(tracker, piece);
    bool lastWasBreak = false;
    while (RowIndex < Template->RowCount()) {
        BeginTrailRow(tracker, piece);
        if (RowClass() != ExpectedClass) {
            PendingAdvance = 0;
            ExpectedClass = RowClass();
            RowsLeft = Template->RowCount() - RowIndex;
            co_return;
        }
        PlaceMarkerIfDue(tracker, piece);
        sr::Ref<TemplateRow> row = Template->Row(RowIndex);
        if (auto* holder = dynamic_cast<TemplateInstance*>(Generator->TokenHolder.get()); holder != nullptr) {
            Generator->TokenHolder = nullptr;
            holder->SettleHeldToken(row, piece->StartDistance + tracker->get_Distance());
        }
        RowDistances->Add(tracker->get_Distance());
        const bool bossSpring = PlaceBossSpringIfDue(tracker, piece, container);
        if (!bossSpring && row->Kind == TemplateRow::kOrdinary && !row->IsFullBarrier())
            LayOrdinaryRow(row, tracker, piece, container);
        else if (!bossSpring && row->Kind == TemplateRow::kBarrierSection)
            LaySideRun(tracker, piece, container);
        lastWasBreak = row->IsBreak();
        ++RowIndex;
        if (RowIndex >= Template->RowCount()) break;
        if (lastWasBreak) break;
        tracker->Advance(RowSpacing);
        if (!tracker->get_Active()) break;
        if (spread && FrameBudget::IsExceeded()) co_yield nullptr;
    }
    RowsLeft = Template->RowCount() - RowIndex;
    Generator->LastTracker = tracker;
    Generator->LastPiece = piece;
    if (RowIndex >= Template->RowCount()) {
        sr::Coro trail = LayTrail(spread);
        while (trail.MoveNext()) co_yield nullptr;
        EndTracker = tracker;
        co_return;
    }
    ExpectedClass = RowClass();
    PendingAdvance = lastWasBreak ? 0.f : RowSpacing - tracker->get_LastStep();
}

void TemplateInstance::LayOrdinaryRow(const sr::Ref<TemplateRow>& row, const sr::Ref<SplineTracker>& tracker,
                                      const sr::Ref<TrackPiece>& piece,
                                      const sr::Ref<OrvanEngine::GameObject>& container) {
    LastJoinedObject = nullptr;
    TemplateGenerator::SpringIndex = 0;
    // The row's lane order, shuffled afresh: the sequence is read once at its
    // first step, and the lane it yields first goes last in the order.
    sr::Ref<TemplateGenerator::LaneOrderArray> order = TemplateGenerator::GetLaneOrder();
    for (int32_t i = 0; i < 3; ++i) (*order)[i] = i;
    int32_t place = order->Length();
    for (int32_t lane : *Shuffle<int32_t>::New(order, Generator->Random)) (*order)[--place] = lane;
    for (int32_t slot : kSlotOrder) {
        const bool lane = slot >= 1 && slot <= 3;
        if (lane && piece->IsOpenOnSide(TemplateRow::LaneIndexOfSlot(slot))) continue;
        LayCell(slot, row->Cell(slot), tracker, piece, container);
    }
}

void TemplateInstance::LayCell(int32_t slot, const sr::Ref<TemplateCell>& cell, const sr::Ref<SplineTracker>& tracker,
                               const sr::Ref<TrackPiece>& piece, const sr::Ref<OrvanEngine::GameObject>& container) {
    if (cell == nullptr || !cell->IsValid() || cell->PrimaryIs(int32_t(TrackObjectKind::Barrier))) return;
    const int32_t laneIndex = TemplateRow::LaneIndexOfSlot(slot);
    TransformPose pose = tracker->get_Pose();
    if (slot == 1 || slot == 3) {
        const SplineTrackerState next =
            Generator->LaneSource->GetAdjacentLane(tracker->get_Spline(), pose, slot == 3);
        if (next.spline != nullptr) pose = next.spline->GetPose(next.distance);
    }
    const float distance = piece->StartDistance + tracker->get_Distance();
    const bool trailExcluded = (Exclude & int32_t(TrackObjectKind::TrailLane)) != 0;
    if (cell->PrimaryIs(int32_t(TrackObjectKind::TrailLane))) {
        if (!trailExcluded) MarkTrail(laneIndex, false);
    } else {
        LayElement(cell->Primary, laneIndex, pose, piece, distance, container);
    }
    TransformPose raised = pose;
    raised.position = pose.position + UpOf(pose) * (ItemHeight - 0.35f);
    if (cell->Secondary == nullptr || !cell->Secondary->IsSet()) return;
    if (cell->Secondary->Kind == int32_t(TrackObjectKind::TrailLane)) {
        if (!trailExcluded) MarkTrail(laneIndex, true);
    } else {
        LayElement(cell->Secondary, laneIndex, raised, piece, distance, container);
    }
}

void TemplateInstance::LayElement(const sr::Ref<TemplateElement>& element, int32_t laneIndex,
                                  const TransformPose& pose, const sr::Ref<TrackPiece>& piece, float distance,
                                  const sr::Ref<OrvanEngine::GameObject>& container) {
    const int32_t k = element->Kind;
    if ((k & Exclude) != 0 || k == 0 || k == int32_t(TrackObjectKind::TrailLane) ||
        k == int32_t(TrackObjectKind::Reserved))
        return;
    sr::Ref<OrvanEngine::GameObject> spawned;
    int32_t recordKind = k;
    const bool sideKind = piece->IsSideKind();
    if (k == int32_t(TrackObjectKind::SideEnemy)) {
        spawned = Generator->SpawnSideEnemy(element->Variant, pose, distance, piece->GetLane(1));
        recordKind = int32_t(TrackObjectKind::SideEnemy);
        laneIndex = 1;
    } else if (k == int32_t(TrackObjectKind::Spring)) {
        spawned = Generator->SpawnSpring(pose, laneIndex, piece);
    } else if ((k == int32_t(TrackObjectKind::ChallengeA) || k == int32_t(TrackObjectKind::ChallengeB)) &&
               !DailyChallenges::AreAllComplete() && DailyChallenges::ShouldSpawnToken(distance)) {
        // A daily challenge's token when one is due here.
        spawned = Generator->SpawnChallengeItem(pose);
        if (spawned == nullptr) return;
        DailyChallenges::AddToken(spawned);
        DailyChallenges::OnTokenSpawned(distance);
    } else if ((k == int32_t(TrackObjectKind::ChallengeA) || k == int32_t(TrackObjectKind::ChallengeB)) &&
               PackTokenPlanner::ShouldSpawn(distance)) {
        // Else a content pack's token where the pack's planner allows one
        // (it keeps away from the daily tokens' distances). A spot with an
        // obstacle in its lane is passed over, so the planner's next free
        // spot takes the token; on the last row the next template's first
        // row, laid on the same place, may hold one: the token waits for it.
        if (LaneBlocked(Template->Row(RowIndex), laneIndex, distance)) return;
        if (RowIndex == Template->RowCount() - 1) {
            HeldTokenContainer = container;
            HeldTokenLane = laneIndex;
            HeldTokenDistance = distance;
            HeldTokenPose = pose;
            Generator->TokenHolder = sr::Ref<TrackTemplateInstance>(this);
            return;
        }
        LayPackToken(pose, laneIndex, distance, container);
        return;
    } else if (k == int32_t(TrackObjectKind::ChallengeA) || k == int32_t(TrackObjectKind::ChallengeB) ||
               k == int32_t(TrackObjectKind::Collectible)) {
        // Otherwise a challenge's spot, like a collectible's, may hold the
        // second currency's pickup when its schedule has one due.
        spawned = Generator->SpawnCollectible(pose, distance);
        if (spawned == nullptr) return;
        recordKind = int32_t(TrackObjectKind::Collectible);
    } else if ((k & TemplateKinds::Powerups) != 0) {
        sr::Ref<TemplateParameters> parameters = Generator->Parameters;
        const float progress = PlayerStats::GetStatFloat(Stats::RunDistance);
        if (Generator->PowerupSkipCount < parameters->PowerupGap(progress)) {
            ++Generator->PowerupSkipCount;
            return;
        }
        if (OrvanEngine::Random::get_value() > parameters->PowerupChance(progress)) return;
        Generator->PowerupSkipCount = 0;
        spawned = Generator->SpawnPickup(k, pose);
    } else {
        const bool enemyAllowed = GameplayTemplate::HasEnemy(k) &&
                                  (element->Variant == TemplateElement::kNoVariant || !sideKind);
        bool pattern = false;
        if (GameplayTemplate::HasPattern(k))
            pattern = !enemyAllowed || !(Generator->Random->NextDouble() < 0.5);
        else if (!enemyAllowed)
            return;
        if (!pattern) {
            recordKind = GameplayTemplate::IsSingleEnemy(k) ? k : EnemyKindPick;
            spawned = Generator->SpawnEnemy(recordKind, element->Variant, pose, distance, piece->GetLane(laneIndex),
                                            element->Joined);
        } else if (laneIndex != 1 && element->Joined && LastJoinedObject != nullptr) {
            Record(k & TemplateKinds::JoinablePatterns, laneIndex, LastJoinedObject, distance);
            return;
        } else {
            recordKind = GameplayTemplate::RandomPattern(k, Generator->Random);
            int32_t lanes = laneIndex == 1 && element->Joined && !sideKind &&
                                    (recordKind & ~TemplateKinds::JoinablePatterns) == 0
                                ? 3
                                : 1;
            const bool wide = lanes == 3;
            spawned = Generator->SpawnPattern(recordKind, pose, lanes, piece);
            if (wide && lanes > 1) LastJoinedObject = spawned;
        }
    }
    if (spawned != nullptr) spawned->get_transform()->set_parent(container->get_transform());
    Record(recordKind, laneIndex, spawned, distance);
}

bool TemplateInstance::LaneBlocked(const sr::Ref<TemplateRow>& row, int32_t laneIndex, float distance) const {
    if (row != nullptr && row->HoldsObstacle(laneIndex)) return true;
    const sr::Ref<TrackTriggerList> triggers =
        Generator->LaneSource != nullptr ? Generator->LaneSource->Triggers : nullptr;
    return triggers != nullptr && triggers->CheckRange(TemplateKinds::Obstacles, TrackSide(laneIndex),
                                                       distance - RowSpacing / 2, distance + RowSpacing / 2);
}

void TemplateInstance::LayPackToken(const TransformPose& pose, int32_t laneIndex, float distance,
                                    const sr::Ref<OrvanEngine::GameObject>& container) {
    const sr::Ref<PackPool> packs = BundleManager::GetPackPool();
    const sr::Ref<OrvanEngine::GameObject> spawned = packs != nullptr ? packs->SpawnToken(pose) : nullptr;
    if (spawned == nullptr) return;
    PackTokenPlanner::NoteSpawned(distance, laneIndex);
    if (container != nullptr) spawned->get_transform()->set_parent(container->get_transform());
    Record(int32_t(TrackObjectKind::ChallengeB), laneIndex, spawned, distance);
}

void TemplateInstance::SettleHeldToken(const sr::Ref<TemplateRow>& row, float rowDistance) {
    const sr::Ref<OrvanEngine::GameObject> container = HeldTokenContainer;
    HeldTokenContainer = nullptr;
    if (container == nullptr) return;
    const bool onIt = row != nullptr && std::fabs(rowDistance - HeldTokenDistance) < RowSpacing / 2;
    if (onIt && row->HoldsObstacle(HeldTokenLane)) return;
    if (PackTokenPlanner::ShouldSpawn(HeldTokenDistance))
        LayPackToken(HeldTokenPose, HeldTokenLane, HeldTokenDistance, container);
}

void TemplateInstance::LaySideRun(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece,
                                  const sr::Ref<OrvanEngine::GameObject>& container) {
    const float x = piece->StartDistance + tracker->get_Distance();
    Record(int32_t(TrackObjectKind::ObjectSideRun), 1, nullptr, x);
    const float spacing = Generator->SideRunSpacing();
    tracker->Advance(1.5f * spacing);
    for (int32_t i = 0; i < SideRunCount; ++i) {
        const int32_t variant = i % 2 == 0 ? 1 : 2;
        const float at = piece->StartDistance + tracker->get_Distance();
        sr::Ref<OrvanEngine::GameObject> enemy =
            Generator->SpawnSideEnemy(variant, tracker->get_Pose(), at, piece->GetLane(1), i == SideRunCount - 1);
        if (enemy != nullptr) enemy->get_transform()->set_parent(container->get_transform());
        Record(int32_t(TrackObjectKind::SideEnemy), 1, enemy, at);
        tracker->Advance(i == SideRunCount - 1 ? 0.95f * spacing : spacing);
    }
}

bool TemplateInstance::PlaceBossSpringIfDue(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece,
                                            const sr::Ref<OrvanEngine::GameObject>& container) {
    const float distance = piece->StartDistance + tracker->get_Distance();
    if (distance < Generator->BossSpringDistance) return false;
    Generator->BossSpringDistance = TemplateGenerator::kNoBossSpring;
    TemplateGenerator::SpringIndex = 0;
    for (int32_t slot = 1; slot <= 3; ++slot) {
        const int32_t lane = TemplateRow::LaneIndexOfSlot(slot);
        if (piece->IsOpenOnSide(lane)) continue;
        TransformPose pose = tracker->get_Pose();
        if (slot != 2) {
            const SplineTrackerState next = Generator->LaneSource->GetAdjacentLane(tracker->get_Spline(), pose, slot == 3);
            if (next.spline == nullptr) continue;
            pose = next.spline->GetPose(next.distance);
        }
        const sr::Ref<OrvanEngine::GameObject> spring = Generator->SpawnSpring(pose, lane, piece);
        if (spring != nullptr) spring->get_transform()->set_parent(container->get_transform());
        Record(int32_t(TrackObjectKind::Spring), lane, spring, distance);
    }
    return true;
}

void TemplateInstance::PlaceMarkerIfDue(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece) {
    const float rowDistance = piece->StartDistance + tracker->get_Distance();
    if (rowDistance < static_cast<float>(Generator->NextMarkerDistance)) return;
    const float due = static_cast<float>(Generator->NextMarkerDistance);
    Generator->NextMarkerDistance += Generator->MarkerInterval;
    const bool suppressed = TrackDatabase::IsKind14To16(piece->get_Kind()) ||
                            Template->Name->ToUtf8().starts_with(TemplateInstanceNames::NoMarkerPrefix) ||
                            (Exclude & int32_t(TrackObjectKind::DistanceMarker)) != 0;
    if (suppressed) return;
    sr::Ref<Spline> spline = tracker->get_Spline();
    float along = due - piece->StartDistance;
    if (along < 0) {
        sr::Ref<TrackPiece> previous = Generator->LastPiece;
        sr::Ref<SplineTracker> last = Generator->LastTracker;
        if (previous == nullptr || last == nullptr || last->get_Spline() == nullptr ||
            TrackDatabase::IsKind14To16(previous->get_Kind()) || due < previous->StartDistance ||
            last->get_Spline()->get_Length() <= due - previous->StartDistance)
            return;
        spline = last->get_Spline();
        along = due - previous->StartDistance;
    } else if (along >= spline->get_Length()) {
        return;
    }
    const TransformPose pose = spline->GetPose(along);
    Record(int32_t(TrackObjectKind::DistanceMarker), 1,
           Generator->SpawnDistanceDisplay(pose, static_cast<int32_t>(due)), due);
}

void TemplateInstance::BeginTrailRow(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece) {
    // A side piece's open side is a lane the next row's trail may not enter.
    const int32_t side =
        piece->IsSideKind() ? TrackDatabase::SideOfKind(piece->get_Kind()) : kNoTrailLane;
    // The row keeps its own copy of the tracker: it is handed a view of the
    // tracker itself rather than a copy to copy again.
    TrailGrid->BeginRow(side, TemplateTrailTracker::Viewing(tracker));
}

void TemplateInstance::MarkTrail(int32_t lane, bool raised) {
    if (raised)
        TrailGrid->MarkRaised(lane);
    else
        TrailGrid->MarkGround(lane);
}

void TemplateInstance::Record(int32_t kind, int32_t lane, const sr::Ref<OrvanEngine::GameObject>& object,
                              float distance) {
    if (Generator->LaneSource == nullptr || Generator->LaneSource->Triggers == nullptr) return;
    Generator->LaneSource->Triggers->Add(sr::New<ObjectTrigger>(kind, TrackSide(lane), object), Template->Name,
                                         nullptr, distance);
}

sr::Coro TemplateInstance::LayTrail(bool spread) {
    sr::Ref<RingGroupManager> manager = RingGroupManager::Current;
    if (TrailGrid == nullptr || manager == nullptr) co_return;
    // The hero's jump as the track sees it: its height over the distance it
    // runs at the trail's share of his current speed.
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const sr::Ref<TemplateParameters> parameters = Generator->Parameters;
    const auto arc = handling != nullptr ? handling->CreateJumpCurve() : sr::New<ArcProfile>(0.f, 0.f);
    const float scale = TemplateGenerator::CurrentSpeed() * parameters->TrailSpeedFactor;
    auto* peak = dynamic_cast<ArcProfile*>(arc.get());
    const auto jump = sr::New<TemplateTrailJump>(sr::New<ScaledProfile>(arc, scale),
                                                 peak != nullptr ? peak->get_Height() : 0.f);
    sr::Ref<TrackTriggerList> triggers =
        Generator->LaneSource != nullptr ? Generator->LaneSource->Triggers : nullptr;
    // The trail set is taken at the first point: a template without trail
    // rows takes none.
    sr::Ref<RingGroup> group;
    int32_t laid = 0, lifted = 0;
    float first = 0;
    for (const TrailPoint& point : *TrailGrid->GetPoints(jump, parameters->TrailRowCount, RowSpacing)) {
        if (group == nullptr && (group = manager->FindFreeGroup()) == nullptr) co_return;
        if (laid++ == 0) first = point.trackDistance;
        lifted += point.height > RingGroup::kLiftedRing ? 1 : 0;
        const TransformPose& pose = point.pose;
        const OrvanEngine::Vector3 up = UpOf(pose);
        // The rings carry no path tags yet: tagged, a trail whose path is
        // collected whole completes a ring trail for the missions, which the
        // shipped journeys do not expect.
        const RingHandle ring = group->AddRing(point.parent, 0,
                                               pose.position + up * (manager->get_RingHeight() + point.height),
                                               pose.rotation, pose.position, up, point.trackDistance);
        if (ring.IsValid() && triggers != nullptr)
            triggers->Add(sr::New<RingTrackEntry>(TrackSide(point.lane), ring), Template->Name, nullptr,
                          point.trackDistance);
        if (spread && FrameBudget::IsExceeded()) co_yield nullptr;
    }
    if (group == nullptr) co_return;
    group->Finalize();
    if (OrvanEngine::RunSummary::get_isRecording())
        OrvanEngine::RunSummary::Append(sr::Str(TemplateInstanceNames::TrailsKey),
                                        sr::Str(Template->Name->ToUtf8() + " rings=" + std::to_string(laid) +
                                                " lifted=" + std::to_string(lifted) + " at " +
                                                std::to_string(static_cast<int32_t>(first))));
}

}  // namespace Game
