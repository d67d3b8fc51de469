#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/ScriptRuntime/Thread.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "tests/Runtime/Core/Support/StreamHelpers.h"
#include "tests/Runtime/Scripting/Serialization/FieldTestSupport.h"

namespace fieldtest {
namespace {

void PutInt(Bytes& out, int32_t value) {
    const auto* b = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), b, b + 4);
}

TEST_F(ScriptFieldTest, FieldFilterKeepsExactlyTheSerializableFields) {
    const ScriptFieldCommandList list = CollectList(FilterCases::StaticClass(), kScriptTransferWrite);
    // Public, SerializeField, a list of short, the nested class (whose field of
    // its own class is dropped), bool and the two enums.
    EXPECT_EQ(RecordNames(list), (std::vector<std::string>{"publicInt", "privateSerialized", "shortList", "node",
                                                            "value", "flag", "intEnum", "byteEnum"}));
    const ScriptFieldCommandTable& table = GetScriptFieldCommandTable(kScriptTransferWrite);
    for (const ScriptFieldCommand& c : list.commands) {
        const std::string name = c.name;
        if (name == "shortList") {
            EXPECT_EQ(c.elementFunction, table.array[kScriptFieldSInt16]);
        }
        if (name == "flag") {
            EXPECT_EQ(c.metaFlags, 0x900);
            EXPECT_EQ(c.function, table.single[kScriptFieldUInt8]);
        } else {
            EXPECT_EQ(c.metaFlags, 0x800) << name;
        }
        if (name == "intEnum") {
            EXPECT_EQ(c.function, table.single[kScriptFieldInt]);
        }
        if (name == "byteEnum") {
            EXPECT_EQ(c.function, table.single[kScriptFieldUInt8]);
        }
        if (name == "node") {
            EXPECT_EQ(c.subCommandCount, 1);
        }
    }
    EXPECT_EQ(RecordNames(CollectList(PrivateVariables::StaticClass(), kScriptTransferWrite)),
              (std::vector<std::string>{"hidden"}));
}

TEST_F(ScriptFieldTest, PlainFieldsAndStringArraysHaveTheirByteForm) {
    sr::Ref<SmallBytes> small = sr::New<SmallBytes>();
    const Bytes smallBytes = WriteFields(small.get());
    EXPECT_EQ(smallBytes, (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0}));
    sr::Ref<SmallBytes> back = sr::New<SmallBytes>();
    back->a = 0;
    back->b = false;
    back->s = nullptr;
    EXPECT_EQ(ReadFields(back.get(), smallBytes).end, smallBytes.size());
    EXPECT_EQ(back->a, 1);
    EXPECT_TRUE(back->b);
    EXPECT_TRUE(back->s == "ab");

    sr::Ref<Arrays> arrays = sr::New<Arrays>();
    arrays->strings = sr::NewArray<sr::Ref<System::String>>(2);
    (*arrays->strings)[0] = sr::Str("a");
    (*arrays->strings)[1] = sr::Str("bcd");
    const Bytes bytes = WriteFields(arrays.get());
    const Bytes strings{2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 3, 0, 0, 0, 'b', 'c', 'd', 0};
    ASSERT_GE(bytes.size(), strings.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + ptrdiff_t(strings.size())), strings);
    // Null list, bool array and int array: a count of 0 each.
    EXPECT_EQ(bytes.size(), strings.size() + 12);
    sr::Ref<Arrays> read = sr::New<Arrays>();
    EXPECT_EQ(ReadFields(read.get(), bytes).end, bytes.size());
    ASSERT_TRUE(read->strings);
    ASSERT_EQ(read->strings->Length(), 2);
    EXPECT_TRUE((*read->strings)[1] == "bcd");
    ASSERT_TRUE(read->list);  // a null list reads as a new empty list
    EXPECT_EQ(read->list->Count(), 0);
    ASSERT_TRUE(read->ints);
    EXPECT_EQ(read->ints->Length(), 0);
}

