#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

namespace SerializeTest {

// Stands in for an object reference: the instance ID in a two-int node.
struct TestRef {
    int32_t instanceID = 0;
    static const char* GetTypeString() { return "PPtr<Object>"; }
    static constexpr size_t kMinSerializedByteSize = 8;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.TransferPPtr(instanceID);
    }
    bool operator==(const TestRef&) const = default;
    bool operator<(const TestRef& o) const { return instanceID < o.instanceID; }
};

struct TwoInts {
    int32_t a = 0;
    int32_t b = 0;
    static const char* GetTypeString() { return "TwoInts"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(a, "a");
        transfer.Transfer(b, "b");
    }
    bool operator==(const TwoInts&) const = default;
};

struct Inner {
    std::vector<int32_t> values;
    TestRef target;
    static const char* GetTypeString() { return "Inner"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(values, "values");
        transfer.Transfer(target, "target", kMetaFlagFollowReference);
    }
    bool operator==(const Inner&) const = default;
};

// One field of every shape the transfers know.
struct Sample {
    int32_t number = 0;
    float ratio = 0;
    uint8_t flag = 0;
    std::string name;
    std::vector<int32_t> ints;
    std::vector<std::string> strings;
    std::map<int32_t, std::string> table;
    std::pair<int16_t, uint8_t> pair{0, 0};
    int32_t fixed[3] = {0, 0, 0};
    std::array<uint8_t, 2> bytes{};
    DynamicArray<uint16_t> shorts;
    std::vector<uint8_t> blob;
    Inner inner;
    std::vector<Inner> inners;
    int64_t wide = 0;
    double precise = 0;

    static const char* GetTypeString() { return "Sample"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(number, "number");
        transfer.Transfer(ratio, "ratio");
        transfer.Transfer(flag, "flag");
        transfer.Align();
        transfer.Transfer(name, "name");
        transfer.Transfer(ints, "ints");
        transfer.Transfer(strings, "strings");
        transfer.Transfer(table, "table");
        transfer.Transfer(pair, "pair");
        transfer.Align();
        transfer.Transfer(fixed, "fixed");
        transfer.Transfer(bytes, "bytes");
        transfer.Align();
        transfer.Transfer(shorts, "shorts");
        transfer.Align();
        int32_t blobSize = int32_t(blob.size());
        transfer.TransferTypeless(blobSize, "blob");
        if constexpr (TransferFunction::IsReading()) blob.resize(size_t(blobSize));
        transfer.TransferTypelessData(blobSize, blob.data());
        transfer.Transfer(inner, "inner");
        transfer.Transfer(inners, "inners", kMetaFlagHierarchyLink);
        transfer.Transfer(wide, "wide");
        transfer.Transfer(precise, "precise");
    }
};

inline bool SameSample(const Sample& x, const Sample& y) {
    return x.number == y.number && x.ratio == y.ratio && x.flag == y.flag && x.name == y.name && x.ints == y.ints &&
           x.strings == y.strings && x.table == y.table && x.pair == y.pair &&
           std::equal(x.fixed, x.fixed + 3, y.fixed) && x.bytes == y.bytes &&
           std::vector<uint16_t>(x.shorts.begin(), x.shorts.end()) ==
               std::vector<uint16_t>(y.shorts.begin(), y.shorts.end()) &&
           x.blob == y.blob && x.inner == y.inner && x.inners == y.inners && x.wide == y.wide &&
           x.precise == y.precise;
}

inline Sample FilledSample() {
    Sample s;
    s.number = -7;
    s.ratio = 0.25f;
    s.flag = 1;
    s.name = "Hero";
    s.ints = {1, 2, 3};
    s.strings = {"a", "bcd", ""};
    s.table = {{3, "three"}, {1, "one"}};
    s.pair = {-2, 9};
    s.fixed[0] = 10, s.fixed[1] = 20, s.fixed[2] = 30;
    s.bytes = {7, 8};
    s.shorts.push_back(500);
    s.shorts.push_back(600);
    s.blob = {1, 2, 3, 4, 5};
    s.inner.values = {42};
    s.inner.target.instanceID = 1234;
    s.inners.resize(2);
    s.inners[0].target.instanceID = -12;
    s.inners[1].values = {5, 6};
    s.inners[1].target.instanceID = 88;
    s.wide = -(int64_t(1) << 40);
    s.precise = 1.5;
    return s;
}

}  // namespace SerializeTest
