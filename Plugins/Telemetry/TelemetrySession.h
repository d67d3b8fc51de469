#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/Value.h"

// What the session tells the objects that registered an interest. The
// notification is null when the call comes from registering or leaving.
class TelemetrySessionEventProtocol {
public:
    virtual void sessionEventChangedToForeGround(const host::Notification* notification) = 0;
    virtual void sessionEventChangedToBackGround(const host::Notification* notification) = 0;

protected:
    ~TelemetrySessionEventProtocol() = default;
};

// The telemetry session (KWTSession): one foreground period, its identifier,
// its length and the play time across runs, kept in
// <support>/KWTDK/Common/Current/app.state ("version", "playtime"). One
// session object at a time, made by the first registration and dropped
// with the last. Main thread.
class TelemetrySession {
public:
    static bool registerInterest(TelemetrySessionEventProtocol* object);
    static bool unregisterInterest(TelemetrySessionEventProtocol* object);
    static std::optional<std::string> identifier();
    static std::optional<std::string> identifier(const std::string& suffix);
    static bool initialSession();
    static bool updatedSession();
    static float sessionStartTime();
    static uint64_t sessionLength();
    static uint64_t totalPlayTime();
    static void prepareInstance();
    static void simulateChangedToForeGround();
    static void simulateChangedToBackGround();
    static void clearInterestedObjects();
    // The state file's path.
    static std::string getSaveFileName();

    ~TelemetrySession();

private:
    TelemetrySession();
    void prepareNewSession();
    void loadAppProperties();
    void saveAppProperties();
    bool checkUpdateState() const;
    void foreground(const host::Notification* notification);
    void background(const host::Notification* notification);
    uint64_t length() const;

    bool m_RespondToBackground = false;
    bool m_InitialSession = false;
    bool m_UpdatedSession = false;
    std::vector<TelemetrySessionEventProtocol*> m_Interested;
    std::string m_SessionId;
    host::Value m_AppProperties = host::Value::MakeDictionary();
    std::string m_SaveFile;
    uint64_t m_SessionStartTime = 0;
    uint64_t m_StartPlayTime = 0;
    host::NotificationCenter::Token m_ForegroundToken = 0;
    host::NotificationCenter::Token m_BackgroundToken = 0;
};
