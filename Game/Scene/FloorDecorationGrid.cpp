#include "Game/Scene/FloorDecorationGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Scene/SceneEffects.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

namespace {

constexpr std::array<FloorDecorationCell, FloorDecorationGrid::kPatternSize> kPattern{{
    {-1.1f, -1.1f, 0, 0},  {4.4f, 1.4f, 2, 90},   {-1.3f, 3.5f, 1, 180}, {2.4f, -0.4f, 0, 270},
    {1.0f, 1.9f, 2, 180},  {4.78f, 3.2f, 0, 90},  {-1.2f, -0.9f, 2, 0},  {-0.7f, 5.0f, 1, 90},
    {-3.9f, 1.9f, 2, 180}, {2.2f, -2.29f, 1, 270}, {-3.1f, 1.59f, 0, 180}, {1.2f, -2.39f, 1, 90},
}};

}  // namespace

FloorDecorationGrid::FloorDecorationGrid() : Pattern(sr::Array<FloorDecorationCell>::New(kPatternSize)) {
    for (int32_t i = 0; i < kPatternSize; ++i) (*Pattern)[i] = kPattern[i];
}

void FloorDecorationGrid::Start() {
    GridWidth = GridSize;
    CellCount = GridSize * GridSize;
    EventBus::Listen<Events::DecorationThemeChanged>(sr::Ref<System::Object>(this));
    RunObjectRegistry::Register(get_gameObject());
    CellMaterials = MaterialArray::New(CellCount);
    for (int32_t i = 0; i < CellCount; ++i) {
        const sr::Ref<OrvanEngine::Shader> shader = OrvanEngine::Shader::Find(sr::Str(Names::DecorationShader));
        if (shader == nullptr) continue;
        const sr::Ref<OrvanEngine::Material> material = OrvanEngine::Material::Create(shader);
        if (BaseMaterial != nullptr) material->CopyPropertiesFromMaterial(BaseMaterial);
        (*CellMaterials)[i] = material;
    }
    EventBus::Send<Events::DecorationGridStarted>();
}

void FloorDecorationGrid::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

FloorDecorationGrid::CellPlace FloorDecorationGrid::PlaceCell(int32_t cell, Vector3 player, Vector3 origin) const {
    const float half = CellSize * static_cast<float>(GridWidth - 1) * 0.5f;
    const int32_t px = static_cast<int32_t>(std::round(-player.x / CellSize));
    const int32_t pz = static_cast<int32_t>(std::round(-player.z / CellSize));
    const int32_t c = cell % GridWidth - px;
    const int32_t r = cell / GridWidth - pz;
    CellPlace place;
    place.patternIndex = (std::abs(c) * 3 + std::abs(r)) % kPatternSize;
    const FloorDecorationCell& entry = (*Pattern)[place.patternIndex];
    place.position = origin + entry.get_Offset() * JitterScale * CellSize +
                     Vector3(static_cast<float>(c) * CellSize - half, 0, static_cast<float>(r) * CellSize - half);
    return place;
}

float FloorDecorationGrid::Fade(Vector3 player, Vector3 at) const {
    const float radius = static_cast<float>(GridWidth) * CellSize * 0.5f;
    const float dx = at.x - player.x;
    const float dz = at.z - player.z;
    return std::clamp(1.f - (dx * dx + dz * dz) / (radius * radius), 0.f, 1.f);
}

sr::Ref<FloorDecorationGrid::MaterialList> FloorDecorationGrid::GetMaterials() const {
    const sr::Ref<MaterialList> list = MaterialList::New();
    if (CellMaterials != nullptr)
        for (const sr::Ref<OrvanEngine::Material>& material : *CellMaterials) list->Add(material);
    return list;
}

void FloorDecorationGrid::Update() {
    if (Meshes == nullptr || Meshes->Length() == 0) return;
    const sr::Ref<OrvanEngine::Transform> player = PlayerCharacter::get_TaggedTransform();
    const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
    if (player == nullptr || tracker == nullptr || tracker->get_CurrentSpline() == nullptr) return;
    const sr::Ref<TrackGenerator> generator = tracker->get_Generator();
    int32_t theme = ThemeOverride;
    if (theme == -1 && generator != nullptr) theme = generator->get_ActiveTheme();
    if (generator != nullptr && generator->get_Database() != nullptr) {
        const sr::Ref<TrackDatabase::ThemeList> themes = generator->get_Database()->GetThemes();
        if (themes != nullptr && theme >= 0 && theme < themes->Count() &&
            (*themes)[theme]->HasFlags(kUndecoratedTheme))
            return;
    }
    DrawCells(player->get_position());
}

void FloorDecorationGrid::DrawCells(Vector3 player) {
    const int32_t layer = OrvanEngine::LayerMask::NameToLayer(sr::Str(Names::DecorationLayer));
    const Vector3 origin = get_transform()->get_position();
    const sr::Ref<System::String> colour = sr::Str(Names::DecorationColourProperty);
    for (int32_t i = 0; i < CellCount; ++i) {
        const CellPlace place = PlaceCell(i, player, origin);
        const float fade = Fade(player, place.position);
        if (fade <= 0.f || CellMaterials == nullptr || i >= CellMaterials->Length()) continue;
        const sr::Ref<OrvanEngine::Material>& material = (*CellMaterials)[i];
        if (material == nullptr) continue;
        Color tint = material->GetColor(colour);
        tint.a = fade;
        material->SetColor(colour, tint);
        const FloorDecorationCell& entry = (*Pattern)[place.patternIndex];
        const Quaternion rotation =
            Quaternion::Euler(-90.f, RotateCells ? static_cast<float>(entry.get_Rotation()) : 0.f, 0.f);
        const sr::Ref<OrvanEngine::Mesh>& mesh = (*Meshes)[entry.get_MeshIndex() % Meshes->Length()];
        OrvanEngine::Graphics::DrawMesh(mesh, OrvanEngine::Matrix4x4::TRS(place.position, rotation, MeshScale),
                                        material, layer);
    }
}

}  // namespace Game
