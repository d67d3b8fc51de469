#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"

class Object;

// A native receiver of one message; its result is not used.
using MessageHandler = void (*)(Object* receiver, int messageIndex, MessageData& data);
// True when the receiver will react to the message.
using CanHandleMessageTest = bool (*)(Object* receiver, int messageIndex, MessageData& data);

// Turns the handlers that classes register per message into one
// class-by-message bit table, so that a send costs one bit test per
// component. Indices follow the byte order of all message names. Built at
// start-up on the main thread; read-only once resolved.
class MessageHandlerRegistry {
public:
    template <class T>
    using Vector = std::vector<T, STLAllocator<T, kMemNewDelete>>;

    struct ClassRecord {
        Vector<MessageHandler> handlers;         // by message index; null for none
        Vector<int> expectedParameterClasses;    // by message index; 0 for not checked
        MessageHandler genericHandler = nullptr;
        CanHandleMessageTest canHandle = nullptr;
    };

    // Gives every identifier of the list without option 0x2 its index
    // (byte order of names) and reports conflicting definitions of one name;
    // the first definition of a name is used.
    void Initialize(MessageIdentifier* const* identifiers, size_t count);

    // The record of the class (grown to cover every component class) gets
    // the handler and the kind it expects (0 for any) at the message's index.
    void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessageHandler handler,
                                int expectedParameterClass);
    void RegisterAllMessagesHandler(int classID, MessageHandler genericHandler, CanHandleMessageTest canHandle);

    // Flattens the handlers along the class tree (the nearest base wins, a
    // class's own registrations stay) and builds the bit table; a handler
    // expecting another kind than its message's is reported and dropped.
    void ResolveMessageHandlers();
    bool IsResolved() const { return m_Resolved; }

    // The bit of class and message; false for anything out of range.
    bool CanHandleMessage(int classID, int messageIndex) const {
        if (unsigned(classID) >= unsigned(m_ClassCount) || unsigned(messageIndex) >= unsigned(m_MessageCount))
            return false;
        const size_t bit = size_t(classID) + size_t(messageIndex) * size_t(m_ClassCount);
        return (m_Bits[bit >> 6] >> (bit & 63)) & 1u;
    }
    // The class's handler at the index, else its generic handler.
    void HandleMessage(int classID, Object* receiver, int messageIndex, MessageData& data);
    // Like the bit, but a generic handler's can-handle test is asked.
    bool WillHandle(Object* receiver, int classID, int messageIndex);

    int GetMessageCount() const { return m_MessageCount; }
    int GetClassCount() const { return m_ClassCount; }
    const MessageIdentifier& GetMessageIdentifierAt(int index) const { return m_Messages[size_t(index)]; }
    const char* GetMessageName(int index) const { return m_Messages[size_t(index)].name; }
    int GetMessageParameterClass(int index) const { return m_Messages[size_t(index)].parameterClass; }
    // -1 for a name without index.
    int FindMessageIndex(const char* name) const;
    // Differs after each Initialize of any registry: what a caller kept of
    // the indices by name holds while it reads the same.
    uint64_t GetIndexVersion() const { return m_IndexVersion; }
    // Differs after each Initialize or ResolveMessageHandlers of any
    // registry (never 0): what a caller kept of CanHandleMessage's answers
    // holds while it reads the same.
    uint64_t GetHandlerVersion() const { return m_HandlerVersion; }

private:
    struct NameLess {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };

    static bool HasMessageCallback(const ClassRecord& record, const MessageIdentifier& message);
    void GrowPendingRecords(int classID);

    Vector<ClassRecord> m_PendingRecords;  // while classes register
    Vector<ClassRecord> m_Classes;         // once resolved
    Vector<MessageIdentifier> m_Messages;  // by index
    std::map<const char*, int, NameLess, STLAllocator<std::pair<const char* const, int>, kMemNewDelete>>
        m_NameToIndex;
    Vector<uint64_t> m_Bits;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    int m_HighestComponentClassID = -1;
    uint64_t m_IndexVersion = 0;
    uint64_t m_HandlerVersion = 0;
    bool m_Resolved = false;
};

// The engine's registry: created from the identifier list during engine
// start-up, resolved in the graphics start-up, freed with the GameObject
// class's clean-up. Null outside that span.
void CreateMessageHandlerRegistry();
void ResolveMessageHandlers();
void DestroyMessageHandlerRegistry();
MessageHandlerRegistry* GetMessageHandlerRegistry();

// Registration on the engine's registry (class initialise callbacks).
void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessageHandler handler,
                            int expectedParameterClass = 0);
void RegisterAllMessagesHandler(int classID, MessageHandler genericHandler, CanHandleMessageTest canHandle);

// Sends to one object of any class, by the class ID of its object word:
// delivered when that class handles the message, else nothing.
void SendMessageToComponent(Object* receiver, const MessageIdentifier& message, MessageData& data);