TEST_F(ScriptFieldTest, ListsWriteTheirCountAndKeepTheirItemsArrayWhenTheCountMatches) {
    sr::Ref<Arrays> arrays = sr::New<Arrays>();
    arrays->list = List<int32_t>::New();
    for (int32_t i = 1; i <= 5; ++i) arrays->list->Add(i);
    arrays->list->RemoveAt(4);
    arrays->list->RemoveAt(3);
    ASSERT_EQ(arrays->list->Capacity(), 8);
    const Bytes bytes = WriteFields(arrays.get());
    Bytes expected;
    PutInt(expected, 0);  // strings
    for (int32_t v : {3, 1, 2, 3}) PutInt(expected, v);
    PutInt(expected, 0);
    PutInt(expected, 0);
    EXPECT_EQ(bytes, expected);

    System::Object* listObject = arrays->list.get();
    (*arrays->list)[0] = 42;
    EXPECT_EQ(ReadFields(arrays.get(), bytes).end, bytes.size());
    EXPECT_EQ(arrays->list.get(), listObject);
    EXPECT_EQ(arrays->list->Capacity(), 8);
    EXPECT_EQ(arrays->list->Count(), 3);
    EXPECT_EQ((*arrays->list)[0], 1);
    // An array of another length than the data is replaced; one of the same length is kept.
    arrays->ints = sr::NewArray<int32_t>(2);
    System::Object* ints = arrays->ints.get();
    Bytes three;
    PutInt(three, 0);
    PutInt(three, 0);
    PutInt(three, 0);
    PutInt(three, 3);
    for (int32_t v : {7, 8, 9}) PutInt(three, v);
    EXPECT_EQ(ReadFields(arrays.get(), three).end, three.size());
    EXPECT_NE(arrays->ints.get(), ints);
    ints = arrays->ints.get();
    EXPECT_EQ(ReadFields(arrays.get(), three).end, three.size());
    EXPECT_EQ(arrays->ints.get(), ints);
    EXPECT_EQ((*arrays->ints)[2], 9);
}

TEST_F(ScriptFieldTest, BoolArraysArePaddedOnceAfterTheirBytes) {
    sr::Ref<Arrays> arrays = sr::New<Arrays>();
    arrays->flags = sr::NewArray<bool>(5);
    (*arrays->flags)[2] = true;
    const Bytes bytes = WriteFields(arrays.get());
    EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ScriptFieldTest, TypeTreesDescribeEachKindAsTheDataStoresIt) {
    sr::Ref<AllKinds> all = sr::New<AllKinds>();
    const TypeTree tree = DescribeFields(all.get());
    const TypeTree* flag = Child(tree, "flag");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->m_Type, "UInt8");
    EXPECT_EQ(flag->m_ByteSize, 1);
    EXPECT_EQ(flag->m_MetaFlag & ~kMetaFlagAlignBytes, 0x900);
    EXPECT_TRUE(flag->m_MetaFlag & kMetaFlagAlignBytes);

    const TypeTree* color32 = Child(tree, "k20");
    ASSERT_TRUE(color32);
    EXPECT_EQ(color32->m_Type, "ColorRGBA");
    EXPECT_EQ(color32->m_Version, 2);
    ASSERT_EQ(color32->m_Children.size(), 1u);
    EXPECT_EQ(color32->m_Children.front().m_Name, "rgba");
    EXPECT_EQ(color32->m_Children.front().m_Type, "unsigned int");

    const TypeTree* pptr = Child(tree, "k26");
    ASSERT_TRUE(pptr);
    EXPECT_EQ(pptr->m_Type, "PPtr<$Transform>");

    const TypeTree* empty = Child(tree, "empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->m_Type, "Empty");
    EXPECT_TRUE(empty->m_Children.empty());
    EXPECT_TRUE(all->empty);  // described through a new instance stored in the field

    const TypeTree* nestedArray = Child(tree, "nestedArray");
    ASSERT_TRUE(nestedArray);
    EXPECT_EQ(nestedArray->m_Type, "Inner");
    const TypeTree& data = *std::next(nestedArray->m_Children.front().m_Children.begin());
    EXPECT_EQ(data.m_Type, "Generic Script");
    ASSERT_EQ(data.m_Children.size(), 1u);
    EXPECT_EQ(data.m_Children.front().m_Name, "value");

    // An int array and a list of int give the same node.
    sr::Ref<Arrays> arrays = sr::New<Arrays>();
    const TypeTree arraysTree = DescribeFields(arrays.get());
    TypeTree list = *Child(arraysTree, "list");
    TypeTree ints = *Child(arraysTree, "ints");
    list.m_Name = ints.m_Name = "";
    list.m_Index = ints.m_Index = 0;
    EXPECT_EQ(list.m_Type, "vector");
    EXPECT_TRUE(IsEqualTypeTreeForTests(list, ints));

    // A style describes the same, null or not.
    sr::Ref<StyleHolder> nullStyle = sr::New<StyleHolder>();
    sr::Ref<StyleHolder> setStyle = sr::New<StyleHolder>();
    setStyle->style = sr::New<GUIStyle>();
    TypeTree a = *Child(DescribeFields(nullStyle.get()), "style");
    TypeTree b = *Child(DescribeFields(setStyle.get()), "style");
    EXPECT_EQ(a.m_Type, "GUIStyle");
    EXPECT_TRUE(IsEqualTypeTreeForTests(a, b));
    ASSERT_GE(a.m_Children.size(), 2u);
    EXPECT_EQ(a.m_Children.front().m_Name, "m_Name");
    EXPECT_EQ(std::next(a.m_Children.begin())->m_Type, "GUIStyleState");
}

