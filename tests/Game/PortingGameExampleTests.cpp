// What the porting page says of its game class.
#include <algorithm>

#include "Platform/ScriptRuntime/Liveness.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Object.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PortingGameExample.h"

namespace gametest {
namespace {

using Game::CoinBank;
using Game::CoinBankFlags;
using Game::CoinSource;

class PortingGameExample : public GameTest {};

TEST_F(PortingGameExample, TheClassWorksAsThePageSays) {
    sr::Ref<OrvanEngine::GameObject> go = Make("bank");
    CoinBank::startingCoins = 40;
    sr::Ref<CoinBank> bank = Add<CoinBank>(go);
    EXPECT_EQ(CoinBank::get_Instance().get(), bank.get());
    EXPECT_EQ(bank->coins, 40);
    EXPECT_EQ(sr::EnumToString(bank->flags)->ToUtf8(), "Loaded");

    // Its handlers are found, and called, as the bus does it.
    EXPECT_TRUE(MethodsFoundByName(CoinBank::StaticClass(),
                                   {BusHandler("CoinPicked"), InvokeTarget("SaveLater"), CoroutineByName("CountUp")}));
    sr::Ref<sr::Array<sr::Ref<System::Object>>> args = sr::Array<sr::Ref<System::Object>>::New(1);
    (*args)[0] = sr::Box(int32_t(5));
    bank->counter = go->get_transform();
    sr::InvokeMethod(sr::GetMethod(CoinBank::StaticClass(), "OnCoinPicked", sr::BindingFlags::kInstanceAnyAccess),
                     bank.get(), args.get());
    EXPECT_EQ(bank->coins, 45);
    EXPECT_EQ(bank->LastSource(), CoinSource::Pickup);
    EXPECT_EQ(sr::EnumToString(bank->flags)->ToUtf8(), "Loaded, Dirty");
    EXPECT_EQ(sr::EnumParse<CoinSource>(u"Purchase", false), CoinSource::Purchase);

    // The transform it keeps in a std::vector is seen by the walk.
    bank->counter = nullptr;
    std::vector<System::Object*> seen;
    sr::ForEachReference(bank.get(), [&](System::Object* o) { seen.push_back(o); });
    EXPECT_NE(std::find(seen.begin(), seen.end(), go->get_transform().get()), seen.end());
    // A destroyed transform is null by the engine's test only.
    sr::Ref<OrvanEngine::Transform> transform = go->get_transform();
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(go));
    EXPECT_TRUE(transform == nullptr);
    EXPECT_NE(transform.get(), nullptr);
}

TEST_F(PortingGameExample, ItsStaticAndInstanceAreBackToTheirDeclaredValues) {
    EXPECT_EQ(CoinBank::startingCoins, 100);
    EXPECT_EQ(CoinBank::get_Instance().get(), nullptr);
}

}  // namespace
}  // namespace gametest
