// netservices: the four loopback services in one process. Prints their
// ports, then one line for every row stored or removed and every other
// thing they do, and exits by itself.
//
//   netservices [--seconds N] [--exit-after-removals N] [--proxy-relay-port P]
//               [--tester-reply] [--nat-type T]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Platform/Net/Services/NetServices.h"

namespace {

bool ParseNumber(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && out >= low && out <= high;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: netservices [--seconds N (1-600, default 30)] [--exit-after-removals N]\n"
                 "                   [--proxy-relay-port P] [--tester-reply] [--nat-type T (0-255)]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long seconds = 30, removals = 0, relayPort = -1, natType = 0;
    bool testerReply = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seconds") && hasValue) {
            if (!ParseNumber(argv[++i], 1, 600, seconds)) return Usage();
        } else if (!std::strcmp(argv[i], "--exit-after-removals") && hasValue) {
            if (!ParseNumber(argv[++i], 1, 1000000, removals)) return Usage();
        } else if (!std::strcmp(argv[i], "--proxy-relay-port") && hasValue) {
            if (!ParseNumber(argv[++i], 0, 65535, relayPort)) return Usage();
        } else if (!std::strcmp(argv[i], "--nat-type") && hasValue) {
            if (!ParseNumber(argv[++i], 0, 255, natType)) return Usage();
        } else if (!std::strcmp(argv[i], "--tester-reply")) {
            testerReply = true;
        } else {
            return Usage();
        }
    }
    OrvanNet::NetServices services;
    services.SetReport([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!services.Start()) {
        std::fprintf(stderr, "netservices: could not bind the services to 127.0.0.1\n");
        return 1;
    }
    if (relayPort >= 0) services.proxy.SetRelayPort(int(relayPort));
    services.tester.SetConnectBack(!testerReply);
    services.tester.SetNatType(uint8_t(natType));
    std::printf("master server 127.0.0.1:%u\n", unsigned(services.master.GetPort()));
    std::printf("facilitator 127.0.0.1:%u\n", unsigned(services.facilitator.GetPort()));
    std::printf("connection tester 127.0.0.1:%u\n", unsigned(services.tester.GetPort()));
    std::printf("relay proxy 127.0.0.1:%u\n", unsigned(services.proxy.GetPort()));
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        services.Pump();
        if (removals > 0 && services.master.RemovedCount() >= removals) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    services.Stop();
    return 0;
}
