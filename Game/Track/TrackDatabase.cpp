#include "Game/Track/TrackDatabase.h"

#include "Game/Menus/PresentationServices.h"
#include "Kits/Pool/PoolManager.h"
#include "ScriptAPI/Application.h"

namespace Game {

namespace DbNames = TrackDatabaseNames;
using OrvanEngine::GameObject;
using OrvanEngine::Transform;

void TrackDatabase::Awake() {
    Instance = sr::Ref<TrackDatabase>(this);
    if (Zones.get() != nullptr && Zones->get_Count() > 0) TrackZoneTable::zones = Zones;
    Init();
}

sr::Ref<TrackTheme> TrackDatabase::GetSection(int32_t index) {
    if (Instance == nullptr || Instance->Themes.get() == nullptr || index < 0 || index >= Instance->Themes->get_Count())
        return nullptr;
    return (*Instance->Themes)[index];
}

void TrackDatabase::Init() {
    if (!Themes) Themes = ThemeList::New();
    if (!Definitions) Definitions = DefinitionList::New();
    if (!Variants) Variants = VariantList::New();
    if (Pool == nullptr) {
        sr::Ref<System::String> name = sr::Str(DbNames::TrackPiecePoolName);
        sr::Ref<PoolKit::PoolTable> pools = PoolKit::PoolManager::get_Pools();
        Pool = pools->ContainsKey(name) ? pools->get_Item(name) : pools->Create(name, get_gameObject());
    }
    if (Container == nullptr && OrvanEngine::Application::get_isPlaying()) {
        sr::Ref<GameObject> container = GameObject::Create(sr::Str(DbNames::TrackPieceContainerName));
        container->get_transform()->set_parent(get_transform());
        Container = container->get_transform();
    }
}

void TrackDatabase::NewLoadedList() {
    LoadedPieces = LoadedList::New();
    LoadedPieces->SetCapacity(Definitions->get_Count() / 2);
}

void TrackDatabase::Start() {
    NewLoadedList();
    if (DefaultVariant) DefaultPiece = sr::New<LoadedTrackPiece>(DefaultVariant);
}

sr::Coro TrackDatabase::LoadTheme(int32_t themeIndex) {
    if (LoadedTheme == themeIndex) co_return;
    Unload();
    LoadedTheme = themeIndex;
    for (int32_t position = 0; position < Variants->get_Count(); ++position) {
        sr::Ref<TrackPieceVariant> variant = (*Variants)[position];
        if (variant->ThemeIndex != LoadedTheme) continue;
        LoadedPieces->Add(sr::New<LoadedTrackPiece>(variant));
        co_yield nullptr;
    }
}

void TrackDatabase::Unload() {
    DespawnAll();
    DestroyPooled();
    Pool->Reset();
    if (LoadedPieces)
        for (const sr::Ref<LoadedTrackPiece>& piece : *LoadedPieces) piece->SetPrefab(nullptr);
    NewLoadedList();
    LoadedTheme = -1;
}

sr::Ref<GameObject> TrackDatabase::Spawn(const sr::Ref<OrvanEngine::Object>& prefab) {
    sr::Ref<Transform> source = OrvanEngine::Object::As<GameObject>(prefab) != nullptr
                                    ? OrvanEngine::Object::As<GameObject>(prefab)->get_transform()
                                    : OrvanEngine::Object::As<Transform>(prefab);
    sr::Ref<Transform> instance = Pool->Spawn(source);
    return instance == nullptr ? nullptr : instance->get_gameObject();
}

void TrackDatabase::Despawn(const sr::Ref<GameObject>& instance) {
    sr::Ref<Transform> transform = instance->get_transform();
    transform->set_parent(Container);
    Pool->Despawn(transform);
}

void TrackDatabase::DespawnAll() {
    for (int32_t i = 0; i < Pool->get_Count(); ++i) Pool->get_Item(i)->set_parent(Container);
    Pool->DespawnAll();
}

void TrackDatabase::DestroyPooled() {
    if (!Pool->prefabPools) return;
    for (const sr::Ref<PoolKit::PrefabPool>& pool : *Pool->prefabPools) pool->DestroyIdle();
}

bool TrackDatabase::IsKind14To16(TrackPieceKind kind) {
    return kind == TrackPieceKind::Kind14 || kind == TrackPieceKind::Kind15 || kind == TrackPieceKind::Kind16;
}

bool TrackDatabase::IsKind3To8(TrackPieceKind kind) {
    return kind >= TrackPieceKind::Kind3 && kind <= TrackPieceKind::Kind8;
}

int32_t TrackDatabase::SideOfKind(TrackPieceKind kind) {
    return kind >= TrackPieceKind::Kind3 && kind <= TrackPieceKind::Kind5 ? 0 : 2;
}

bool TrackDatabase::KindOpenOnSide(TrackPieceKind kind, int32_t side) {
    if (kind == TrackPieceKind::Kind12) return true;
    if (kind >= TrackPieceKind::Kind3 && kind <= TrackPieceKind::Kind5) return side == 0;
    if (kind >= TrackPieceKind::Kind6 && kind <= TrackPieceKind::Kind8) return side == 2;
    return false;
}

}  // namespace Game
