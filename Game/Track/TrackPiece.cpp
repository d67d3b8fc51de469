#include "Game/Track/TrackPiece.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Rings/RingGroupManager.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackServices.h"
#include "Game/Track/TrackWorkQueue.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Regex.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/Renderer.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::Matrix4x4;
using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
namespace PieceNames = TrackPieceNames;

namespace {

[[noreturn]] void RaiseAuthoringError(const std::string& text) {
    throw sr::Error<OrvanEngine::OrvanException>(text);
}

// The prefixes a piece's children are told apart by, made once rather
// than at each of a child's tests.
struct ChildPrefixes {
    sr::Ref<System::String> cameraMarker = sr::Str(PieceNames::CameraMarkerPrefix);
    sr::Ref<System::String> cameraMarkerFirst = sr::Str(PieceNames::CameraMarkerFirstPrefix);
    sr::Ref<System::String> cameraMarkerSecond = sr::Str(PieceNames::CameraMarkerSecondPrefix);
    sr::Ref<System::String> startAnchor = sr::Str(PieceNames::StartAnchorPrefix);
    sr::Ref<System::String> endAnchor = sr::Str(PieceNames::EndAnchorPrefix);
};

const ChildPrefixes& Prefixes() {
    static thread_local ChildPrefixes prefixes;
    return prefixes;
}

bool StartsWith(const sr::Ref<System::String>& name, const sr::Ref<System::String>& prefix) {
    return name->StartsWith(prefix);
}

// What a child's name makes it to its piece. The tests are the culture's
// prefix tests, a few thousand instructions each; a pool's instances of a
// prefab repeat the same few names, so a name's answer is kept for the
// culture it was found under.
enum class ChildRole : uint8_t { kOther, kStartAnchor, kEndAnchor, kMarkerFirst, kMarkerSecond, kMarkerNeither };

ChildRole FindRole(const sr::Ref<System::String>& name, const ChildPrefixes& prefixes) {
    if (StartsWith(name, prefixes.cameraMarker)) {
        if (StartsWith(name, prefixes.cameraMarkerFirst)) return ChildRole::kMarkerFirst;
        if (StartsWith(name, prefixes.cameraMarkerSecond)) return ChildRole::kMarkerSecond;
        return ChildRole::kMarkerNeither;
    }
    if (StartsWith(name, prefixes.startAnchor)) return ChildRole::kStartAnchor;
    if (StartsWith(name, prefixes.endAnchor)) return ChildRole::kEndAnchor;
    return ChildRole::kOther;
}

ChildRole RoleOf(const sr::Ref<System::String>& name, const ChildPrefixes& prefixes) {
    static constexpr size_t kKeptNames = 1024;
    static thread_local std::unordered_map<std::u16string, ChildRole> kept;
    static thread_local sr::Ref<System::Globalization::CultureInfo> keptCulture;
    // A culture object lives as long as its table entry, and this one is
    // held: another culture is another address.
    if (const sr::Ref<System::Globalization::CultureInfo> culture = System::Globalization::CultureInfo::get_CurrentCulture();
        culture.get() != keptCulture.get()) {
        kept.clear();
        keptCulture = culture;
    }
    std::u16string key(name->View());
    if (const auto found = kept.find(key); found != kept.end()) return found->second;
    const ChildRole role = FindRole(name, prefixes);
    if (kept.size() < kKeptNames) kept.emplace(std::move(key), role);
    return role;
}

// The lane count of a name the anchor pattern plainly matches: one of the
// two anchor prefixes, an underscore and nothing after but up to nine ASCII
// digits (no overflow). -1 for any other name, which the pattern decides.
int32_t PlainLaneCount(std::u16string_view name) {
    for (std::string_view prefix : {PieceNames::StartAnchorPrefix, PieceNames::EndAnchorPrefix}) {
        if (name.size() < prefix.size() + 2 || name.size() > prefix.size() + 10) continue;
        bool same = true;
        for (size_t i = 0; i < prefix.size() && same; ++i) same = name[i] == char16_t(prefix[i]);
        if (!same || name[prefix.size()] != u'_') continue;
        int32_t count = 0;
        for (size_t i = prefix.size() + 1; i < name.size(); ++i) {
            if (name[i] < u'0' || name[i] > u'9') return -1;
            count = count * 10 + int32_t(name[i] - u'0');
        }
        return count;
    }
    return -1;
}

// The key of a camera marker's name: its third underscore-separated field.
int32_t MarkerKey(const sr::Ref<System::String>& name) {
    auto fields = name->Split(u'_');
    return System::Int32::Parse((*fields)[2].get());
}

struct MarkerEntry {
    int32_t key;
    sr::Ref<Transform> first;
    sr::Ref<Transform> second;
};

MarkerEntry& EntryOf(std::vector<MarkerEntry>& entries, int32_t key) {
    for (MarkerEntry& entry : entries)
        if (entry.key == key) return entry;
    entries.push_back(MarkerEntry{key, nullptr, nullptr});
    return entries.back();
}

}  // namespace

