#pragma once
// The spring that launches the hero into the air (the flight is the
// hero's), and the screen fixed to it that tells what the flight leads to:
// a tile of its sheet for the kind and a value, such as the theme the
// track changes to. The template generator lays both and sets the screen
// up; the hero switches the spring's collider off when he uses it and
// reads the screen through the spring.
#include <cstdint>
#include <string_view>

#include "Game/Track/SpawnableObject.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

class SpringTV;

class Spring : public SpawnableObject {
    SR_CLASS(Spring, SpawnableObject);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Track/Spring")));

public:
    // The loadout row whose boost shows the spring's particles.
    static constexpr int32_t kParticleRow = 11;

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Collider>, LaunchCollider);
    SR_NONSERIALIZED_FIELD(sr::Ref<SpringTV>, TV);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Particles);

    void DisableCollider();
    // The screen becomes a child of the spring.
    void AttachTV(const sr::Ref<SpringTV>& tv);
    // The screen's kind, value and bits; 0 without a screen.
    int32_t GetTVKind() const;
    int32_t GetTVReward() const;
    int32_t GetTVExtra() const;
    // Re-arming: the collider on and the particle check started; the
    // second form only while the spring is active in the scene.
    void Rearm();
    void RearmIfActive();
    void CheckParticlesIfActive();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnEnable);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    SR_METHOD(ParticleCheck);
    void Awake();
    void OnDestroy();
    void OnEnable() { CheckParticlesIfActive(); }
    void OnRunStarted() { Rearm(); }
    void OnPoolSpawned() { RearmIfActive(); }
    // Its screen was laid with it; the next placement lays its own.
    void OnPoolDespawned() { TV = nullptr; }
    // A frame later: the particles play while the boost is equipped, else
    // they stop, clear and hide.
    sr::Coro ParticleCheck();
};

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

private:
    SR_METHOD(Awake);
    SR_METHOD(Bob);
    SR_METHOD(OnPoolDespawned);
    void Awake() { PrefabExtra = Extra; }
    // Taken back: the bits and the tile are the prefab's again, as on a
    // screen just made.
    void OnPoolDespawned();
    SR_NONSERIALIZED_FIELD(int32_t, PrefabExtra) = 0;
    // From a random point of the curve at a random speed near 1; the
    // curve's own wrap decides what follows its end.
    sr::Coro Bob();
};

}  // namespace Game