TEST_F(ScriptFieldTest, TheTypeTreeWalksExactlyTheBytesOfEveryKind) {
    Object* transform = Object::CreateByClassID(kClassTransform);
    ASSERT_TRUE(transform);
    sr::Ref<AllKinds> all = sr::New<AllKinds>();
    all->k1 = -3;
    all->k3 = List<int16_t>::New();
    all->k3->Add(5);
    all->k11 = sr::Str("hello");
    all->k17.e01 = 5.f;
    all->k22 = sr::New<AnimationCurve>();
    all->k25 = sr::New<GUIStyle>();
    NativeOf(all->k25)->m_Name = "button";
    all->k26 = sr::Ref<OrvanEngine::Transform>(static_cast<OrvanEngine::Transform*>(GetOrCreateScriptingWrapper(transform)));
    all->flag = true;
    all->a1 = sr::NewArray<int8_t>(3);
    all->a2 = sr::NewArray<bool>(5);
    all->a11 = sr::NewArray<sr::Ref<System::String>>(2);
    (*all->a11)[0] = sr::Str("xy");
    all->a17 = sr::NewArray<OrvanEngine::Matrix4x4>(1);
    all->a23 = sr::NewArray<sr::Ref<Gradient>>(2);
    all->a25 = sr::NewArray<sr::Ref<GUIStyle>>(1);
    all->a26 = sr::NewArray<sr::Ref<OrvanEngine::Transform>>(2);
    (*all->a26)[1] = all->k26;
    all->nestedArray = sr::NewArray<sr::Ref<Inner>>(2);
    all->points = sr::NewArray<Point>(3);
    (*all->points)[1].tag = 4;

    const Bytes bytes = WriteFields(all.get());
    const TypeTree tree = DescribeFields(all.get());
    size_t position = 0;
    EXPECT_TRUE(WalkNode(tree, bytes, position));
    EXPECT_EQ(position, bytes.size());

    // The matrix element m01 is the second stored float.
    const TypeTree* matrix = Child(tree, "k17");
    ASSERT_TRUE(matrix);
    EXPECT_EQ(std::next(matrix->m_Children.begin())->m_Name, "e01");

    sr::Ref<AllKinds> back = sr::New<AllKinds>();
    EXPECT_EQ(ReadFields(back.get(), bytes).end, bytes.size());
    EXPECT_EQ(WriteFields(back.get()), bytes);
    EXPECT_EQ(back->k1, -3);
    EXPECT_EQ(back->k17.e01, 5.f);
    EXPECT_TRUE(back->k11 == "hello");
    ASSERT_TRUE(back->k25);
    ASSERT_NE(NativeOf(back->k25), nullptr);
    EXPECT_EQ(NativeOf(back->k25)->m_Name, "button");
    EXPECT_EQ(back->k26.get(), all->k26.get());
    EXPECT_EQ((*back->points)[1].tag, 4);
    ASSERT_TRUE(back->a25);
    EXPECT_NE(NativeOf((*back->a25)[0]), nullptr);
    DestroySingleObject(transform);
}