void TrackAnchor::AlignToAnchor(const sr::Ref<OrvanEngine::Transform>& target) const {
    sr::Ref<OrvanEngine::Transform> holder = Transform->get_parent();
    sr::Ref<OrvanEngine::Transform> container = holder->get_parent();
    holder->set_parent(nullptr);
    sr::Ref<OrvanEngine::Transform> root = Transform->get_root();
    Matrix4x4 m = Transform->get_worldToLocalMatrix() * root->get_localToWorldMatrix();
    Matrix4x4 u = Matrix4x4::TRS(target->get_position(), target->get_rotation(), Vector3::get_one());
    Matrix4x4 t = u * m;
    root->set_position(t.MultiplyPoint(Vector3::get_zero()));
    root->set_rotation(RotationOfMatrix(t));
    holder->set_parent(container);
}

int32_t CameraMarkerPair::get_Key() const { return MarkerKey(Name); }

TransformPose CameraMarkerPair::CameraPose() const {
    return MakePose(First->get_position(), Quaternion::LookRotation(-First->get_forward(), First->get_up()));
}

LanePointSet::LanePointSet(const sr::Ref<AnchorList>& anchors, float spacing) : LanePointSet() {
    for (const TrackAnchor& anchor : *anchors) {
        int32_t n = anchor.LaneIndices->Length();
        for (int32_t k = 0; k < n; ++k) {
            int32_t lane = (*anchor.LaneIndices)[k];
            Vector3 point = anchor.Transform->get_position();
            if (n == 2 || n == 3) {
                int32_t x = lane - (*anchor.LaneIndices)[n == 2 ? 0 : 1];
                point = point + anchor.Transform->get_right() * (float(x) * -spacing);
            } else if (n != 1) {
                RaiseAuthoringError(std::string(PieceNames::LaneCountError));
            }
            Points->Add(AnchoredPose(anchor.Transform, MakePose(point, Quaternion::get_identity())));
        }
    }
}

void TrackPiece::HookLanes(bool hooked) {
    const sr::Ref<TrackPiece> self(this);
    for (const sr::Ref<Spline>& lane : *Lanes) {
        auto entered = Spline::SplineEventHandler::FromMethod(self, &TrackPiece::OnLaneEntered);
        auto exited = Spline::SplineEventHandler::FromMethod(self, &TrackPiece::OnLaneExited);
        if (hooked) {
            lane->add_Entered(entered);
            lane->add_Exited(exited);
        } else {
            lane->remove_Entered(entered);
            lane->remove_Exited(exited);
        }
    }
}

// A destroyed piece lets go of its lanes and its neighbours: each lane's
// spline names its piece and the neighbours name it back, so the script
// objects of a destroyed track would otherwise only hold each other.
void TrackPiece::OnDestroy() {
    if (Lanes != nullptr) HookLanes(false);
    Lanes = nullptr;
    Next = nullptr;
    Previous = nullptr;
}

