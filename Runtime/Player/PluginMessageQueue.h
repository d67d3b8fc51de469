#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

// A counted byte string that owns its buffer (length + 1 bytes, NUL at the
// end). Made from a null C string, or copied from a string of length 0, it
// has no buffer; readers take a missing buffer as the empty string.
class PluginString {
public:
    PluginString() = default;
    explicit PluginString(const char* text);
    PluginString(const char* bytes, int32_t length);
    PluginString(const PluginString& other);
    PluginString(PluginString&& other) noexcept;
    PluginString& operator=(const PluginString& other);
    PluginString& operator=(PluginString&& other) noexcept;
    ~PluginString();

    int32_t length() const { return m_Length; }
    bool hasBuffer() const { return m_Buffer != nullptr; }
    // Never null.
    const char* c_str() const { return m_Buffer ? m_Buffer : ""; }

private:
    void Assign(const char* bytes, int32_t length);
    void Release();

    int32_t m_Length = 0;
    char* m_Buffer = nullptr;
};

// The argument of a message. Every queued message carries a text (kind 4),
// integer -1, real -1 and no items; copies copy the items deeply.
struct PluginMessageValue {
    static constexpr int32_t kKindText = 4;

    int32_t kind = kKindText;
    int32_t integer = -1;
    float real = -1.0f;
    PluginString text;
    std::vector<PluginMessageValue, STLAllocator<PluginMessageValue, kMemNewDelete>> items;
};

struct PluginMessage {
    PluginString objectName;
    PluginString methodName;
    PluginMessageValue argument;
};

// Native code's messages to scene objects: any thread appends, the main
// thread delivers them all once per frame. One per process.
class PluginMessageQueue {
public:
    // Appends copies of the records in order, under the mutex.
    void Push(int count, const PluginMessage* records);
    // Delivers and removes every queued message (SendMessage).
    void Drain();
    size_t GetCount();
    // Removes and returns every queued message, undelivered (tests).
    std::vector<PluginMessage> TakeAllForTesting();

private:
    Mutex m_Mutex;  // recursive: a delivery may queue more on the main thread
    std::vector<PluginMessage, STLAllocator<PluginMessage, kMemNewDelete>> m_Messages;
};

// Created on the first call (once, also when several threads call first);
// kept until the process ends.
PluginMessageQueue& GetPluginMessageQueue();

// Queues one message; any thread. Null names and a null text are taken as
// empty.
void PluginSendMessage(const char* objectName, const char* methodName, const char* text);

// The player loop's drain: every message to the named object's script
// components, in append order, messages appended during the drain included.
// The mutex stays held for the whole drain, so another thread's message waits
// for the next frame.
void SendMessage(PluginMessageQueue& queue);
