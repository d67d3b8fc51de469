#include "Runtime/Core/Objects/MessageHandler.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"

namespace {

MessageHandlerRegistry* s_MessageRegistry = nullptr;
std::atomic<uint64_t> s_IndexVersions{0};

void ReportError(const std::string& text) { LogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogError, 0, 0); }

}  // namespace

void MessageHandlerRegistry::Initialize(MessageIdentifier* const* identifiers, size_t count) {
    std::map<const char*, MessageIdentifier*, NameLess> byName;
    for (size_t i = 0; i < count; ++i) {
        MessageIdentifier* message = identifiers[i];
        if (message->HasOption(MessageIdentifier::kLeftOutOfRegistry)) continue;
        auto [it, inserted] = byName.emplace(message->name, message);
        if (inserted) continue;
        const MessageIdentifier& first = *it->second;
        const std::string conflict = std::string("There are conflicting definitions of the message: ") +
                                     message->name +
                                     ". The parameter of one message has to be the same across all definitions "
                                     "of that message.";
        if (first.parameterClass != message->parameterClass) ReportError(conflict);
        const char* a = first.scriptParameterType ? first.scriptParameterType : "";
        const char* b = message->scriptParameterType ? message->scriptParameterType : "";
        if (std::strcmp(a, b) != 0) ReportError(conflict);
        if (first.options != message->options)
            ReportError(std::string("There are conflicting options of the message: ") + message->name);
    }

    m_Messages.clear();
    m_NameToIndex.clear();
    m_Messages.reserve(byName.size());
    int index = 0;
    for (const auto& [name, message] : byName) {
        m_NameToIndex.emplace(message->name, index);
        m_Messages.push_back(*message);
        m_Messages.back().messageIndex = index;
        ++index;
    }
    m_MessageCount = index;
    m_IndexVersion = ++s_IndexVersions;
    m_HandlerVersion = m_IndexVersion;

    for (size_t i = 0; i < count; ++i) {
        MessageIdentifier* message = identifiers[i];
        if (message->HasOption(MessageIdentifier::kLeftOutOfRegistry)) continue;
        auto it = m_NameToIndex.find(message->name);
        if (it != m_NameToIndex.end()) message->messageIndex = it->second;
    }
}

int MessageHandlerRegistry::FindMessageIndex(const char* name) const {
    if (!name) return -1;
    auto it = m_NameToIndex.find(name);
    return it != m_NameToIndex.end() ? it->second : -1;
}

void MessageHandlerRegistry::GrowPendingRecords(int classID) {
    if (m_HighestComponentClassID < 0) {
        std::vector<int> components;
        Object::FindAllDerivedClasses(kClassComponent, components, false);
        m_HighestComponentClassID = components.empty() ? 0 : components.back();
    }
    const int highest = classID > m_HighestComponentClassID ? classID : m_HighestComponentClassID;
    if (m_PendingRecords.size() < size_t(highest) + 1) m_PendingRecords.resize(size_t(highest) + 1);
}

void MessageHandlerRegistry::RegisterMessageHandler(int classID, const MessageIdentifier& message,
                                                    MessageHandler handler, int expectedParameterClass) {
    const int index = message.messageIndex;
    if (classID < 0 || index < 0) return;
    GrowPendingRecords(classID);
    ClassRecord& record = m_PendingRecords[size_t(classID)];
    if (record.handlers.size() < size_t(index) + 1) {
        record.handlers.resize(size_t(index) + 1, nullptr);
        record.expectedParameterClasses.resize(size_t(index) + 1, 0);
    }
    record.handlers[size_t(index)] = handler;
    record.expectedParameterClasses[size_t(index)] = expectedParameterClass;
}

void MessageHandlerRegistry::RegisterAllMessagesHandler(int classID, MessageHandler genericHandler,
                                                        CanHandleMessageTest canHandle) {
    if (classID < 0) return;
    GrowPendingRecords(classID);
    ClassRecord& record = m_PendingRecords[size_t(classID)];
    record.genericHandler = genericHandler;
    record.canHandle = canHandle;
}

bool MessageHandlerRegistry::HasMessageCallback(const ClassRecord& record, const MessageIdentifier& message) {
    const size_t index = size_t(message.messageIndex);
    if (index < record.handlers.size() && record.handlers[index]) return true;
    return record.genericHandler && message.HasOption(MessageIdentifier::kSendToScripts);
}