TEST_F(ScriptFieldTest, RemapPassesStyleReferencesInOrderAndStoresMappedObjects) {
    Object* first = Object::CreateByClassID(kClassTransform);
    Object* second = Object::CreateByClassID(kClassTransform);
    sr::Ref<StyleHolder> holder = sr::New<StyleHolder>();
    holder->style = sr::New<GUIStyle>();
    NativeOf(holder->style)->GetState(1).m_Background.SetInstanceID(100);
    NativeOf(holder->style)->GetState(6).m_Background.SetInstanceID(102);
    NativeOf(holder->style)->m_Font.SetInstanceID(104);
    holder->target = sr::Ref<OrvanEngine::Transform>(static_cast<OrvanEngine::Transform*>(GetOrCreateScriptingWrapper(first)));

    RecordingFunctor functor;
    functor.mapping = {{first->GetInstanceID(), second->GetInstanceID()}, {104, 106}};
    RemapTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    TransferScriptFields(transfer, holder.get(), holder->GetClass(), nullptr);

    ASSERT_EQ(functor.seen.size(), 10u + 0u);  // style (9), target (1), the empty targets array (0)
    EXPECT_EQ(std::vector<int>(functor.seen.begin(), functor.seen.begin() + 9),
              (std::vector<int>{0, 100, 0, 0, 0, 0, 102, 0, 104}));
    for (int flags : functor.flags) EXPECT_EQ(flags & 0x800, 0x800);
    EXPECT_EQ(NativeOf(holder->style)->m_Font.GetInstanceID(), 106);
    EXPECT_NE(NativeOf(holder->style), nullptr);
    EXPECT_EQ(static_cast<System::Object*>(holder->target.get()), GetOrCreateScriptingWrapper(second));
    ASSERT_TRUE(holder->targets);  // a null array becomes empty when assigning
    EXPECT_EQ(holder->targets->Length(), 0);
    DestroySingleObject(first);
    DestroySingleObject(second);
}

TEST_F(ScriptFieldTest, CallbacksRunAroundTheirOwnClassFields) {
    sr::Ref<WithCallbacks> object = sr::New<WithCallbacks>();
    const Bytes bytes = WriteFields(object.get());
    EXPECT_EQ(object->before, 1);
    EXPECT_EQ(object->after, 0);
    ASSERT_TRUE(object->inner);  // a null class field is filled by writing
    EXPECT_EQ(object->inner->before, 1);
    EXPECT_EQ(ReadFields(object.get(), bytes).end, bytes.size());
    EXPECT_EQ(object->after, 1);
    EXPECT_EQ(object->inner->after, 1);
    EXPECT_EQ(object->before, 1);
    DescribeFields(object.get());
    EXPECT_EQ(object->before, 1);
    EXPECT_EQ(object->after, 1);
}

// Fields of a value stored inside an object sit at their offsets less the
// object header: the array the value holds and the numbers around it are
// written from, and read back into, the value itself.
TEST_F(ScriptFieldTest, AnEmbeddedValuesArrayIsAddressedThroughTheValue) {
    sr::Ref<SampleHolder> source = sr::New<SampleHolder>();
    source->before = 1;
    source->samples.first = 2;
    source->samples.values = sr::NewArray<int32_t>(2);
    (*source->samples.values)[0] = 7;
    (*source->samples.values)[1] = 8;
    source->samples.last = 3;
    const Bytes bytes = WriteFields(source.get());
    EXPECT_EQ(bytes, (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 3, 0, 0, 0}));

    sr::Ref<SampleHolder> loaded = sr::New<SampleHolder>();
    EXPECT_EQ(ReadFields(loaded.get(), bytes).end, bytes.size());
    EXPECT_EQ(loaded->before, 1);
    EXPECT_EQ(loaded->samples.first, 2);
    ASSERT_TRUE(loaded->samples.values);
    ASSERT_EQ(loaded->samples.values->Length(), 2);
    EXPECT_EQ((*loaded->samples.values)[1], 8);
    EXPECT_EQ(loaded->samples.last, 3);
}

