#include <gtest/gtest.h>

#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "TransferTestTypes.h"

using namespace SerializeTest;

namespace {

// Records every (ID, flags) it is shown and answers ID + 1000.
class RecordingFunctor : public GenerateIDFunctor {
public:
    int MapID(int instanceID, int metaFlags) override {
        seen.emplace_back(instanceID, metaFlags);
        return instanceID + 1000;
    }
    std::vector<std::pair<int, int>> seen;
};

struct Holder {
    TestRef self;
    std::vector<TestRef> children;
    std::map<TestRef, int32_t> byRef;
    std::map<int32_t, TestRef> byNumber;
    Inner inner;
    std::string name = "untouched";
    static const char* GetTypeString() { return "Holder"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(self, "self");
        transfer.Transfer(children, "children", kMetaFlagHierarchyLink | kMetaFlagFollowReference | kMetaFlagInternal);
        transfer.Transfer(byRef, "byRef", kMetaFlagReadOnly);
        transfer.Transfer(byNumber, "byNumber");
        transfer.Transfer(inner, "inner", kMetaFlagInternal);
        transfer.Transfer(name, "name");
    }
};

}  // namespace

TEST(RemapTransferTest, FunctorSeesEveryReferenceWithTheFlagsOfItsFieldInOrder) {
    Holder h;
    h.self.instanceID = 1;
    h.children = {{2}, {3}};
    h.byRef = {{{4}, 0}};
    h.byNumber = {{9, {5}}};
    h.inner.target.instanceID = 6;

    RecordingFunctor functor;
    RemapTransfer collect(kTransferNoOptions, false);
    collect.SetGenerateIDFunctor(&functor);
    collect.Transfer(h, "Base");
    const std::vector<std::pair<int, int>> expected = {
        {1, 0}, {2, 0x10041}, {3, 0x10041}, {4, 0x10}, {5, 0}, {6, 0x41},
    };
    EXPECT_EQ(functor.seen, expected);
    EXPECT_EQ(h.self.instanceID, 1);  // without the assign flag nothing changes
    EXPECT_EQ(collect.GetMetaFlags(), 0);

    RemapTransfer renumber(kTransferSkipHierarchyLinks, true);
    renumber.SetGenerateIDFunctor(&functor);
    renumber.Transfer(h, "Base");
    EXPECT_EQ(h.self.instanceID, 1001);
    EXPECT_EQ(h.children, (std::vector<TestRef>{{1002}, {1003}}));
    ASSERT_EQ(h.byRef.size(), 1u);
    EXPECT_EQ(h.byRef.begin()->first.instanceID, 1004);
    EXPECT_EQ(h.byNumber[9].instanceID, 1005);
    EXPECT_EQ(h.inner.target.instanceID, 1006);
    EXPECT_EQ(h.name, "untouched");
}

TEST(RemapTransferTest, MetaFlagStackCombinesWithTheCurrentFlags) {
    RemapTransfer transfer(0, false);
    transfer.PushMetaFlag(0x40);
    transfer.PushMetaFlag(0x10000);
    EXPECT_EQ(transfer.GetMetaFlags(), 0x10040);
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0x40);
    transfer.PopMetaFlag();
    transfer.PopMetaFlag();  // unbalanced: stays at the bottom entry
    EXPECT_EQ(transfer.GetMetaFlags(), 0);
}
