// The messages a peer takes from the network: a hosting manager with one
// joined player, a host behind a relay proxy, a client manager that has
// joined a host, and the master server's answers. Each input is a run of
// messages, each one byte naming its receiver, two bytes (little-endian) of
// length, then the message. The managers are made afresh for each input, on
// sockets of 127.0.0.1 that no one else talks to: what they send to the
// made-up peers goes nowhere.
#include <cstring>
#include <memory>
#include <string>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Platform/Net/BitStream.h"
#include "Platform/Net/LightweightDatabase.h"
#include "Platform/Net/Peer.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/StateDeltaPacker.h"

using namespace OrvanNet;

namespace {

template <class T>
struct ObjectDeleter {
    void operator()(T* object) const { DestroySingleObject(object); }
};
template <class T>
using ObjectPtr = std::unique_ptr<T, ObjectDeleter<T>>;

template <class T>
ObjectPtr<T> Make(int classID) {
    return ObjectPtr<T>(static_cast<T*>(Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault)));
}

SystemAddress Loopback(uint16_t port) {
    SystemAddress address;
    address.FromString("127.0.0.1:" + std::to_string(port));
    return address;
}

// The joined player, as the host sees it, someone not connected at all, and
// the relay proxy.
const uint16_t kPlayerPort = 40001, kStrangerPort = 40002, kProxyPort = 40003;

void Deliver(NetworkManager& manager, const SystemAddress& from, const uint8_t* data, size_t size) {
    auto packet = std::make_unique<Packet>();
    packet->data.assign(data, data + size);
    packet->sender = from;
    manager.GetPeer().PushPacket(std::move(packet));
    manager.PumpNetwork();
}

void Deliver(NetworkManager& manager, const SystemAddress& from, const BitStream& message) {
    Deliver(manager, from, message.GetData(), message.GetNumberOfBytesUsed());
}

}  // namespace

int FuzzNetworkMessages(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    ObjectPtr<NetworkManager> host = Make<NetworkManager>(kClassNetworkManager);
    ObjectPtr<NetworkManager> client = Make<NetworkManager>(kClassNetworkManager);
    ObjectPtr<NetworkManager> relayed = Make<NetworkManager>(kClassNetworkManager);
    ObjectPtr<MasterServerInterface> master = Make<MasterServerInterface>(kClassMasterServerInterface);
    if (!host || !client || !relayed || !master) return 0;
    const SystemAddress player = Loopback(kPlayerPort), stranger = Loopback(kStrangerPort);
    const SystemAddress proxy = Loopback(kProxyPort);
    relayed->SetProxy("127.0.0.1", kProxyPort, "", true);
    if (!host->StartServer(0, 4, "", "127.0.0.1") || !client->GetPeer().Startup(1, 0, "127.0.0.1") ||
        !relayed->StartServer(0, 4, "", "127.0.0.1"))
        return 0;
    // Each manager pumps its own master-server client, none the global one.
    host->SetMasterServer(master.get());
    client->SetMasterServer(master.get());
    relayed->SetMasterServer(master.get());
    master->SetNetworkManager(client.get());
    const SystemAddress hostAddress = host->GetInternalAddress();

    // The player's hello reaches the host; the host's acceptance and player
    // ID reach the client.
    BitStream hello;
    hello.WriteU8(kIDClientInit);
    hello.WriteI32(1);
    Deliver(*host, player, hello);
    const uint8_t accepted = kIDConnectionRequestAccepted;
    Deliver(*client, hostAddress, &accepted, 1);
    BitStream playerID;
    playerID.WriteU8(kIDSetPlayerID);
    for (int32_t value : {1, 0, 1, 50, 2, 1, 2}) playerID.WriteI32(value);
    Deliver(*client, hostAddress, playerID);

    size_t at = 0;
    while (size - at >= 3) {
        const uint8_t receiver = data[at];
        const size_t length = std::min<size_t>(size_t(data[at + 1]) | size_t(data[at + 2]) << 8, size - at - 3);
        const uint8_t* message = data + at + 3;
        at += 3 + length;
        if (length == 0) continue;
        switch (receiver % 6) {
            case 0: Deliver(*host, player, message, length); break;
            case 1: Deliver(*host, stranger, message, length); break;
            case 2: Deliver(*client, hostAddress, message, length); break;
            case 3: Deliver(*client, stranger, message, length); break;
            case 5: Deliver(*relayed, proxy, message, length); break;
            default: {
                // A redirection names a new master server and facilitator,
                // which the client would then connect to: not from here.
                if (message[0] == 201) break;
                Packet packet;
                packet.data.assign(message, message + length);
                packet.sender = master->GetMasterServerAddress();
                master->HandleMessage(packet);
                break;
            }
        }
    }
    master->ShutdownNetworkOnQuit();
    relayed->Disconnect(0);
    client->Disconnect(0);
    host->Disconnect(0);
    return 0;
}