TEST_F(ScriptFieldTest, DepthLimitAndUnsupportedEnumsAreLogged) {
    scriptingtest::LogRecorder log;
    const ScriptFieldCommandList list = CollectList(Tree::StaticClass(), kScriptTransferWrite);
    EXPECT_EQ(log.With("Serialization depth limit exceeded at 'FieldTest::Tree'. There may be an object "
                       "composition cycle in one or more of your serialized classes.")
                  .size(),
              1u);
    EXPECT_TRUE(list.depthError);
    // Levels 0 to 8 keep their number; the arrays stop below level 8.
    int values = 0;
    for (const ScriptFieldCommand& c : list.commands)
        if (c.field && std::string(c.name) == "depthValue") ++values;
    EXPECT_EQ(values, 9);

    sr::Ref<EnumOverLong> wide = sr::New<EnumOverLong>();
    const Bytes bytes = WriteFields(wide.get());
    EXPECT_EQ(bytes, (Bytes{7, 0, 0, 0, 9, 0, 0, 0}));
    const char* unsupported = "Unsupported enum type 'FieldTest.LongEnum' used for field 'wide' in class 'EnumOverLong'";
    EXPECT_EQ(log.With(unsupported).size(), 1u);  // no cache: the one list of the transfer
    // Building the class's cache builds its four lists: one message each,
    // and none for later transfers.
    ScriptAssetCache* cache = CreateScriptAssetCache(EnumOverLong::StaticClass(), nullptr);
    ASSERT_TRUE(cache);
    EXPECT_EQ(WriteFields(wide.get(), cache), bytes);
    EXPECT_EQ(log.With(unsupported).size(), 5u);
    WriteFields(wide.get(), cache);
    EXPECT_EQ(log.With(unsupported).size(), 5u);
    cache->Release();
}

TEST_F(ScriptFieldTest, NullStylesAreWrittenAsDefaultsAndReadAsNewWrappers) {
    sr::Ref<StyleHolder> holder = sr::New<StyleHolder>();
    const Bytes bytes = WriteFields(holder.get());
    EXPECT_FALSE(holder->style);
    sr::Ref<StyleHolder> withDefault = sr::New<StyleHolder>();
    withDefault->style = sr::New<GUIStyle>();
    EXPECT_EQ(WriteFields(withDefault.get()), bytes);
    EXPECT_EQ(ReadFields(holder.get(), bytes).end, bytes.size());
    ASSERT_TRUE(holder->style);
    ASSERT_NE(NativeOf(holder->style), nullptr);
    EXPECT_TRUE(NativeOf(holder->style)->m_RichText);
}

struct HostileCase {
    const char* name;
    Bytes bytes;
};

TEST_F(ScriptFieldTest, HostileCountsAndLengthsFailTheReaderAndLeaveFieldsAlone) {
    auto withInt = [](std::initializer_list<int32_t> values) {
        Bytes out;
        for (int32_t v : values) PutInt(out, v);
        return out;
    };
    const HostileCase cases[] = {
        {"string length -1", withInt({1, 1, -1, 0})},
        {"string length 2^31-1", withInt({1, 1, 0x7fffffff, 0})},
    };
    for (const HostileCase& c : cases) {
        scriptingtest::LogRecorder log;
        sr::Ref<SmallBytes> small = sr::New<SmallBytes>();
        const ReadResult result = ReadFields(small.get(), c.bytes);
        EXPECT_TRUE(result.failed) << c.name;
        EXPECT_FALSE(log.entries.empty()) << c.name;
        ASSERT_TRUE(small->s) << c.name;
        EXPECT_TRUE(small->s == "") << c.name;
    }
    {
        // A string-array count far above the data: the array stays null.
        scriptingtest::LogRecorder log;
        sr::Ref<Arrays> arrays = sr::New<Arrays>();
        EXPECT_TRUE(ReadFields(arrays.get(), withInt({1000, 0})).failed);
        EXPECT_FALSE(arrays->strings);
        EXPECT_FALSE(log.entries.empty());
    }
    {
        // The same for an int array after three good fields.
        scriptingtest::LogRecorder log;
        sr::Ref<Arrays> arrays = sr::New<Arrays>();
        EXPECT_TRUE(ReadFields(arrays.get(), withInt({0, 0, 0, 1000, 1})).failed);
        ASSERT_TRUE(arrays->strings);
        EXPECT_EQ(arrays->strings->Length(), 0);
        EXPECT_FALSE(arrays->ints);
    }
    {
        scriptingtest::LogRecorder log;
        sr::Ref<Tree> tree = sr::New<Tree>();
        const ReadResult result = ReadFields(tree.get(), withInt({5, -1}));
        EXPECT_TRUE(result.failed);
        EXPECT_FALSE(tree->children);
        EXPECT_EQ(tree->depthValue, 5);
    }
}

