#include "Game/Track/SpringTV.h"

#include <vector>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Online/ContentPacks/CharacterTokenTracker.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Track/MotionProfile.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TemplateParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackThemeStates.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

using OrvanEngine::Vector3;

void SpringTV::OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                         const sr::Ref<System::Object>& source) {
    SpawnableObject::OnSpawned(handler, context, source);
    Side = context != nullptr && context->GetClass() == sr::ClassOf<int32_t>() ? sr::Unbox<int32_t>(context) : 1;
}

void SpringTV::OnPoolDespawned() {
    Extra = PrefabExtra;
    TileColumn = TileRow = -1;
    IsSetUp = false;
    if (BobTask != nullptr) StopCoroutine(BobTask);
    BobTask = nullptr;
}

void SpringTV::OnEnable() {
    if (IsSetUp && BobTask == nullptr) StartBob();
}

void SpringTV::OnDisable() {
    if (BobTask != nullptr) StopCoroutine(BobTask);
    BobTask = nullptr;
}

void SpringTV::StartBob() {
    if (BobTask != nullptr) StopCoroutine(BobTask);
    BobTask = nullptr;
    if (!get_gameObject()->get_activeInHierarchy()) return;  // OnEnable starts it
    BobTask = StartCoroutine(Bob());
}

void SpringTV::Setup(const sr::Ref<Spring>& spring, const sr::Ref<System::Random>& random, int32_t kind,
                     int32_t reward, bool flagged) {
    spring->AttachTV(sr::Ref<SpringTV>(this));
    PlaceBySide(Side);
    if (kind == kRandomTheme) {
        Kind = RollThemeTV(random) ? kTheme : kPlain;
        if (Kind == kTheme) reward = PickNextTheme(random);
    } else {
        Kind = kind;
    }
    Reward = reward;
    if (flagged && Kind == kSceneSwitch) Extra |= kFlaggedBit;
    ShowKind(kind, reward);
    // The bob's draws, once for the screen: where on the curve it starts
    // and its speed. A screen switched off and on goes on from where it was.
    BobStart = get_transform()->get_localPosition();
    BobTime = OrvanEngine::Random::get_value() * CurveProfile::LastKeyTime(BobCurve);
    BobSpeed = OrvanEngine::Random::Range(0.85f, 1.15f);
    IsSetUp = true;
    StartBob();
}

void SpringTV::PlaceBySide(int32_t side) {
    const float x = side == 0 ? SideOffset : side == 2 ? -SideOffset : 0.f;
    get_transform()->set_localPosition(Vector3(1, 0, 0) * x);
}

void SpringTV::ShowKind(int32_t kind, int32_t reward) {
    switch (kind) {
        case kPlain: ShowTile(0, 0); break;
        case kTheme: {
            const sr::Ref<TrackDatabase> database = TrackThemeStates::FindDatabase();
            if (database == nullptr || reward < 0 || reward >= database->Themes->get_Count()) break;
            const sr::Ref<TrackTheme> theme = (*database->Themes)[reward];
            ShowTile(theme->TvTileColumn, theme->TvTileRow);
            break;
        }
        case 2: ShowTile(2, 0); break;
        case 3: ShowTile(2, 1); break;
        case kRandomTheme:
        case kBoss: ShowTile(1, 0); break;
        case kSceneSwitch:
            if (SceneSwitcher::get_Instance() == nullptr) break;
            if (SceneSwitcher::get_CurrentZone() == 0) ShowTile(2, 2);
            else if (SceneSwitcher::get_CurrentZone() == 1) ShowTile(1, 2);
            break;
        case kTargets:
            if (CharacterTokenTracker::IsCharacter9Unlocked()) ShowTile(4, 0);
            else ShowTile(3, 0);
            break;
        default: break;
    }
}

OrvanEngine::Vector2 SpringTV::TileOffset(int32_t column, int32_t row) {
    return OrvanEngine::Vector2(float(column) * 0.16665f, 0.33333f - float(row) * 0.33333f);
}

void SpringTV::ShowTile(int32_t column, int32_t row) {
    TileColumn = column;
    TileRow = row;
    if (Screen == nullptr) return;
    const sr::Ref<OrvanEngine::Material> material = Screen->get_material();
    const sr::Ref<System::String> name = sr::Str(TileTextureName);
    material->SetTextureOffset(name, TileOffset(column, row));
    material->SetTextureScale(name, OrvanEngine::Vector2(kTileScaleX, kTileScaleY));
}

int32_t SpringTV::PickKindExcept(int32_t kind, const sr::Ref<System::Random>& random) {
    auto excluded = KindList::New();
    excluded->Add(kind);
    return PickKindExcept(excluded, random);
}

int32_t SpringTV::PickKindExcept(const sr::Ref<KindList>& kinds, const sr::Ref<System::Random>& random) {
    std::vector<int32_t> allowed;
    for (int32_t kind = 0; kind < KindCount; ++kind)
        if (!kinds->Contains(kind)) allowed.push_back(kind);
    if (allowed.empty()) return -1;
    return allowed[size_t(random->Next(static_cast<int32_t>(allowed.size())))];
}

int32_t SpringTV::PickRandomKind(const sr::Ref<System::Random>& random) {
    const int32_t k = random->Next(KindCount - 1);
    return k == kRandomTheme ? kSceneSwitch : k;
}

namespace {
// The template parameters' two weights of a theme screen.
void ThemeWeights(float& a, float& b) {
    const sr::Ref<TemplateParameters> parameters = TemplateParameters::get_Instance();
    a = parameters != nullptr ? parameters->ThemeChanceC : 0.f;
    b = parameters != nullptr ? parameters->ThemeChanceD : 0.f;
}
}  // namespace

bool SpringTV::RollThemeTV(const sr::Ref<System::Random>& random) {
    float a, b;
    ThemeWeights(a, b);
    return random->NextDouble() < double(a + b);
}

int32_t SpringTV::PickNextTheme(const sr::Ref<System::Random>& random) {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<TrackGenerator> generator = hero != nullptr ? hero->get_Generator() : nullptr;
    const int32_t active = generator != nullptr ? generator->get_ActiveTheme() : -1;
    float a, b;
    ThemeWeights(a, b);
    const sr::Ref<TrackThemeStates> states = TrackThemeStates::get_Instance();
    if (a + b > 0 && random->NextDouble() < double(a / (a + b)) && states != nullptr)
        return states->ChooseTheme(active, random, nullptr);
    return active;
}

sr::Coro SpringTV::Bob() {
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    for (;;) {
        BobTime += OrvanEngine::Time::get_deltaTime() * BobSpeed;
        transform->set_localPosition(BobStart + Vector3(0, 1, 0) *
                                                    (BobCurve != nullptr ? BobCurve->Evaluate(BobTime) : 0.f));
        co_yield nullptr;
    }
}

}  // namespace Game
