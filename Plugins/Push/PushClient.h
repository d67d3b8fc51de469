#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Where the push service is: its app id (also the signing consumer key), the
// consumer secret and the API base address ending in "/". Deployment
// configuration: without an app id or address nothing is sent.
struct PushDeployment {
    std::string appId;
    std::string secret;
    std::string baseAddress;
};
// ORVAN_PUSH_APP_ID, ORVAN_PUSH_SECRET, ORVAN_PUSH_BASE_ADDRESS.
PushDeployment PushDeploymentFromEnvironment();

// The client of the publisher's push service. Registers the device's push
// token under the player's login (the social network's "sn-<id>", Game
// Center's "gc-<id>", else the advertising identifier), unregisters it, sends
// person-to-person messages and counts opened messages. Every request is a
// form POST signed with OAuth 1.0 (HMAC-SHA1, consumer key and secret, no
// token), to the deployment's address; the game's own server there is
// trusted through the root it is named with (ORVAN_GAME_SERVER_ROOT). An
// answer counts only as a 2xx with the service's {"status":"ok"}; it is
// logged, and nothing else is done with it. Age-blocked at start: no registration,
// permission request or message until the game clears the block. Main
// thread; answers come back on the main run loop.
class PushClient {
public:
    static constexpr const char* kApiVersion = "1.7.0";

    static void setDeployment(PushDeployment deployment);

    static void OnPushPermissionsGranted(const std::vector<uint8_t>& token);
    static void RegisterDevice();
    static void registerDeviceWithIdentifier(const std::string& prefix, const std::string& identifier);
    static void SendPushWithNetworkID(const std::string& receiver, const std::string& message);
    static void sendMessageCounter(const std::string& messageId);
    // Tags under the device (the game sends none): a tags text; one value
    // under "tag<index>" (negative: empty); a tags text with one value per
    // number under "tag1", "tag2", ... The identifier goes along when given.
    // Held back while blocked, as they carry the advertising identifier.
    static void sendTags(const std::string& tags, const std::string& guid);
    static void sendSingleTag(int32_t value, int32_t index, const std::string& guid);
    static void sendTagsAndSingleTag(const std::string& tags, const std::vector<int64_t>& numbers,
                                     const std::string& guid);
    // "1,,3" for 1, -1, 3 (a negative number gives only its comma).
    static std::string getTagsString(const std::vector<int64_t>& numbers);
    // A broadcast: the message to the target systems, with further
    // parameters.
    static void notificationRegist(const std::string& message, const std::string& sendOs,
                                   const std::map<std::string, std::string>& optionalParams);
    static void unregistDevice();
    static void RequestPermissonForNotifications();
    static void AgeBlockFeature(bool blocked);
    static bool ageBlocked();
    // The advertising identifier's text, or none.
    static std::optional<std::string> getDeivceID();

    // --- The signing steps ---
    static std::string urlEncode(const std::string& text);
    static std::string hmacsha1(const std::string& text, const std::string& secret);
    // Keys sorted case-insensitively, "key=<encoded value>" joined by "&".
    static std::string retrieveParams(const std::map<std::string, std::string>& params);
    static std::string signatureBaseString(const std::string& method, const std::string& url,
                                           const std::map<std::string, std::string>& params);
    static void post(const std::string& path, const std::map<std::string, std::string>& params);

    // Waits for every request sent so far to end (tests and the exit).
    static void waitForRequests();
    // The requests whose threads have not been joined yet (tests).
    static size_t requestsNotJoined();
    static void resetForTesting();
};