void TrackPiece::Awake() {
    ParseChildren();
    HookLanes(true);
    Visible = true;
    AttachedObjects = TransformList::New();
    TemplateObjects = ObjectList::New();
    TemplateObjects->SetCapacity(2);
}

int32_t TrackPiece::LaneCountOf(const sr::Ref<System::String>& name) {
    // The few anchor names the prefabs use come again at each instance a
    // pool makes: a name's count is matched once and then kept (a name
    // whose count does not parse throws each time, as it is not kept).
    // A name of the plain form is read without the pattern (whose
    // compilation alone is some millions of instructions).
    if (const int32_t plain = PlainLaneCount(name->View()); plain >= 0) return plain;
    static constexpr size_t kKeptNames = 64;
    static thread_local std::unordered_map<std::u16string, int32_t> kept;
    std::u16string key(name->View());
    if (const auto found = kept.find(key); found != kept.end()) return found->second;
    static thread_local sr::Ref<System::Text::RegularExpressions::Regex> pattern;
    if (!pattern) pattern = System::Text::RegularExpressions::Regex::New(sr::Str(PieceNames::LaneCountPattern).get());
    int32_t count = 0;
    for (const auto& match : *pattern->Matches(name.get())) {
        auto groups = match->get_Groups();
        if (groups->get_Count() >= 3 && (*groups)[2]->get_Success()) {
            count = System::Int32::Parse((*groups)[2]->get_Value().get());
            break;
        }
    }
    if (kept.size() < kKeptNames) kept.emplace(std::move(key), count);
    return count;
}

void TrackPiece::AddAnchor(AnchorList& anchors, int32_t& counter, const sr::Ref<Transform>& transform, int32_t lanes) {
    TrackAnchor anchor;
    anchor.Transform = transform;
    anchor.LaneIndices = TrackAnchor::IndexArray::New(lanes);
    for (int32_t i = 0; i < lanes; ++i) (*anchor.LaneIndices)[i] = counter++;
    anchors.Add(anchor);
}

void TrackPiece::ParseChildren() {
    StartAnchors = AnchorList::New();
    EndAnchors = AnchorList::New();
    CameraMarkers = MarkerList::New();
    std::vector<MarkerEntry> markers;
    int32_t startCounter = 0;
    int32_t endCounter = 0;
    const ChildPrefixes& prefixes = Prefixes();
    // Our prefabs carry no model-root marker: the piece is searched from its root.
    for (const sr::Ref<Transform>& child : *get_gameObject()->GetComponentsInChildren<Transform>()) {
        sr::Ref<System::String> name = child->get_name();
        const ChildRole role = RoleOf(name, prefixes);
        if (role == ChildRole::kMarkerFirst || role == ChildRole::kMarkerSecond || role == ChildRole::kMarkerNeither) {
            MarkerEntry& entry = EntryOf(markers, MarkerKey(name));
            if (role == ChildRole::kMarkerFirst)
                entry.first = child;
            else if (role == ChildRole::kMarkerSecond)
                entry.second = child;
            else
                RaiseAuthoringError(std::string(PieceNames::CameraMarkerErrorHead) + name->ToUtf8() +
                                    std::string(PieceNames::CameraMarkerErrorMiddle) + ToString()->ToUtf8());
            continue;
        }
        // The lane count's pattern matches only an anchor's name: the other
        // children (most of a piece) are not read by it.
        if (role == ChildRole::kStartAnchor)
            AddAnchor(*StartAnchors, startCounter, child, LaneCountOf(name));
        else if (role == ChildRole::kEndAnchor)
            AddAnchor(*EndAnchors, endCounter, child, LaneCountOf(name));
    }
    auto byName = [](const TrackAnchor& a, const TrackAnchor& b) {
        return System::String::Compare(a.get_Name(), b.get_Name(), System::StringComparison::CurrentCulture);
    };
    StartAnchors->Sort(byName);
    EndAnchors->Sort(byName);
    for (const MarkerEntry& entry : markers) {
        CameraMarkerPair pair;
        pair.First = entry.first;
        pair.Name = entry.first != nullptr ? entry.first->get_name() : nullptr;
        pair.Second = entry.second;
        CameraMarkers->Add(pair);
    }
    StartLanePoints = sr::New<LanePointSet>(StartAnchors, LaneSpacing);
    EndLanePoints = sr::New<LanePointSet>(EndAnchors, LaneSpacing);
    Lanes = SplineList::New();
    for (const sr::Ref<Spline>& spline : *get_gameObject()->GetComponentsInChildren<Spline>()) Lanes->Add(spline);
}