void MessageHandlerRegistry::ResolveMessageHandlers() {
    std::vector<int> classes;
    Object::FindAllDerivedClasses(kClassObject, classes, false);
    const int classCount = classes.empty() ? 1 : classes.back() + 1;
    m_PendingRecords.resize(size_t(classCount));

    for (int classID : classes) {
        ClassRecord& record = m_PendingRecords[size_t(classID)];
        for (int base = Object::GetSuperClassID(classID); base != 0; base = Object::GetSuperClassID(base)) {
            const ClassRecord& baseRecord = m_PendingRecords[size_t(base)];
            if (record.handlers.size() < baseRecord.handlers.size()) {
                record.handlers.resize(baseRecord.handlers.size(), nullptr);
                record.expectedParameterClasses.resize(baseRecord.handlers.size(), 0);
            }
            for (size_t m = 0; m < baseRecord.handlers.size(); ++m) {
                if (record.handlers[m] || !baseRecord.handlers[m]) continue;
                record.handlers[m] = baseRecord.handlers[m];
                record.expectedParameterClasses[m] = baseRecord.expectedParameterClasses[m];
            }
            if (!record.genericHandler && baseRecord.genericHandler) {
                record.genericHandler = baseRecord.genericHandler;
                record.canHandle = baseRecord.canHandle;
            }
        }
    }

    m_Classes = std::move(m_PendingRecords);
    m_PendingRecords = Vector<ClassRecord>();
    m_ClassCount = classCount;

    const size_t bitCount = size_t(m_ClassCount) * size_t(m_MessageCount);
    m_Bits.assign((bitCount + 63) / 64, 0);
    for (int c = 0; c < m_ClassCount; ++c) {
        const ClassRecord& record = m_Classes[size_t(c)];
        for (int m = 0; m < m_MessageCount; ++m) {
            const MessageIdentifier& message = m_Messages[size_t(m)];
            if (!HasMessageCallback(record, message)) continue;
            const bool beyond = size_t(m) >= record.handlers.size();
            const int expected = beyond ? 0 : record.expectedParameterClasses[size_t(m)];
            if (beyond || expected == 0 || expected == message.parameterClass) {
                const size_t bit = size_t(c) + size_t(m) * size_t(m_ClassCount);
                m_Bits[bit >> 6] |= uint64_t(1) << (bit & 63);
                continue;
            }
            char text[512];
            std::snprintf(text, sizeof text,
                          "The message: %s in the class with classID: %d uses a parameter type that is different "
                          "from the message's parameter type: %d != %d.",
                          message.name, c, expected, message.parameterClass);
            ReportError(text);
        }
    }
    m_Resolved = true;
    m_HandlerVersion = ++s_IndexVersions;
}

void MessageHandlerRegistry::HandleMessage(int classID, Object* receiver, int messageIndex, MessageData& data) {
    if (unsigned(classID) >= unsigned(m_ClassCount)) return;
    const ClassRecord& record = m_Classes[size_t(classID)];
    if (size_t(messageIndex) < record.handlers.size() && record.handlers[size_t(messageIndex)]) {
        record.handlers[size_t(messageIndex)](receiver, messageIndex, data);
        return;
    }
    if (record.genericHandler) record.genericHandler(receiver, messageIndex, data);
}

bool MessageHandlerRegistry::WillHandle(Object* receiver, int classID, int messageIndex) {
    if (unsigned(classID) >= unsigned(m_ClassCount) || unsigned(messageIndex) >= unsigned(m_MessageCount))
        return false;
    const ClassRecord& record = m_Classes[size_t(classID)];
    if (size_t(messageIndex) < record.handlers.size() && record.handlers[size_t(messageIndex)]) return true;
    if (!record.genericHandler || !m_Messages[size_t(messageIndex)].HasOption(MessageIdentifier::kSendToScripts))
        return false;
    if (!record.canHandle) return true;
    MessageData none;
    return record.canHandle(receiver, messageIndex, none);
}

void CreateMessageHandlerRegistry() {
    if (!s_MessageRegistry) s_MessageRegistry = ORVAN_NEW(MessageHandlerRegistry, kMemNewDelete);
    MessageHandlerRegistry::Vector<MessageIdentifier*> list;
    for (MessageIdentifier* m = GetMessageIdentifierList(); m; m = m->GetNextInList()) list.push_back(m);
    s_MessageRegistry->Initialize(list.data(), list.size());
}

void ResolveMessageHandlers() {
    if (s_MessageRegistry) s_MessageRegistry->ResolveMessageHandlers();
}

void DestroyMessageHandlerRegistry() {
    ORVAN_DELETE(s_MessageRegistry, kMemNewDelete);
    s_MessageRegistry = nullptr;
}

MessageHandlerRegistry* GetMessageHandlerRegistry() { return s_MessageRegistry; }

void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessageHandler handler,
                            int expectedParameterClass) {
    if (s_MessageRegistry) s_MessageRegistry->RegisterMessageHandler(classID, message, handler, expectedParameterClass);
}

void RegisterAllMessagesHandler(int classID, MessageHandler genericHandler, CanHandleMessageTest canHandle) {
    if (s_MessageRegistry) s_MessageRegistry->RegisterAllMessagesHandler(classID, genericHandler, canHandle);
}

void SendMessageToComponent(Object* receiver, const MessageIdentifier& message, MessageData& data) {
    if (!receiver || !s_MessageRegistry) return;
    const int classID = receiver->GetStoredClassID();
    if (s_MessageRegistry->CanHandleMessage(classID, message.messageIndex))
        s_MessageRegistry->HandleMessage(classID, receiver, message.messageIndex, data);
}

void RegisterMessageHandlers(ModuleRegistry& registry) {
    registry.AddEngineHook(kEngineHookCreateMessageHandlerRegistry, &CreateMessageHandlerRegistry);
    registry.AddEngineHook(kEngineHookResolveMessageHandlers, &ResolveMessageHandlers);
    registry.AddEngineHook(kEngineHookDestroyMessageIdentifierList, &DestroyMessageIdentifierList);
}