namespace {

// Receivers as the entry point reads them.
enum SeedReceiver : uint8_t {
    kHostFromPlayer = 0,
    kHostFromStranger = 1,
    kClientFromHost = 2,
    kMasterAnswer = 4,
    kRelayedHostFromProxy = 5,
};

void AddMessage(FuzzBytes& input, SeedReceiver receiver, const BitStream& message) {
    const size_t length = message.GetNumberOfBytesUsed();
    input.push_back(receiver);
    input.push_back(uint8_t(length));
    input.push_back(uint8_t(length >> 8));
    input.insert(input.end(), message.GetData(), message.GetData() + length);
}

// An RPC envelope: name, timestamp bit, then the parameters' bits.
BitStream RPCMessage(const std::string& name, const BitStream& params) {
    BitStream out;
    out.WriteU8(kIDRemoteProcedureCall);
    out.WriteU8(uint8_t(name.size()));
    out.WriteBytes(name.data(), name.size());
    out.WriteBit(false);
    out.WriteU32(uint32_t(params.GetNumberOfBitsUsed()));
    out.CopyBits(params, 0, params.GetNumberOfBitsUsed());
    return out;
}

BitStream ViewIDParams(const NetworkViewID& id) {
    BitStream params;
    WriteCompactViewID(id, params);
    return params;
}

}  // namespace

