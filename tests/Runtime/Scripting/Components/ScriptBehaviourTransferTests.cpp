#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Core/Objects/TextAsset.h"
#include "tests/Runtime/Scripting/Components/ComponentTestSupport.h"

using namespace componenttest;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Write(Object& object) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(0);
    transfer.GetCachedWriter().InitWrite(sink);
    object.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return Bytes(buffer.begin(), buffer.end());
}

void Read(Object& object, const Bytes& bytes) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(0);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.TransferRead(transfer);
}

int s_FieldReads = 0;
void CountFieldRead(ScriptBehaviour&, BinaryReadTransfer&) { ++s_FieldReads; }

// The script-field transfer replaced by a counter.
class ScriptBehaviourTransfer : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        saved = GetScriptFieldTransfers();
        ScriptFieldTransfers counting;
        counting.read = &CountFieldRead;
        SetScriptFieldTransfers(counting);
        s_FieldReads = 0;
    }
    void TearDown() override {
        SetScriptFieldTransfers(saved);
        ComponentFixture::TearDown();
    }
    ScriptFieldTransfers saved;
};

TEST_F(ScriptBehaviourTransfer, ReadingTheSameScriptKeepsTheInstanceAndRereadsOnlyItsFields) {
    ScriptBehaviour* behaviour = Add(ReceiverScript::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    void* instance = behaviour->GetCachedScriptWrapper();
    const Bytes bytes = Write(*behaviour);
    Read(*behaviour, bytes);
    EXPECT_EQ(behaviour->GetCachedScriptWrapper(), instance);
    EXPECT_EQ(s_FieldReads, 1);
}

TEST_F(ScriptBehaviourTransfer, ReadingAnotherScriptRebindsBeforeTheFieldsAreRead) {
    ScriptBehaviour* source = Add(UpdateOnlyScript::StaticClass(), NewGameObject("Source"));
    ScriptBehaviour* target = Add(ReceiverScript::StaticClass());
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    void* before = target->GetCachedScriptWrapper();
    Read(*target, Write(*source));
    EXPECT_NE(target->GetCachedScriptWrapper(), before);
    EXPECT_EQ(GetScriptBehaviourClass(*target), UpdateOnlyScript::StaticClass());
    EXPECT_EQ(target->GetScriptInstanceID(), source->GetScriptInstanceID());
    EXPECT_EQ(s_FieldReads, 1);
}

TEST_F(ScriptBehaviourTransfer, ATextWithZeroBytesSurvivesAWriteAndRead) {
    auto* text = static_cast<TextAsset*>(Object::CreateByClassID(kClassTextAsset));
    ASSERT_NE(text, nullptr);
    const char raw[] = {'a', '\0', 'b', '\0'};
    text->SetScript(EngineString(raw, sizeof raw));
    auto* copy = static_cast<TextAsset*>(Object::CreateByClassID(kClassTextAsset));
    Read(*copy, Write(*text));
    EXPECT_EQ(copy->GetScript().size(), sizeof raw);
    EXPECT_EQ(copy->GetScript(), text->GetScript());
    EXPECT_TRUE(copy->GetScriptClassName().empty());
    DestroySingleObject(text);
    DestroySingleObject(copy);
}

}  // namespace
