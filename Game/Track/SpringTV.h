#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Track/SpawnableObject.h"
#include "Game/Track/Spring.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class SpringTV : public SpawnableObject {
    SR_CLASS(SpringTV, SpawnableObject);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Track/Spring TV")));

public:
    using KindList = System::Collections::Generic::List<int32_t>;
    // The kinds the screen shows; a requested random theme becomes a theme
    // or a plain screen.
    static constexpr int32_t kPlain = 0, kTheme = 1, kRandomTheme = 4, kSceneSwitch = 5, kBoss = 6, kTargets = 7;
    static constexpr int32_t KindCount = 8;
    // Extra's bit for a scene switch the template asked to flag.
    static constexpr int32_t kFlaggedBit = 1;
    static constexpr std::string_view TileTextureName = "_MainTex";

    SR_FIELD(float, SideOffset) = 1.2f;
    SR_FIELD(sr::Ref<OrvanEngine::Renderer>, Screen);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, BobCurve);
    SR_FIELD(int32_t, Side) = 0;
    SR_FIELD(int32_t, Reward) = 0;
    SR_FIELD(int32_t, Kind) = 0;
    SR_FIELD(int32_t, Extra) = 0;
    // The tile shown last; -1 before any.
    SR_NONSERIALIZED_FIELD(int32_t, TileColumn) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, TileRow) = -1;

    // Handed out by a template: the side its element reports (the context,
    // a lane number) is kept.
    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;
    // Fixed to the spring and placed by its side; the kind, value and bits
    // kept; the requested kind's tile shown; bobbing.
    void Setup(const sr::Ref<Spring>& spring, const sr::Ref<System::Random>& random, int32_t kind, int32_t reward,
               bool flagged);
    void PlaceBySide(int32_t side);
    void ShowKind(int32_t kind, int32_t reward);
    void ShowTile(int32_t column, int32_t row);
    // Where a tile sits on the sheet, and how much of the sheet it takes.
    static OrvanEngine::Vector2 TileOffset(int32_t column, int32_t row);
    static constexpr float kTileScaleX = 0.33333f, kTileScaleY = 0.66667f;

    int32_t get_Reward() const { return Reward; }
    void set_Reward(int32_t value) { Reward = value; }
    int32_t get_Kind() const { return Kind; }
    void set_Kind(int32_t value) { Kind = value; }
    int32_t get_Extra() const { return Extra; }
    void set_Extra(int32_t value) { Extra = value; }
    bool IsKind5() const { return Kind == kSceneSwitch; }

    // Choices of the caller's random source. -1 when every kind is excluded.
    static int32_t PickKindExcept(int32_t kind, const sr::Ref<System::Random>& random);
    static int32_t PickKindExcept(const sr::Ref<KindList>& kinds, const sr::Ref<System::Random>& random);
    // Never 4 and never 7.
    static int32_t PickRandomKind(const sr::Ref<System::Random>& random);
    // A theme screen with the chance of the template parameters' two weights.
    static bool RollThemeTV(const sr::Ref<System::Random>& random);
    // The track's active theme, or by the first weight's share the theme
    // states' next choice.
    static int32_t PickNextTheme(const sr::Ref<System::Random>& random);

    // Whether the bob task is running (a set-up screen that is active).
    bool get_IsBobbing() const { return BobTask != nullptr; }

private:
    SR_METHOD(Awake);
    SR_METHOD(Bob);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnPoolDespawned);
    void Awake() { PrefabExtra = Extra; }
    // A set-up screen whose object was switched off and on again (its
    // track piece hidden until it comes near) bobs on from where it was
    // placed: switching off ended the task.
    void OnEnable();
    void OnDisable();
    // Taken back: the bits and the tile are the prefab's again, as on a
    // screen just made, and it stays still until set up again.
    void OnPoolDespawned();
    void StartBob();
    SR_NONSERIALIZED_FIELD(int32_t, PrefabExtra) = 0;
    // Where Setup placed the screen (the bob's rest position), and the
    // bob's time on its curve and speed.
    SR_NONSERIALIZED_FIELD(bool, IsSetUp) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, BobStart);
    SR_NONSERIALIZED_FIELD(float, BobTime) = 0;
    SR_NONSERIALIZED_FIELD(float, BobSpeed) = 1;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Coroutine>, BobTask);
    // From a random point of the curve at a random speed near 1 (drawn by
    // Setup); the curve's own wrap decides what follows its end.
    sr::Coro Bob();
};

}  // namespace Game
