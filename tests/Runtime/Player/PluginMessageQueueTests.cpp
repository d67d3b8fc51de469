#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/PluginMessageQueue.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace {

struct Delivery {
    std::string object;
    std::string method;
    std::string text;
};

class PluginMessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        receiver = static_cast<Orvan::GameObject*>(Object::CreateByClassID(kClassGameObject));
        ASSERT_NE(receiver, nullptr);
        receiver->SetName("Receiver");
        transform = static_cast<Transform*>(Object::CreateByClassID(kClassTransform));
        ASSERT_NE(transform, nullptr);
        receiver->LinkComponent(transform);
        receiver->Activate();  // the lookup names active game objects only
        playertest::Scripting().receiver = [this](Orvan::GameObject& go, const char* method,
                                                  const std::string& text) {
            deliveries.push_back({go.GetName(), method, text});
            if (onDelivery) onDelivery(text);
            return std::string(method) != "Nope";
        };
    }
    void TearDown() override {
        SendMessage(GetPluginMessageQueue());  // nothing left for the next test
        playertest::Scripting().receiver = nullptr;
        receiver->Deactivate(kDeactivateNormal);
        receiver->RemoveComponentAtIndex(0);
        DestroySingleObject(transform);
        DestroySingleObject(receiver);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Delivery& d : deliveries) texts.push_back(d.text);
        return texts;
    }

    Orvan::GameObject* receiver = nullptr;
    Transform* transform = nullptr;
    std::vector<Delivery> deliveries;
    std::function<void(const std::string&)> onDelivery;
};

TEST_F(PluginMessageQueueTest, MessagesFromThreeThreadsArriveInAppendOrderInOneFrame) {
    for (int i = 0; i < 3; ++i) {
        std::thread producer([i] { PluginSendMessage("Receiver", "OnNative", ("from thread " + std::to_string(i)).c_str()); });
        producer.join();
    }
    EXPECT_TRUE(deliveries.empty());
    SendMessage(GetPluginMessageQueue());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"from thread 0", "from thread 1", "from thread 2"}));
    EXPECT_EQ(deliveries[0].object, "Receiver");
    EXPECT_EQ(deliveries[0].method, "OnNative");
    EXPECT_EQ(GetPluginMessageQueue().GetCount(), 0u);
}

TEST_F(PluginMessageQueueTest, AMessageQueuedByADeliveryArrivesInTheSameDrainAfterTheOthers) {
    onDelivery = [](const std::string& text) {
        if (text == "first") PluginSendMessage("Receiver", "OnNative", "queued while delivering");
    };
    PluginSendMessage("Receiver", "OnNative", "first");
    PluginSendMessage("Receiver", "OnNative", "second");
    SendMessage(GetPluginMessageQueue());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second", "queued while delivering"}));
    EXPECT_EQ(GetPluginMessageQueue().GetCount(), 0u);
}

TEST_F(PluginMessageQueueTest, UndeliverableMessagesAreReportedAndDropped) {
    LogCapture log;
    PluginSendMessage("Missing", "OnNative", "x");
    PluginSendMessage(nullptr, nullptr, "x");
    PluginSendMessage("Receiver", "Nope", "x");
    SendMessage(GetPluginMessageQueue());
    EXPECT_EQ(log.Output(),
              "SendMessage: object Missing not found!\n"
              "SendMessage: object  not found!\n"
              "SendMessage: object Receiver does not have receiver for function Nope!\n");
    EXPECT_EQ(GetPluginMessageQueue().GetCount(), 0u);
}

TEST_F(PluginMessageQueueTest, ANullTextArrivesAsTheEmptyText) {
    // A plugin passing null must not bring the process down.
    PluginSendMessage("Receiver", "OnNative", nullptr);
    PluginSendMessage("Receiver", "OnNative", "");
    SendMessage(GetPluginMessageQueue());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"", ""}));
}

TEST(PluginString, OwnsItsBytesAndHasNoBufferWhenEmptyOrNull) {
    PluginString none(nullptr);
    EXPECT_FALSE(none.hasBuffer());
    EXPECT_EQ(none.length(), 0);
    EXPECT_STREQ(none.c_str(), "");

    PluginString text("abc");
    PluginString copy(text);
    EXPECT_EQ(copy.length(), 3);
    EXPECT_STREQ(copy.c_str(), "abc");
    EXPECT_NE(copy.c_str(), text.c_str());

    PluginString empty("");
    PluginString emptyCopy(empty);
    EXPECT_FALSE(emptyCopy.hasBuffer());

    PluginMessageValue value;
    EXPECT_EQ(value.kind, 4);
    EXPECT_EQ(value.integer, -1);
    EXPECT_EQ(value.real, -1.0f);
    value.items.emplace_back();
    value.items[0].text = PluginString("nested");
    PluginMessageValue deep = value;
    EXPECT_STREQ(deep.items[0].text.c_str(), "nested");
    EXPECT_NE(deep.items[0].text.c_str(), value.items[0].text.c_str());
}

}  // namespace
