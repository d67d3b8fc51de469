#include "tests/Runtime/Serialize/SerializeTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

namespace SerializeTest {

std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}
void ClearHookLog() { HookLog().clear(); }
std::atomic<int>& ThreadedHookCount() {
    static std::atomic<int> count{0};
    return count;
}

std::function<void(Material&, int)> Material::s_OnAfterLoad;
std::function<void(Material&)> Material::s_OnAfterLoadThreaded;

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_Numbers, "m_Numbers");
    transfer.Transfer(m_Follow, "m_Follow", kMetaFlagFollowReference);
    transfer.Transfer(m_Plain, "m_Plain");
    int32_t blobSize = int32_t(m_Blob.size());
    transfer.TransferTypeless(blobSize, "m_Blob");
    if constexpr (TransferFunction::IsReading()) m_Blob.resize(size_t(blobSize));
    transfer.TransferTypelessData(blobSize, m_Blob.data());
    transfer.Transfer(m_Flag, "m_Flag");
    transfer.Align();
}
ORVAN_DEFINE_TRANSFER(Material)

void Material::OnAfterLoad(int mode) {
    const std::string name = GetName();
    HookLog().push_back("Material" + (name.empty() ? std::string() : "[" + name + "]") + ".AfterLoad" +
                        std::to_string(mode));
    if (s_OnAfterLoad) s_OnAfterLoad(*this, mode);
}

void Material::OnAfterLoadThreaded() {
    ThreadedHookCount().fetch_add(1);
    if (s_OnAfterLoadThreaded) s_OnAfterLoadThreaded(*this);
}

template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTimestep, "m_FixedTimestep");
}
ORVAN_DEFINE_TRANSFER(TimeManager)

void TimeManager::OnAfterLoad(int mode) { HookLog().push_back("TimeManager.AfterLoad" + std::to_string(mode)); }

void Animator::OnAfterLoad(int mode) { HookLog().push_back("Animator.AfterLoad" + std::to_string(mode)); }

ORVAN_IMPLEMENT_OBJECT_CLASS(Material, nullptr, nullptr, nullptr)
ORVAN_IMPLEMENT_OBJECT_CLASS(TimeManager, nullptr, nullptr, nullptr)
ORVAN_IMPLEMENT_OBJECT_CLASS(Animator, &Animator::InitializeClass, nullptr, &Animator::CleanupClass)

Material* NewMaterial(const char* name, int value) {
    auto* material = static_cast<Material*>(Object::CreateByClassID(kClassMaterial));
    material->SetName(name);
    material->m_Value = value;
    return material;
}

void DestroyLoaded(const std::vector<int>& instanceIDs) {
    for (int id : instanceIDs)
        if (Object* object = Object::FindLoadedObject(id)) DestroySingleObject(object);
}

// --- Writing ---

ScratchWriter::ScratchWriter() : m_Manager(std::make_unique<PathNamePersistentManager>(2)) {}

ScratchWriter::~ScratchWriter() {
    for (Object* object : m_Objects) DestroySingleObject(object);
    m_Manager.reset();
}

Material* ScratchWriter::NewMaterial(const char* name, int value) {
    Material* material = SerializeTest::NewMaterial(name, value);
    m_Objects.push_back(material);
    return material;
}

Bytes ScratchWriter::Write(const char* path, std::initializer_list<SerializedFileObject> objects) {
    DynamicArray<uint8_t> out;
    EXPECT_TRUE(SerializedFileWriter::WriteToMemory(*m_Manager, path, std::span(objects.begin(), objects.size()), out));
    return Bytes(out.begin(), out.end());
}

Bytes ThreeMaterialFile(const char* path) {
    ScratchWriter writer;
    Material* one = writer.NewMaterial("one", 10);
    Material* two = writer.NewMaterial("two", 20);
    Material* five = writer.NewMaterial("five", 50);
    one->m_Follow = PPtr<Object>(two);
    one->m_Plain = PPtr<Object>(five);
    return writer.Write(path, {{five, 5}, {one, 1}, {two, 2}});
}

// --- Bytes ---

uint32_t GetBE32(const Bytes& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}
void PutBE32(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24);
    b[at + 1] = uint8_t(v >> 16);
    b[at + 2] = uint8_t(v >> 8);
    b[at + 3] = uint8_t(v);
}
uint32_t GetLE32(const Bytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void PutLE32(Bytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void PutLE16(Bytes& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

DynamicArray<uint8_t> ToArray(const Bytes& bytes) {
    DynamicArray<uint8_t> array;
    array.ResizeUninitialized(bytes.size());
    if (!bytes.empty()) std::memcpy(array.data(), bytes.data(), bytes.size());
    return array;
}

// --- Files ---

TempFolder::TempFolder() {
    const char* base = std::getenv("ORVAN_TEST_TMP");
    const std::string root = base && *base ? base : "/tmp";
    std::filesystem::create_directories(root);
    std::string pattern = root + "/serialized-XXXXXX";
    m_Path = mkdtemp(pattern.data()) ? pattern : root;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

std::string TempFolder::Write(const char* name, const Bytes& bytes) const {
    const std::string path = File(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

MemoryBlocks::MemoryBlocks(const Bytes& bytes, size_t leadingBytes) : m_Data(leadingBytes, 0) {
    m_Data.insert(m_Data.end(), bytes.begin(), bytes.end());
    for (size_t at = 0; at < m_Data.size() || at == 0; at += kSerializedFileMemoryBlockSize)
        m_Blocks.push_back(m_Data.data() + at);
}

}  // namespace SerializeTest