std::vector<FuzzBytes> NetworkMessageSeeds() {
    std::vector<FuzzBytes> seeds;
    {
        // The joined player asks for view IDs, destroys a view, clears its
        // buffered RPCs and leaves.
        FuzzBytes input;
        AddMessage(input, kHostFromPlayer, RPCMessage("__RPCRequestViewIDBatch", BitStream()));
        AddMessage(input, kHostFromPlayer, RPCMessage("__RPCNetworkDestroy", ViewIDParams(NetworkViewID::Allocated(51))));
        BitStream remove;
        remove.WriteU8(kIDRemoveRPCs);
        remove.WriteI32(1);
        WriteCompactViewID(NetworkViewID::Allocated(51), remove);
        remove.WriteU32(0xFFFFFFFFu);
        AddMessage(input, kHostFromPlayer, remove);
        BitStream hello;
        hello.WriteU8(kIDClientInit);
        hello.WriteI32(1);
        AddMessage(input, kHostFromStranger, hello);
        BitStream leave;
        leave.WriteU8(kIDDisconnectionNotification);
        AddMessage(input, kHostFromPlayer, leave);
        seeds.push_back(std::move(input));
    }
    {
        // The host hands the client a batch, instantiates a prefab and sends
        // a timestamped state update.
        FuzzBytes input;
        BitStream batch;
        batch.WriteU32(3);
        AddMessage(input, kClientFromHost, RPCMessage("__RPCReceiveViewIDBatch", batch));
        BitStream fields;
        {
            StateDeltaPacker packer(fields, false);
            int32_t group = 0, word = 7, count = 1;
            uint8_t component = 255;
            NetVector3 position{1, 2, 3};
            NetQuaternion rotation{0, 0, 0, 1};
            packer.SerializeInt(group);
            for (int i = 0; i < 4; ++i) packer.SerializeInt(word);
            packer.SerializeByte(component);
            packer.SerializeVector3(position);
            packer.SerializeQuaternion(rotation);
            packer.SerializeInt(count);
        }
        WriteCompactViewID(NetworkViewID::Allocated(2), fields);
        AddMessage(input, kClientFromHost, RPCMessage("__RPCNetworkInstantiate", fields));
        BitStream state;
        state.WriteU8(kIDTimestamp);
        state.WriteU64(1234);
        state.WriteU8(kIDStateUpdate);
        WriteCompactViewID(NetworkViewID::Scene(1), state);
        state.WriteFloat(0.5f);
        AddMessage(input, kClientFromHost, state);
        seeds.push_back(std::move(input));
    }
    {
        // The master server's identifier, a notice and a host list.
        FuzzBytes input;
        BitStream identifier;
        identifier.WriteU8(200);
        identifier.WriteU32(9);
        AddMessage(input, kMasterAnswer, identifier);
        const std::string notice = "maintenance at noon";
        BitStream text;
        text.WriteU8(202);
        text.WriteU32(uint32_t(notice.size()));
        text.WriteBytes(notice.data(), notice.size());
        AddMessage(input, kMasterAnswer, text);
        DatabaseTable table;
        const char* names[] = {"id",      "ip",    "port",   "lastPing", "NAT",     "gameName", "connectedPlayers",
                               "limit",   "pass",  "IP",     "port2",    "comment", "guid"};
        const CellType types[] = {kCellNumeric, kCellString, kCellNumeric, kCellNumeric, kCellNumeric,
                                  kCellString,  kCellNumeric, kCellNumeric, kCellNumeric, kCellBinary,
                                  kCellNumeric, kCellString,  kCellString};
        for (size_t i = 0; i < 13; ++i) table.columns.push_back({names[i], types[i]});
        std::vector<uint8_t> ip(16, 0);
        std::memcpy(ip.data(), "127.0.0.1", 9);
        DatabaseTable::Row row;
        row.cells = {DatabaseCell::Number(1),  DatabaseCell::Text("127.0.0.1"), DatabaseCell::Number(25000),
                     DatabaseCell::Number(0),  DatabaseCell::Number(0),         DatabaseCell::Text("runner"),
                     DatabaseCell::Number(1),  DatabaseCell::Number(4),         DatabaseCell::Number(0),
                     DatabaseCell::Binary(ip), DatabaseCell::Number(25000),     DatabaseCell::Text("a game"),
                     DatabaseCell::Text("42")};
        table.rows.push_back(row);
        BitStream list;
        list.WriteU8(kIDDatabaseQueryReply);
        WriteTable(list, table);
        AddMessage(input, kMasterAnswer, list);
        seeds.push_back(std::move(input));
    }
    {
        // Through the proxy: the relay service's answer, then a client's
        // hello, an RPC and a state update behind its address.
        FuzzBytes input;
        BitStream answer;
        answer.WriteU8(kIDProxyServerInit);
        answer.WriteI32(1);
        answer.WriteU16(25001);
        AddMessage(input, kRelayedHostFromProxy, answer);
        SystemAddress client;
        client.FromString("127.0.0.1:40010");
        // The proxy's header: the client's address, then the client's message.
        auto relayed = [&client]() {
            BitStream out;
            out.WriteU8(kIDProxyRelayed);
            WriteWireAddress(out, client);
            return out;
        };
        BitStream hello = relayed();
        hello.WriteU8(kIDClientInit);
        hello.WriteI32(1);
        hello.WriteI32(1);
        AddMessage(input, kRelayedHostFromProxy, hello);
        const BitStream rpc = RPCMessage("__RPCRequestViewIDBatch", BitStream());
        BitStream relayedRPC = relayed();
        relayedRPC.CopyBits(rpc, 0, rpc.GetNumberOfBitsUsed());
        AddMessage(input, kRelayedHostFromProxy, relayedRPC);
        BitStream state = relayed();
        state.WriteU8(kIDStateUpdate);
        WriteCompactViewID(NetworkViewID::Scene(1), state);
        AddMessage(input, kRelayedHostFromProxy, state);
        seeds.push_back(std::move(input));
    }
    return seeds;
}
