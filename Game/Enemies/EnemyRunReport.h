#pragma once
// The enemies' lines in a headless run's summary: each enemy the generator
// places ("enemies placed": its class, lane and track distance), each lane
// a stepping enemy steps into ("enemy steps") and each leap a leaping enemy
// starts ("enemy leaps": its track distance); a side run's enemies are
// placed with " side" after their distance; and each enemy hit the hero
// deals ("enemy hits": the enemy's class and the hit's kind), and each
// enemy that comes to carry the bonus mark ("enemy marks": the frame, its
// class and track distance), as it is placed or as the run's start marks
// it again.
#include <cstdint>
#include <map>
#include <set>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class EnemyRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnemyRunReport, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view PlacedKey = "enemies placed";
    static constexpr std::string_view StepsKey = "enemy steps";
    static constexpr std::string_view LeapsKey = "enemy leaps";
    static constexpr std::string_view HitsKey = "enemy hits";
    static constexpr std::string_view MarksKey = "enemy marks";

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnEnemyContact);
    void Awake();
    void OnDestroy();
    void LateUpdate();
    void OnEnemyContact(sr::Ref<System::Object> enemy, int32_t kind);

    struct Seen {
        int32_t placement = 0;
        int32_t lane = -1;
        bool leaping = false;
        bool marked = false;
    };
    // By the enemy's instance ID; a pooled enemy placed again is a new placement.
    std::map<int32_t, Seen> seen;
};

}  // namespace Game
