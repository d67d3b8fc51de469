#include "Runtime/Graphics/SparseTexture.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

template <class TransferFunction>
void SparseTexture::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapping()) return;
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MipCount, "m_MipCount");
    transfer.Transfer(m_Format, "m_Format");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

ORVAN_DEFINE_TRANSFER(SparseTexture)
ORVAN_INSTANTIATE_TRANSFER(SparseTexture)
ORVAN_DEFINE_OBJECT_PRODUCE(SparseTexture)
