#pragma once
#include <cstdint>

#include "Runtime/Core/Memory/MemoryLabels.h"

// One-word name string. An untagged word points at a common string (see
// CommonStringTable) or is null after Release; a word with bit 0 set is the
// address of the characters of an owned block, plus one. The block starts 4
// bytes before the characters with a header: reference count in the low 16
// bits, memory label in the high 16. Copies share the block; the count is
// changed atomically, so copies may be made and dropped on any thread.
class SharedString {
public:
    // Points at the common empty text.
    SharedString();
    SharedString(const char* text, MemoryLabel label);
    ~SharedString() { Release(); }
    SharedString(const SharedString& other);
    SharedString& operator=(const SharedString& other);
    SharedString(SharedString&& other) noexcept : m_Word(other.m_Word) { other.m_Word = 0; }
    SharedString& operator=(SharedString&& other) noexcept;

    // Points at the common empty text.
    void SetToEmpty();
    // A common string is pointed at; any other text is copied into a block
    // allocated under `label`. The table of common strings must exist.
    void Assign(const char* text, MemoryLabel label);
    // Shares other's block (one atomic increment); a block already shared by
    // 65,535 strings is copied instead, since its count cannot go higher.
    void Copy(const SharedString& other);
    // Drops this string's share (the last one frees the block under its
    // label); the word becomes null.
    void Release();
    void Destroy() { Release(); }

    // The text; "" after Release.
    const char* c_str() const;
    bool IsOwned() const { return (m_Word & 1) != 0; }
    bool IsNull() const { return m_Word == 0; }
    uintptr_t GetWord() const { return m_Word; }

    static constexpr uint32_t kMaxShareCount = 0xFFFF;

private:
    static uintptr_t MakeWord(const char* text, MemoryLabel label);
    static uintptr_t ShareWord(uintptr_t word);
    static void ReleaseWord(uintptr_t word);

    uintptr_t m_Word;
};

bool operator==(const SharedString& a, const SharedString& b);
bool operator==(const SharedString& a, const char* b);
