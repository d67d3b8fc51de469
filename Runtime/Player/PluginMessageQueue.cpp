#include "Runtime/Player/PluginMessageQueue.h"

#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"

PluginString::PluginString(const char* text) {
    if (text) Assign(text, int32_t(std::strlen(text)));
}

PluginString::PluginString(const char* bytes, int32_t length) {
    if (bytes) Assign(bytes, length);
}

PluginString::PluginString(const PluginString& other) {
    if (other.m_Length > 0) Assign(other.m_Buffer, other.m_Length);
}

PluginString::PluginString(PluginString&& other) noexcept
    : m_Length(std::exchange(other.m_Length, 0)), m_Buffer(std::exchange(other.m_Buffer, nullptr)) {}

PluginString& PluginString::operator=(const PluginString& other) {
    if (this != &other) {
        Release();
        if (other.m_Length > 0) Assign(other.m_Buffer, other.m_Length);
    }
    return *this;
}

PluginString& PluginString::operator=(PluginString&& other) noexcept {
    if (this != &other) {
        Release();
        m_Length = std::exchange(other.m_Length, 0);
        m_Buffer = std::exchange(other.m_Buffer, nullptr);
    }
    return *this;
}

PluginString::~PluginString() { Release(); }

void PluginString::Assign(const char* bytes, int32_t length) {
    m_Length = length;
    m_Buffer = static_cast<char*>(ORVAN_MALLOC(kMemNewDelete, size_t(length) + 1));
    std::memcpy(m_Buffer, bytes, size_t(length));
    m_Buffer[length] = '\0';
}

void PluginString::Release() {
    if (m_Buffer) ORVAN_FREE(kMemNewDelete, m_Buffer);
    m_Buffer = nullptr;
    m_Length = 0;
}

void PluginMessageQueue::Push(int count, const PluginMessage* records) {
    MutexLock lock(m_Mutex);
    for (int i = 0; i < count; ++i) m_Messages.push_back(records[i]);
}

size_t PluginMessageQueue::GetCount() {
    MutexLock lock(m_Mutex);
    return m_Messages.size();
}

void PluginMessageQueue::Drain() {
    MutexLock lock(m_Mutex);
    // By index, re-reading the length after every delivery: a delivery may
    // append (and so move the list's storage). The names and the text live in
    // buffers of their own, which a move leaves in place.
    for (size_t j = 0; j < m_Messages.size(); ++j) {
        const char* objectName = m_Messages[j].objectName.c_str();
        Orvan::Component* target = GetCoreServices().FindGameObjectByPath(objectName);
        if (!target) {
            ConsolePrintf("SendMessage: object %s not found!\n", objectName);
            continue;
        }
        const PluginString& text = m_Messages[j].argument.text;
        Orvan::GameObject* gameObject = target->GetGameObjectPtr();
        bool received = gameObject && GetScriptingServices().SendScriptMessage(
                                          *gameObject, m_Messages[j].methodName.c_str(), text.c_str(), text.length());
        if (!received)
            ConsolePrintf("SendMessage: object %s does not have receiver for function %s!\n",
                          m_Messages[j].objectName.c_str(), m_Messages[j].methodName.c_str());
    }
    m_Messages.clear();
}

PluginMessageQueue& GetPluginMessageQueue() {
    // Never destroyed: plugin threads may still append while the process ends.
    alignas(PluginMessageQueue) static unsigned char storage[sizeof(PluginMessageQueue)];
    static PluginMessageQueue* queue = ::new (storage) PluginMessageQueue();
    return *queue;
}

std::vector<PluginMessage> PluginMessageQueue::TakeAllForTesting() {
    m_Mutex.Lock();
    std::vector<PluginMessage> taken(m_Messages.begin(), m_Messages.end());
    m_Messages.clear();
    m_Mutex.Unlock();
    return taken;
}

void PluginSendMessage(const char* objectName, const char* methodName, const char* text) {
    PluginMessage message;
    message.objectName = PluginString(objectName);
    message.methodName = PluginString(methodName);
    // A null text is the empty text, as null names are.
    message.argument.text = PluginString(text ? text : "");
    GetPluginMessageQueue().Push(1, &message);
}

void SendMessage(PluginMessageQueue& queue) { queue.Drain(); }