TEST_F(ScriptFieldTest, TheFirstTransferBuildsAllFourListsOnceEvenFromTwoThreads) {
    ScriptAssetCache* cache = CreateScriptAssetCache(WithCallbacks::StaticClass(), nullptr);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->GetFieldCommandCacheSlot().load(), nullptr);
    sr::Ref<WithCallbacks> a = sr::New<WithCallbacks>();
    sr::Ref<WithCallbacks> b = sr::New<WithCallbacks>();
    a->inner = sr::New<Inner>();
    b->inner = sr::New<Inner>();
    std::atomic<int> ready{0};
    Bytes first, second;
    auto work = [&](WithCallbacks* object, Bytes& out) {
        sr::ScriptScope scope;
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        out = WriteFields(object, cache);
    };
    std::thread one(work, a.get(), std::ref(first));
    std::thread two(work, b.get(), std::ref(second));
    one.join();
    two.join();
    EXPECT_EQ(first, second);
    ScriptFieldCommandCache* built = cache->GetFieldCommandCacheSlot().load();
    ASSERT_TRUE(built);
    ASSERT_EQ(built->slotCount, 4u);
    const uint16_t keys[] = {1, 3, 6, 263};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(built->slots[i].key, keys[i]);
    // The first write built every kind's list with it.
    const ScriptFieldCommandList* writes = built->slots[1].list.load();
    ASSERT_TRUE(writes);
    for (int i : {0, 2, 3}) EXPECT_NE(built->slots[i].list.load(), nullptr) << keys[i];
    bool depthError = false;
    for (int i : {0, 2, 3}) {
        const ScriptFieldCommandList* list = GetScriptFieldCommands(cache, keys[i], depthError);
        EXPECT_EQ(list, built->slots[i].list.load());
        EXPECT_EQ(GetScriptFieldCommands(cache, keys[i], depthError), list);
    }
    // Each list is the one a build for its key alone makes.
    for (int i = 0; i < 4; ++i) {
        ScriptFieldCommandList fresh;
        CollectScriptFieldCommands(WithCallbacks::StaticClass(), &GetScriptingManager()->GetCommonClasses(), 0, keys[i],
                                   fresh, false);
        const ScriptFieldCommandList& kept = *built->slots[i].list.load();
        ASSERT_EQ(kept.commands.size(), fresh.commands.size()) << keys[i];
        for (size_t c = 0; c < fresh.commands.size(); ++c) {
            EXPECT_EQ(kept.commands[c].function, fresh.commands[c].function) << keys[i] << " " << c;
            EXPECT_EQ(kept.commands[c].field, fresh.commands[c].field) << keys[i] << " " << c;
            EXPECT_EQ(kept.commands[c].method, fresh.commands[c].method) << keys[i] << " " << c;
            EXPECT_EQ(kept.commands[c].subCommandCount, fresh.commands[c].subCommandCount) << keys[i] << " " << c;
        }
    }
    EXPECT_FALSE(depthError);
    // The remap list keeps only the callbacks (of the class and of its nested class).
    for (const ScriptFieldCommand& c : built->slots[3].list.load()->commands)
        EXPECT_TRUE(c.method || c.subCommandCount > 0);
    WriteFields(a.get(), cache);
    EXPECT_EQ(cache->GetFieldCommandCacheSlot().load(), built);
    EXPECT_EQ(built->slots[1].list.load(), writes);
    cache->Release();

    ScriptAssetCache* empty = CreateScriptAssetCache(Empty::StaticClass(), nullptr);
    for (uint16_t key : keys) {
        const ScriptFieldCommandList* list = GetScriptFieldCommands(empty, key, depthError);
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->commands.empty());
    }
    EXPECT_FALSE(depthError);
    empty->Release();

    // The depth message is logged by the first list built, not by each.
    scriptingtest::LogRecorder log;
    ScriptAssetCache* deep = CreateScriptAssetCache(Tree::StaticClass(), nullptr);
    for (uint16_t key : {keys[1], keys[0], keys[2]}) {
        bool deepError = false;
        ASSERT_TRUE(GetScriptFieldCommands(deep, key, deepError));
        EXPECT_TRUE(deepError) << key;
    }
    EXPECT_EQ(log.With("Serialization depth limit exceeded at 'FieldTest::Tree'. There may be an object "
                       "composition cycle in one or more of your serialized classes.")
                  .size(),
              1u);
    deep->Release();
}

