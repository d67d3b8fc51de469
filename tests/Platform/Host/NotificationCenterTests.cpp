#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/NotificationCenter.h"

using host::Notification;
using host::NotificationCenter;
using host::Value;

TEST(NotificationCenter, DeliversInOrderByNameAndSender) {
    NotificationCenter center;
    std::vector<std::string> seen;
    int sender = 0, other = 0;
    center.addObserver("A", [&](const Notification& n) { seen.push_back("a1:" + n.userInfo.stringValue()); });
    center.addObserver("", [&](const Notification& n) { seen.push_back("any:" + n.name); });
    center.addObserver("A", [&](const Notification&) { seen.push_back("a-from-sender"); }, &sender);
    center.addObserver("A", [&](const Notification&) { seen.push_back("a2"); });

    center.post("A", &sender, Value::String("x"));
    center.post("A", &other, Value::String("y"));
    center.post("B");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1:x", "any:A", "a-from-sender", "a2", "a1:y", "any:A", "a2",
                                              "any:B"}));
}

TEST(NotificationCenter, RemovedObserverIsNotCalledEvenByAPostUnderWay) {
    NotificationCenter center;
    std::vector<int> seen;
    NotificationCenter::Token second = 0;
    center.addObserver("N", [&](const Notification&) {
        seen.push_back(1);
        center.remove(second);
    });
    second = center.addObserver("N", [&](const Notification&) { seen.push_back(2); });
    NotificationCenter::Token third = center.addObserver("N", [&](const Notification&) { seen.push_back(3); });
    center.post("N");
    center.remove(third);
    center.remove(third);  // twice is harmless
    center.post("N");
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 1}));
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenter, ObserverMayPostAndAddDuringDelivery) {
    NotificationCenter center;
    std::vector<std::string> seen;
    center.addObserver("outer", [&](const Notification&) {
        seen.push_back("outer");
        center.addObserver("outer", [&](const Notification&) { seen.push_back("late"); });
        center.post("inner");
    });
    center.addObserver("inner", [&](const Notification&) { seen.push_back("inner"); });
    center.post("outer");
    // An observer added during a post waits for the next one.
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));
}
