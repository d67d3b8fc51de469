#pragma once
// Content packs in a test: records read from descriptor texts, the pack
// manager with its pool and tickets beside it, a flow manager whose state
// the test sets, and the game clock fixed.
#include <string>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/PackPool.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Save/SaveData.h"
#include "Game/Daily/GameClock.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {

// A descriptor of format 1 with the given lines in its section; a key they
// give takes the place of the default (the first of a key is the one read).
inline std::string Descriptor(const std::string& lines) {
    return "section = Pack\n{\n" + lines + "\nFormat = 1\nId = demo\nKey = spring\nTarget = 10\nTags = ios\nStatus = 1\n}\n";
}

// The game clock at that time, as if it had started there.
inline void SetGameClock(System::DateTime time) {
    Game::GameClock::storedTime = time;
    Game::GameClock::started = true;
}

inline sr::Ref<Game::PlayerRecord> ReadPack(const std::string& text) {
    return Game::PlayerRecord::FromDescriptor(Game::ConfigParser::Parse(sr::Str(text)));
}

// A pack whose content is in.
inline sr::Ref<Game::PlayerRecord> ReadyPack(const std::string& lines = "") {
    sr::Ref<Game::PlayerRecord> pack = ReadPack(Descriptor(lines));
    pack->BundleLoaded = pack->TextReady = true;
    return pack;
}

// A ready pack of the target, current on the manager (which never wakes)
// and the active pack with the count collected.
inline sr::Ref<Game::PlayerRecord> MakeActivePack(const sr::Ref<Game::BundleManager>& manager, int32_t target,
                                                  int32_t collected = 0) {
    Game::BundleManager::set_Instance(manager);
    manager->Current = ReadyPack();
    manager->Current->Target = target;
    Game::ProgressKeys::SetActivePack(manager->Current);
    Game::ProgressKeys::SetCounter(collected);
    return manager->Current;
}

class PackTest : public StoreTest {
protected:
    using Pack = sr::Ref<Game::PlayerRecord>;
    using Manager = Game::BundleManager;

    void SetUp() override {
        StoreTest::SetUp();
        Game::SaveData::isLoaded = true;
        SetGameClock(System::DateTime(2026, 1, 1, 12, 0, 0, System::DateTimeKind::Utc));
    }
    // The manager on an inactive object, its pool and tickets beside it;
    // it wakes (and starts its cycle, when asked) on activation.
    sr::Ref<Manager> MakeManager(bool start = false) {
        const auto object = Make("ContentPacks");
        object->SetActive(false);
        const auto poolObject = Make("PackPool");
        pool = Add<Game::PackPool>(poolObject);
        pool->Pool = Add<PoolKit::SpawnPool>(poolObject);
        tickets = Add<Game::PackTickets>(object);
        manager = Add<Manager>(object);
        manager->PackPool = pool;
        manager->PackCounter = tickets;
        if (start) object->SetActive(true);
        else Manager::set_Instance(manager);
        return manager;
    }
    // A flow manager in the menu.
    sr::Ref<Game::GameFlowManager> MakeFlow(Game::GameFlowState state = Game::GameFlowState::Menu) {
        flow = Add<Game::GameFlowManager>(Make("Flow"));
        Game::GameFlowManager::Instance = flow;
        flow->currentState = flow->requestedState = state;
        return flow;
    }

    sr::Ref<Manager> manager;
    sr::Ref<Game::PackPool> pool;
    sr::Ref<Game::PackTickets> tickets;
    sr::Ref<Game::GameFlowManager> flow;
};

}  // namespace gametest
