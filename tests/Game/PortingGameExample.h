#pragma once
// The game class of Platform/ScriptRuntime/PORTING.md ("A game class"),
// carried unchanged; PortingGameExampleTests.cpp checks what the page says
// of it.
#include <vector>

#include "Game/Framework/GameStatics.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// Members, values and names written once.
SR_ENUM_CLASS(CoinSource, int32_t, "", None = 0, Pickup = 1, Reward = 2, Purchase = 3);
SR_FLAGS_CLASS(CoinBankFlags, int32_t, "", None = 0, Loaded = 0x1, Dirty = 0x2);

class CoinBank : public Singleton<CoinBank> {
    SR_CLASS(CoinBank, Singleton<CoinBank>);

public:
    SR_STATIC_FIELD(int32_t, startingCoins) = 100;       // back to 100 after ResetGameStatics
    SR_FIELD(int32_t, coins) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, counter);  // every Ref member is a field...
    SR_NONSERIALIZED_FIELD(CoinBankFlags, flags) = CoinBankFlags::None;

    void Add(int32_t amount, CoinSource source) {
        coins += amount;
        flags |= CoinBankFlags::Dirty;
        lastSource = source;
        if (counter != nullptr) recent.push_back(counter);  // engine null: a destroyed one is null
    }
    CoinSource LastSource() const { return lastSource; }
    size_t RecentCount() const { return recent.size(); }

    // ...or visited here: std:: containers of Ref are walked by hand.
    void VisitReferences(sr::RefVisitor& visitor) const override {
        Singleton<CoinBank>::VisitReferences(visitor);
        for (const sr::Ref<OrvanEngine::Transform>& r : recent) visitor.Visit(r.get());
    }

protected:
    SR_METHOD(Awake);
    void Awake() override {
        Singleton<CoinBank>::Awake();  // records the instance
        coins = startingCoins;
        flags = CoinBankFlags::Loaded;
    }

private:
    // Methods reached by name are listed like messages.
    SR_METHOD(OnCoinPicked);  // bus handler of "CoinPicked"
    SR_METHOD(SaveLater);     // Invoke("SaveLater", 1.f)
    SR_METHOD(CountUp);       // StartCoroutine("CountUp")
    void OnCoinPicked(int32_t amount) { Add(amount, CoinSource::Pickup); }
    void SaveLater() { flags = flags & ~CoinBankFlags::Dirty; }
    sr::Coro CountUp() {
        co_yield nullptr;
        co_return;
    }

    CoinSource lastSource = CoinSource::None;
    std::vector<sr::Ref<OrvanEngine::Transform>> recent;
};

}  // namespace Game
