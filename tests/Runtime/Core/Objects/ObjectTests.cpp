#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {

TEST(Object, ConstructionFillsTheObjectWord) {
    EditorExtension object(kMemTexture, kCreateObjectDefault);
    EXPECT_EQ(object.GetInstanceID(), 0);
    EXPECT_EQ(object.GetMemoryLabel(), kMemTexture);
    EXPECT_EQ(object.GetHideFlags(), 0);
    EXPECT_FALSE(object.IsPersistent());
    EXPECT_EQ(object.GetStoredClassID(), 0);    // set when the instance ID is assigned
    EXPECT_EQ(object.GetEventList(), nullptr);
    EXPECT_EQ(object.GetCachedScriptWrapper(), nullptr);
    EXPECT_EQ(object.GetScriptWrapperHandle(), 0u);
}

TEST(Object, OwnedBitFollowsTheLabelsAllocator) {
    // The object heaps keep a header per block; the temporary stack does not.
    EditorExtension tracked(kMemBaseObject, kCreateObjectDefault);
    EditorExtension temporary(kMemTempAlloc, kCreateObjectDefault);
    EXPECT_TRUE(tracked.IsOwnedByAllocator());
    EXPECT_FALSE(temporary.IsOwnedByAllocator());

    Object* produced = Object::GetClassInfo(kClassEditorExtension)->factory(kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(produced, nullptr);
    EXPECT_TRUE(produced->IsOwnedByAllocator());
    EXPECT_EQ(produced->GetObjectWord() & 0x7FFFu, uint32_t(kMemBaseObject) | (1u << 13));
    DeleteObjectWithLabel(produced, kMemBaseObject);
}

TEST(Object, WordFieldsDoNotDisturbEachOther) {
    EditorExtension object(kMemWinRTTLS, kCreateObjectDefault);
    object.SetHideFlags(0x1F);  // only the low 4 bits are kept
    object.SetIsPersistent(true);
    object.SetStoredClassID(kClassWheelJoint2D);
    EXPECT_EQ(object.GetHideFlags(), 0xF);
    EXPECT_TRUE(object.IsPersistent());
    EXPECT_EQ(object.GetStoredClassID(), kClassWheelJoint2D);
    EXPECT_EQ(object.GetMemoryLabel(), kMemWinRTTLS);
    EXPECT_EQ(object.GetObjectWord() & (1u << 14), 0u);

    object.SetHideFlags(0x2);
    object.SetIsPersistent(false);
    object.SetStoredClassID(kClassGameObject);
    const uint32_t owned = object.GetObjectWord() & (1u << 13);
    EXPECT_EQ(object.GetObjectWord(),
              uint32_t(kMemWinRTTLS) | owned | (0x2u << 15) | (uint32_t(kClassGameObject) << 20));
}

TEST(Object, DefaultVirtualOperations) {
    EditorExtension object(kMemDefault, kCreateObjectDefault);
    Object& base = object;
    EXPECT_FALSE(base.ReleaseOnMainThread());
    EXPECT_STREQ(base.GetName(), "");
    base.SetName("ignored");
    EXPECT_STREQ(base.GetName(), "");
    EXPECT_FALSE(base.SkipInReferenceScan());
    EXPECT_EQ(base.GetOwnedDataSize(), 0u);
    EXPECT_FALSE(base.TypeTreeDependsOnInstance());
    EXPECT_EQ(base.GetClassID(), kClassEditorExtension);
}

TEST(Object, ClassNameAndCastCheckReadTheStoredClassID) {
    EditorExtension object(kMemDefault, kCreateObjectDefault);
    object.SetStoredClassID(kClassGameObject);
    EXPECT_STREQ(object.GetClassName(), "GameObject");
    EXPECT_TRUE(Object::IsDerivedFrom(&object, kClassEditorExtension));
    EXPECT_FALSE(Object::IsDerivedFrom(&object, kClassComponent));
    EXPECT_FALSE(Object::IsDerivedFrom(nullptr, kClassObject));
    object.SetStoredClassID(7);
    EXPECT_STREQ(object.GetClassName(), "");
}

// A class written with the declaration and transfer macros; it borrows the
// ID of a class this binary only has as a placeholder.
class MacroClass : public EditorExtension {
public:
    using EditorExtension::EditorExtension;
    std::string m_Seen;
};

class Pipeline : public MacroClass {
    ORVAN_DECLARE_OBJECT_CLASS(Pipeline, MacroClass)
    ORVAN_DECLARE_TRANSFER

public:
    using MacroClass::MacroClass;
};

template <class TransferFunction>
void Pipeline::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsWriting())
        m_Seen += "write ";
    else
        m_Seen += "other ";
}

ORVAN_DEFINE_TRANSFER(Pipeline)
Object* Pipeline::Produce(MemoryLabel label, ObjectCreationMode mode) { return ProduceObject<Pipeline>(label, mode); }

TEST(Object, DeclarationAndTransferMacros) {
    static_assert(Pipeline::kClassID == kClassPipeline);
    static_assert(std::is_same_v<Pipeline::Super, MacroClass>);
    EXPECT_STREQ(Pipeline::kClassName, "Pipeline");

    Object* object = Pipeline::Produce(kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassID(), kClassPipeline);
    EXPECT_EQ(object->GetMemoryLabel(), kMemBaseObject);

    BinaryWriteTransfer writer;
    BinaryReadTransfer reader;
    RemapTransfer remapper(0, false);
    object->TransferWrite(writer);
    object->TransferRead(reader);
    object->TransferRemap(remapper);
    EXPECT_EQ(static_cast<Pipeline*>(object)->m_Seen, "write other other ");
    DeleteObjectWithLabel(object, kMemBaseObject);
}

}  // namespace
