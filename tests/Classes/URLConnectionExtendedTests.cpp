#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Classes/Orvan/URLConnectionExtended.h"
#include "tests/Classes/ClassesTestSupport.h"

namespace {

TEST(URLConnectionExtended, HeaderMapToDictionary) {
    host::Value empty = HeaderMapToDictionary({});
    ASSERT_TRUE(empty.isDictionary());
    EXPECT_TRUE(empty.dictionaryValue().empty());

    host::Value headers = HeaderMapToDictionary({{"Accept", "*/*"}, {"X-Orvan-Version", "4.7.2f1"}});
    ASSERT_EQ(headers.dictionaryValue().size(), 2u);
    ASSERT_NE(headers.find("X-Orvan-Version"), nullptr);
    EXPECT_EQ(headers.find("X-Orvan-Version")->stringValue(), "4.7.2f1");
}

TEST(URLConnectionExtended, TheRequestRunsOnTheQueueThreadAndTheHandlerGetsItAll) {
    classestest::TempFolder folder;
    classestest::WriteText(folder.file("answer.txt"), "forty-two");

    OperationQueue queue;
    std::thread::id handlerThread;
    std::string body;
    std::string error = "not called";
    host::URLRequest request;
    request.url = "file://" + folder.file("answer.txt");
    customSendAsynchronousRequest(request, queue,
                                  [&](const URLResponse&, const std::vector<uint8_t>& data, const std::string& e) {
                                      handlerThread = std::this_thread::get_id();
                                      body.assign(data.begin(), data.end());
                                      error = e;
                                  });
    host::URLRequest missing;
    missing.url = "file://" + folder.file("missing.txt");
    std::string missingError;
    customSendAsynchronousRequest(missing, queue,
                                  [&](const URLResponse&, const std::vector<uint8_t>&, const std::string& e) {
                                      missingError = e;
                                  });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(body, "forty-two");
    EXPECT_EQ(error, "");
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    EXPECT_FALSE(missingError.empty());
}

}  // namespace