TEST_F(ScriptFieldTest, AReferenceToAnObjectOfAnotherClassReadsAsNull) {
    Object* transform = Object::CreateByClassID(kClassTransform);
    Object* gameObject = Object::CreateByClassID(kClassGameObject);
    ASSERT_TRUE(transform && gameObject);
    ASSERT_TRUE(GetOrCreateScriptingWrapper(gameObject));
    const struct {
        Object* object;
        bool kept;
    } cases[] = {{transform, true}, {gameObject, false}};
    for (const auto& c : cases) {
        Bytes bytes;
        PutInt(bytes, c.object->GetInstanceID());
        PutInt(bytes, 0);
        sr::Ref<RefHolder> holder = sr::New<RefHolder>();
        EXPECT_EQ(ReadFields(holder.get(), bytes).end, bytes.size());
        EXPECT_EQ(holder->target.get() != nullptr, c.kept);
    }
    DestroySingleObject(transform);
    DestroySingleObject(gameObject);
}

TEST_F(ScriptFieldTest, ScriptComponentsCarryTheirScriptFieldsAfterTheirOwn) {
    auto* behaviour = static_cast<ScriptBehaviour*>(Object::CreateByClassID(kClassScriptBehaviour));
    ASSERT_TRUE(behaviour);
    AssignScriptClass(*behaviour, Runner::StaticClass(), nullptr);
    auto* runner = static_cast<Runner*>(behaviour->GetCachedScriptWrapper());
    ASSERT_TRUE(runner);
    runner->lane = 3;
    runner->label = sr::Str("left");
    const CoreTest::Bytes bytes = CoreTest::WriteObject(*behaviour);

    auto* loaded = static_cast<ScriptBehaviour*>(Object::CreateByClassID(kClassScriptBehaviour));
    AssignScriptClass(*loaded, Runner::StaticClass(), nullptr);
    auto* loadedRunner = static_cast<Runner*>(loaded->GetCachedScriptWrapper());
    ASSERT_TRUE(loadedRunner);
    EXPECT_EQ(CoreTest::ReadObject(*loaded, bytes), bytes.size());
    loadedRunner = static_cast<Runner*>(loaded->GetCachedScriptWrapper());
    ASSERT_TRUE(loadedRunner);
    EXPECT_EQ(loadedRunner->lane, 3);
    EXPECT_TRUE(loadedRunner->label == "left");
    // The script's fields follow the native ones: the last bytes are theirs.
    const Bytes tail(bytes.end() - 12, bytes.end());
    EXPECT_EQ(tail, (Bytes{3, 0, 0, 0, 4, 0, 0, 0, 'l', 'e', 'f', 't'}));
    DestroySingleObject(behaviour);
    DestroySingleObject(loaded);
}

TEST_F(ScriptFieldTest, TheLoadingThreadResolvesReferencesThroughTheLoadedObjects) {
    Object* transform = Object::CreateByClassID(kClassTransform);
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(transform);
    sr::Ref<StyleHolder> holder = sr::New<StyleHolder>();
    sr::Ref<StyleHolder> source = sr::New<StyleHolder>();
    source->target = sr::Ref<OrvanEngine::Transform>(static_cast<OrvanEngine::Transform*>(wrapper));
    const Bytes bytes = WriteFields(source.get());
    std::thread loader([&] {
        sr::ScriptScope scope;
        EXPECT_EQ(ReadFields(holder.get(), bytes, kTransferLoadingThread).end, bytes.size());
    });
    loader.join();
    EXPECT_EQ(static_cast<System::Object*>(holder->target.get()), wrapper);
    EXPECT_EQ(InstanceIDToScriptingObject(0, kTransferLoadingThread), nullptr);
    DestroySingleObject(transform);
}

}  // namespace
}  // namespace fieldtest
