#include "Runtime/Core/Misc/SharedString.h"

#include <atomic>
#include <cstring>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/CommonStringTable.h"

namespace {
// Before the table exists (static initialisers) and after it is gone,
// strings point here rather than at a dangling entry.
// Even-aligned: bit 0 of a string word marks shared storage.
alignas(4) const char kStaticEmpty[] = "";

const char* CommonEmptyString() {
    CommonStringTable* table = GetCommonStringTable();
    return table ? table->GetEmptyString() : kStaticEmpty;
}

uint32_t* SharedHeaderOf(uintptr_t word) { return reinterpret_cast<uint32_t*>((word - 1) - 4); }
}  // namespace

SharedString::SharedString() : m_Word(reinterpret_cast<uintptr_t>(CommonEmptyString())) {}

SharedString::SharedString(const char* text, MemoryLabel label) : m_Word(MakeWord(text, label)) {}

SharedString::SharedString(const SharedString& other) : m_Word(ShareWord(other.m_Word)) {}

SharedString& SharedString::operator=(const SharedString& other) {
    Copy(other);
    return *this;
}

SharedString& SharedString::operator=(SharedString&& other) noexcept {
    if (this != &other) {
        Release();
        m_Word = other.m_Word;
        other.m_Word = 0;
    }
    return *this;
}

uintptr_t SharedString::MakeWord(const char* text, MemoryLabel label) {
    if (!text) text = "";
    if (CommonStringTable* table = GetCommonStringTable()) {
        if (const char* common = table->Find(text)) return reinterpret_cast<uintptr_t>(common);
    } else if (*text == '\0') {
        return reinterpret_cast<uintptr_t>(kStaticEmpty);
    }
    const size_t length = std::strlen(text);
    uint8_t* block = static_cast<uint8_t*>(MallocWithLabel(length + 5, 16, label, 0, __FILE__, __LINE__));
    if (!block) return reinterpret_cast<uintptr_t>(CommonEmptyString());
    const uint32_t header = 1u | (uint32_t(label) << 16);
    std::memcpy(block, &header, sizeof(header));
    std::memcpy(block + 4, text, length + 1);
    return reinterpret_cast<uintptr_t>(block + 4) + 1;
}

uintptr_t SharedString::ShareWord(uintptr_t word) {
    if ((word & 1) == 0) return word;
    std::atomic_ref<uint32_t> header(*SharedHeaderOf(word));
    uint32_t current = header.load();
    for (;;) {
        if ((current & kMaxShareCount) == kMaxShareCount) {
            // One more share would carry into the label bits.
            return MakeWord(reinterpret_cast<const char*>(word - 1), MemoryLabel(current >> 16));
        }
        if (header.compare_exchange_weak(current, current + 1)) return word;
    }
}

void SharedString::ReleaseWord(uintptr_t word) {
    if ((word & 1) == 0) return;
    std::atomic_ref<uint32_t> header(*SharedHeaderOf(word));
    const uint32_t before = header.fetch_sub(1);
    if ((before & kMaxShareCount) == 1) FreeWithLabel(SharedHeaderOf(word), MemoryLabel(before >> 16));
}

void SharedString::SetToEmpty() {
    Release();
    m_Word = reinterpret_cast<uintptr_t>(CommonEmptyString());
}

void SharedString::Assign(const char* text, MemoryLabel label) {
    // The new word first: text may be this string's own characters.
    const uintptr_t word = MakeWord(text, label);
    ReleaseWord(m_Word);
    m_Word = word;
}

void SharedString::Copy(const SharedString& other) {
    const uintptr_t word = ShareWord(other.m_Word);
    ReleaseWord(m_Word);
    m_Word = word;
}

void SharedString::Release() {
    ReleaseWord(m_Word);
    m_Word = 0;
}

const char* SharedString::c_str() const {
    const char* text = reinterpret_cast<const char*>(m_Word & ~uintptr_t(1));
    return text ? text : kStaticEmpty;
}

bool operator==(const SharedString& a, const SharedString& b) {
    return a.GetWord() == b.GetWord() || std::strcmp(a.c_str(), b.c_str()) == 0;
}

bool operator==(const SharedString& a, const char* b) { return std::strcmp(a.c_str(), b ? b : "") == 0; }
