#include "Runtime/AssetBundles/AssetBundle.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Web/WebStream.h"
#include "Runtime/Resources/ResourceNames.h"

namespace {

constexpr int kHideFlagDontUnload = 4;

bool KeyLess(const AssetBundle::ContainerEntry& a, const AssetBundle::ContainerEntry& b) {
    return std::strcmp(a.first.c_str(), b.first.c_str()) < 0;
}

}  // namespace

AssetBundle::AssetBundle(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {
    SetHideFlags(kHideFlagDontUnload);
}

AssetBundle::~AssetBundle() {
    SetStream(nullptr);
    if (m_CachedFiles) ORVAN_DELETE(m_CachedFiles, kMemFile);
    if (m_OwnedFiles) ORVAN_DELETE(m_OwnedFiles, kMemFile);
}

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.TransferWithTypeString(m_Container, "m_Container", "map");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
    transfer.Transfer(m_ClassCompatibility, "m_ClassCompatibility");
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
    // A multimap read as it was stored: duplicates kept, equal keys in order.
    if constexpr (TransferFunction::IsReading()) std::stable_sort(m_Container.begin(), m_Container.end(), KeyLess);
}

ORVAN_DEFINE_TRANSFER(AssetBundle)

AssetBundle::Range AssetBundle::FindEntriesByName(const char* name) const {
    const ContainerEntry key{ToLowerASCII(name), AssetInfo{}};
    return std::equal_range(m_Container.begin(), m_Container.end(), key, KeyLess);
}

void AssetBundle::AddEntry(const char* key, const AssetInfo& info) {
    ContainerEntry entry{EngineString(key ? key : ""), info};
    auto at = std::upper_bound(m_Container.begin(), m_Container.end(), entry, KeyLess);
    m_Container.insert(at, std::move(entry));
}

void AssetBundle::SetStream(WebStream* stream) {
    if (stream) stream->Retain();
    if (m_Stream) m_Stream->Release();
    m_Stream = stream;
}

ORVAN_DEFINE_OBJECT_PRODUCE(AssetBundle)

PreloadData::PreloadData(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

PreloadData::~PreloadData() = default;

template <class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}

ORVAN_DEFINE_TRANSFER(PreloadData)

ORVAN_DEFINE_OBJECT_PRODUCE(PreloadData)