sr::Ref<Spline> TrackPiece::GetLane(int32_t index) {
    if (!Lanes || index < 0 || index >= Lanes->get_Count()) return nullptr;
    return (*Lanes)[index];
}

int32_t TrackPiece::LaneIndexOf(const sr::Ref<Spline>& spline) {
    if (!Lanes) return 1;
    return Lanes->IndexOf(spline);
}

sr::Ref<TrackPiece> TrackPiece::PieceOf(const sr::Ref<Spline>& spline) {
    return spline == nullptr ? nullptr : spline->get_Piece();
}

TrackPieceKind TrackPiece::get_Kind() const { return Variant ? Variant->get_Kind() : TrackPieceKind::Kind0; }
bool TrackPiece::IsSideKind() const { return TrackDatabase::IsKind3To8(get_Kind()); }
bool TrackPiece::IsOpenOnSide(int32_t side) const {
    // One look at the variant: the hero asks this of the pieces ahead each frame.
    return Variant && TrackDatabase::KindOpenOnSide(Variant->get_Kind(), side);
}

float TrackPiece::MiddleLength() {
    sr::Ref<Spline> middle = get_MiddleLane();
    return middle == nullptr ? 0.f : middle->get_Length();
}

bool TrackPiece::IsNearOpenSide(int32_t side) {
    if (IsOpenOnSide(side)) return false;
    float total = MiddleLength();
    for (sr::Ref<TrackPiece> piece(this); piece != nullptr && total < kNearOpenSideLength; piece = piece->Next) {
        if (piece->PlacementFlag) return false;
        if (piece->IsOpenOnSide(side)) break;
        total += piece->MiddleLength();
    }
    sr::Ref<TrackPiece> piece(this);
    for (int32_t walked = 0; piece != nullptr && walked < kBackwardWalkLimit; ++walked, piece = piece->Previous) {
        if (piece->IsOpenOnSide(side)) break;
        total += piece->MiddleLength();
    }
    return total < kNearOpenSideLength;
}

float TrackPiece::DistanceToOpenSide(int32_t side, float distance) {
    if (IsOpenOnSide(side)) return 0;
    // This piece is the walk's first step, already known closed.
    int32_t walked = 1;
    for (sr::Ref<TrackPiece> piece = Next; piece != nullptr && walked < kForwardWalkLimit; piece = piece->Next, ++walked)
        if (piece->IsOpenOnSide(side)) return piece->StartDistance - distance;
    return kNoOpenSide;
}

sr::Ref<TrackPiece::PieceList> TrackPiece::EnumerateAhead() {
    sr::Ref<PieceList> ahead = PieceList::New();
    for (sr::Ref<TrackPiece> piece(this); piece != nullptr; piece = piece->Next) ahead->Add(piece);
    return ahead;
}

bool TrackPiece::AreLanesBuilt(const sr::Ref<TrackPiece>& piece) {
    if (!piece->Lanes) return true;
    for (const sr::Ref<Spline>& lane : *piece->Lanes)
        if (lane->NeedsRebuild()) return false;
    return true;
}

bool TrackPiece::AreLanesBuiltWithin(float range) {
    for (const sr::Ref<TrackPiece>& piece : *EnumerateAhead())
        if (piece->StartDistance <= StartDistance + range && !AreLanesBuilt(piece)) return false;
    return true;
}

void TrackPiece::SetVisible(bool value) {
    Visible = value;
    appliedDrain = 0;
    TrackWorkQueue::Enqueue(sr::Ref<TrackPiece>(this));
}

