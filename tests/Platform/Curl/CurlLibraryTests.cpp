#include <curl/curl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool CurlIsMapped() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libcurl")) *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

// This binary links the functions as the player does; nothing else in it
// calls libcurl before this test.
TEST(CurlLibrary, LoadsLibcurlAtTheFirstCallAndHandsOnEveryKindOfOption) {
    EXPECT_FALSE(CurlIsMapped()) << "libcurl was mapped before any of its functions was called";
    ASSERT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
    EXPECT_TRUE(CurlIsMapped());
    EXPECT_STREQ(curl_easy_strerror(CURLE_OK), "No error");

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("orvan-curl-library-" + std::to_string(getpid()));
    std::ofstream(file) << "0123456789";
    const std::string url = "file://" + file.string();

    // A long (the body left out), an offset (the resume point), a string, a
    // function and a data pointer, each seen in what the transfer does.
    struct Case {
        curl_off_t resumeFrom;
        long noBody;
        const char* body;
    };
    for (const Case& c : {Case{4, 0, "456789"}, Case{0, 1, ""}, Case{0, 0, "0123456789"}}) {
        CURL* easy = curl_easy_init();
        ASSERT_NE(easy, nullptr);
        std::string body;
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE, c.resumeFrom), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_NOBODY, c.noBody), CURLE_OK);
        EXPECT_EQ(curl_easy_perform(easy), CURLE_OK) << c.resumeFrom << " " << c.noBody;
        EXPECT_EQ(body, c.body);
        curl_off_t received = -1;
        EXPECT_EQ(curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received), CURLE_OK);
        EXPECT_EQ(received, curl_off_t(std::strlen(c.body)));
        curl_easy_cleanup(easy);
    }

    curl_slist* list = curl_slist_append(nullptr, "one");
    list = curl_slist_append(list, "two");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->next, nullptr);
    EXPECT_STREQ(list->next->data, "two");
    curl_slist_free_all(list);
    std::filesystem::remove(file);
}
