#include "Runtime/Core/Objects/TextAsset.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

TextAsset::TextAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
TextAsset::~TextAsset() = default;

template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
    transfer.Transfer(m_PathName, "m_PathName");
}

ORVAN_DEFINE_TRANSFER(TextAsset)
ORVAN_INSTANTIATE_TRANSFER(TextAsset)

bool TextAsset::SetScript(const EngineString& text) {
    m_Script = text;
    return true;
}

const EngineString& TextAsset::GetScriptClassName() const {
    static const EngineString empty;
    return empty;
}

ORVAN_DEFINE_OBJECT_PRODUCE(TextAsset)