void TrackPiece::CollectTransforms(TransformQueue& queue) {
    sr::Ref<Transform> own = get_transform();
    queue.Enqueue(own);
    for (int32_t i = 0; i < own->get_childCount(); ++i) queue.Enqueue(own->GetChild(i));
}

void TrackPiece::ApplyVisibility(const sr::Ref<Transform>& transform) {
    const bool own = transform == get_transform();
    if (!own && AttachedObjects && AttachedObjects->Contains(transform)) {
        transform->get_gameObject()->SetActive(Visible);
        return;
    }
    // The piece's own renderers, or those under one of its children.
    if (switchedRenderers.get() == nullptr) switchedRenderers = RendererList::New();
    if (own)
        get_gameObject()->GetComponents<OrvanEngine::Renderer>(switchedRenderers);
    else
        transform->get_gameObject()->GetComponentsInChildren<OrvanEngine::Renderer>(false, switchedRenderers);
    for (int32_t i = 0; i < switchedRenderers->get_Count(); ++i) (*switchedRenderers)[i]->set_enabled(Visible);
    switchedRenderers->Clear();
}

bool TrackPiece::ApplyVisibilityAtOnce() {
    if (AttachedObjects && AttachedObjects->get_Count() > 0) return false;
    const sr::Ref<GameObject> own = get_gameObject();
    if (!own->get_activeInHierarchy()) return false;
    if (switchedRenderers.get() == nullptr) switchedRenderers = RendererList::New();
    own->GetComponentsInChildren<OrvanEngine::Renderer>(false, switchedRenderers);
    for (int32_t i = 0; i < switchedRenderers->get_Count(); ++i) (*switchedRenderers)[i]->set_enabled(Visible);
    switchedRenderers->Clear();
    return true;
}

void TrackPiece::AttachObject(const sr::Ref<Transform>& transform) {
    transform->set_parent(get_transform());
    transform->set_localPosition(Vector3::get_zero());
    AttachedObjects->Add(transform);
}

void TrackPiece::ApplyCameraMarkers() {
    if (!get_HasCameraMarkers() || !SplineCameraLink::get_HasSplineCamera()) return;
    sr::Ref<Spline> middle = get_MiddleLane();
    if (middle == nullptr || middle->get_NodeCount() == 0) return;
    SplineCameraLink::HandMarkers(middle->get_Item(0)->get_transform(), CameraMarkers, CameraValue);
}

void TrackPiece::OnLaneEntered(sr::Ref<Spline>) { ApplyCameraMarkers(); }

void TrackPiece::Recycle() {
    // What the run laid on the piece goes back to the pools it came from
    // (their generators take it out of the containers), before the
    // containers go; what no pool takes back goes with its container.
    for (const sr::Ref<SpawnableObject>& spawnable : *GetComponentsInChildren<SpawnableObject>(true)) {
        spawnable->GiveBack();
    }
    // The rings laid on its lanes are records of the ring groups, not
    // children: they are let go here, so that their groups serve the lines
    // laid further on.
    if (const sr::Ref<RingGroupManager> rings = RingGroupManager::Current; rings != nullptr)
        rings->ReleaseRingsUnder(get_transform());
    Next = nullptr;
    TemplateIndex = 0;
    Enemies->Clear();
    if (AttachedObjects) {
        for (const sr::Ref<Transform>& attached : *AttachedObjects)
            if (attached != nullptr) OrvanEngine::Object::Destroy(attached->get_gameObject());
        AttachedObjects->Clear();
    }
    if (TemplateObjects) TemplateObjects->Clear();
}

void TrackPiece::PruneOptionalDetail() {
    if (DeviceFeatureTable::IsFeatureEnabled(PieceNames::OptionalDetailFeature)) return;
    sr::Ref<Transform> own = get_transform();
    for (int32_t i = 0; i < own->get_childCount(); ++i) {
        sr::Ref<Transform> child = own->GetChild(i);
        if (child->get_name()->EndsWith(sr::Str(PieceNames::OptionalDetailSuffix)))
            OrvanEngine::Object::Destroy(child->get_gameObject());
    }
}

}  // namespace Game
