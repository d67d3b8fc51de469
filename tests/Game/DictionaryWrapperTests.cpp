// The game's argument table: keys by value, the order of additions kept,
// independent copies and a walk that refuses a changed table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/DictionaryWrapper.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::DictionaryWrapper;
using ObjectRef = sr::Ref<System::Object>;

std::vector<std::string> WrapperKeys(const DictionaryWrapper& table) {
    std::vector<std::string> keys;
    for (const DictionaryWrapper::Entry& entry : table) keys.push_back(entry.first->ToString()->ToUtf8());
    return keys;
}

using DictionaryWrapperTest = GameTest;

TEST_F(DictionaryWrapperTest, KeysCompareByValueAndKeepTheOrderOfTheirAdditions) {
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New(4);
    table->Add(sr::Str("b"), sr::Box(1));
    table->Add(sr::Box(7), sr::Str("seven"));  // a boxed number is a key by its value
    table->Set("a", sr::Box(2.5f));
    table->Set(sr::Str("b"), sr::Box(3));  // replaces in place
    EXPECT_EQ(WrapperKeys(*table), (std::vector<std::string>{"b", "7", "a"}));
    EXPECT_EQ(table->get_Count(), 3);
    EXPECT_TRUE(table->ContainsKey(sr::Box(7)));
    EXPECT_EQ(sr::Unbox<int32_t>(table->TryGet("b")), 3);
    EXPECT_EQ(table->TryGet("missing"), nullptr);
    EXPECT_FALSE(table->ContainsKey(sr::Box(7.0f)));  // another type is another key

    EXPECT_THROW(table->Add(sr::Str("a"), nullptr), sr::Error<System::ArgumentException>);
    EXPECT_THROW(table->Add(nullptr, sr::Box(1)), sr::Error<System::ArgumentNullException>);
    EXPECT_THROW(DictionaryWrapper::New(-1), sr::Error<System::ArgumentOutOfRangeException>);

    // A removal closes its gap; an addition goes to the end.
    table->Remove("b");
    table->Remove("b");  // absent: nothing
    table->Add(sr::Str("b"), nullptr);
    EXPECT_EQ(WrapperKeys(*table), (std::vector<std::string>{"7", "a", "b"}));
    EXPECT_TRUE(table->ContainsKey("b"));  // held with a null value
}

TEST_F(DictionaryWrapperTest, ACopyIsIndependentAndAWalkRefusesAChangedTable) {
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
    const ObjectRef value = sr::Str("shared");
    table->Set("x", value);
    table->Set("y", sr::Box(1));
    sr::Ref<DictionaryWrapper> copy = table->Copy();
    EXPECT_EQ(copy->TryGet("x").get(), value.get());  // the same value objects
    copy->Set("x", sr::Box(2));
    copy->Remove("y");
    table->Set("z", sr::Box(3));
    EXPECT_EQ(WrapperKeys(*table), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(table->TryGet("x").get(), value.get());
    EXPECT_EQ(WrapperKeys(*copy), (std::vector<std::string>{"x"}));

    for (auto change : {+[](DictionaryWrapper& t) { t.Set("w", nullptr); },
                        +[](DictionaryWrapper& t) { t.Remove("y"); },
                        +[](DictionaryWrapper& t) { t.Set("x", nullptr); },
                        +[](DictionaryWrapper& t) { t.Clear(); }}) {
        sr::Ref<DictionaryWrapper> walked = table->Copy();
        EXPECT_THROW(
            {
                for (const DictionaryWrapper::Entry& entry : *walked) {
                    (void)entry;
                    change(*walked);
                }
            },
            sr::Error<System::InvalidOperationException>);
    }
}

TEST_F(DictionaryWrapperTest, KeysAndValuesComeInEntryOrderAndAClearedTableIsEmpty) {
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
    table->Set("b", sr::Box(2));
    table->Set("a", sr::Box(1));
    table->Set("b", sr::Box(3));  // replaced in place
    const auto keys = table->get_Keys();
    const auto values = table->get_Values();
    ASSERT_EQ(keys->Count(), 2);
    EXPECT_EQ((*keys)[0]->ToString()->ToUtf8(), "b");
    EXPECT_EQ(sr::Unbox<int32_t>((*values)[0]), 3);
    EXPECT_EQ(sr::Unbox<int32_t>((*values)[1]), 1);
    table->Clear();
    EXPECT_EQ(table->get_Count(), 0);
    EXPECT_EQ(table->TryGet("a"), nullptr);
    EXPECT_EQ(keys->Count(), 2) << "a list taken earlier is the table's no more";
}

}  // namespace
}  // namespace gametest
