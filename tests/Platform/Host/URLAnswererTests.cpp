// A request answered in the process: the answerer's body arrives as a
// file's would and the transfer finishes; an address it does not serve is
// loaded as usual, and without an answerer nothing is answered.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Platform/Host/URLConnection.h"
#include "tests/support/URLOutcome.h"

namespace {

using testurl::URLOutcome;

URLOutcome FetchAnswered(const std::string& url) {
    host::URLRequest request;
    request.url = url;
    URLOutcome outcome;
    host::URLConnection connection(std::move(request), &outcome);
    while (!connection.IsFinished()) {
        connection.WaitForEvents();
        connection.DeliverEvents();
    }
    EXPECT_EQ(connection.ResultCode(), 0) << url;
    return outcome;
}

TEST(URLAnswerer, ServesItsOwnAddressesAndLeavesTheRestToTheLoader) {
    host::SetURLEventPoster([](std::function<void()>) {});
    const std::string file =
        (std::filesystem::temp_directory_path() / ("url-answer-" + std::to_string(getpid()) + ".txt")).string();
    std::ofstream(file) << "on disk";
    host::SetURLAnswerer([](const std::string& url, std::string& body) {
        if (url.rfind("file:///served/", 0) != 0) return false;
        body = "answered " + url.substr(15);
        return true;
    });
    const URLOutcome served = FetchAnswered("file:///served/now?x=1");
    EXPECT_EQ(served.end, "finished");
    EXPECT_EQ(served.body, "answered now?x=1");
    EXPECT_EQ(FetchAnswered("file://" + file).body, "on disk");

    host::SetURLAnswerer(nullptr);
    std::ofstream(file) << "again";
    EXPECT_EQ(FetchAnswered("file://" + file).body, "again");
    std::filesystem::remove(file);
    host::SetURLEventPoster(nullptr);
}

}  // namespace
