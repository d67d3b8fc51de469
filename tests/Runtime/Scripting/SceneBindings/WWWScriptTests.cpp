// Script downloads and forms against a server on 127.0.0.1 the test starts.
#include <httplib.h>

#include <string>
#include <thread>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/Components/ScriptRandom.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWForm.h"
#include "tests/Runtime/Core/Web/WebTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

namespace scenetest {
namespace {

using OrvanEngine::FormTextEscaper;
using OrvanEngine::WWW;
using OrvanEngine::WWWForm;
using StringDictionary = System::Collections::Generic::StringDictionary;

std::string Text(const sr::Ref<System::String>& s) { return s ? s->ToUtf8() : "(null)"; }
std::string Text(const sr::Ref<sr::Array<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(null)";
}
sr::Ref<sr::Array<uint8_t>> ScriptBytes(const std::string& s) {
    return sr::NewByteArray(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

// A server whose replies carry the content type the test gives.
class TypedServer {
public:
    TypedServer() {
        m_Server.set_keep_alive_max_count(1);
        m_Server.Get(R"(/typed/(.*))", [](const httplib::Request& req, httplib::Response& res) {
            const std::string type = req.matches[1];
            if (type == "none") {
                res.body = "caf\xc3\xa9";
            } else {
                res.set_content(type == "latin1" ? "caf\xe9" : "caf\xc3\xa9", type == "latin1"
                                                                                  ? "text/plain; charset=\"ISO-8859-1\"; x=y"
                                                                                  : "text/plain; charset=no-such-set");
            }
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::yield();
    }
    ~TypedServer() {
        m_Server.stop();
        m_Thread.join();
    }
    std::string URL(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

class WWWScriptTest : public SceneFixture {
protected:
    bool Finish(const sr::Ref<WWW>& www) {
        return m_Frames.RunUntil([&] { return www->get_isDone(); });
    }
    webtest::TestServer m_Server;
    webtest::FrameDriver m_Frames;
};

TEST_F(WWWScriptTest, GetReturnsBytesAndTextAndRefusesReadsWhileRunning) {
    m_Server.Set("/hello", webtest::ToBytes("hello"));
    sr::Ref<WWW> www = WWW::New(sr::Str(m_Server.URL("/hello")));
    // No event was delivered yet: still running.
    EXPECT_EQ(www->get_bytes()->Length(), 0);
    EXPECT_EQ(www->get_size(), 0);
    EXPECT_NE(Thrown([&] { www->get_text(); }).find("not ready"), std::string::npos);
    ASSERT_TRUE(Finish(www));
    EXPECT_EQ(Text(www->get_bytes()), "hello");
    EXPECT_EQ(www->get_size(), 5);
    EXPECT_EQ(Text(www->get_text()), "hello");
    EXPECT_EQ(Text(www->get_text()), "hello");
    const auto requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_TRUE(requests[0].body.empty());
}

TEST_F(WWWScriptTest, HeaderArrayOfThreeEntriesSendsOnlyTheFirstPair) {
    static constinit OrvanEngine::InternalCallCell<void(WWW*, System::String*, sr::Array<uint8_t>*,
                                                        sr::Array<sr::Ref<System::String>>*)>
        initWWW{"OrvanEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])"};
    m_Server.Set("/h", webtest::ToBytes("x"));
    auto headers = sr::Array<sr::Ref<System::String>>::New(3);
    (*headers)[0] = sr::Str("X-One");
    (*headers)[1] = sr::Str("1");
    (*headers)[2] = sr::Str("X-Odd");
    sr::Ref<WWW> www = sr::New<WWW>();
    initWWW(www.get(), sr::Str(m_Server.URL("/h")).get(), nullptr, headers.get());
    ASSERT_TRUE(Finish(www));
    const auto requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.count("X-One"), 1u);
    EXPECT_EQ(requests[0].headers.count("X-Odd"), 0u);
    EXPECT_EQ(requests[0].method, "GET");
}

TEST_F(WWWScriptTest, DisposeCancelsOnceAndLaterCallsRaiseTheDisposedError) {
    m_Server.Set("/slow", webtest::Pattern(1 << 20, 1));
    sr::Ref<WWW> www = WWW::New(sr::Str(m_Server.URL("/slow")));
    www->Dispose();
    www->Dispose();
    // The loading thread lets go of a cancelled transfer on its next turn.
    for (int i = 0; i < 250 && host::GetActiveURLConnectionCount() > 0; ++i) m_Frames.Frame();
    EXPECT_EQ(host::GetActiveURLConnectionCount(), 0);
    for (auto call : {+[](WWW& w) { w.get_isDone(); }, +[](WWW& w) { w.get_bytes(); },
                      +[](WWW& w) { w.get_error(); }, +[](WWW& w) { w.GetTexture(false); }}) {
        const std::string thrown = Thrown([&] { call(*www); });
        EXPECT_NE(thrown.find("NullReferenceException"), std::string::npos) << thrown;
        EXPECT_NE(thrown.find("WWW class has already been disposed."), std::string::npos) << thrown;
    }
}

// The request lives in the script object's own field, where its destruction
// finds it: a wrapper that goes releases its request, and one disposed of
// through its IDisposable interface cancels it.
TEST_F(WWWScriptTest, TheWrappersFieldHoldsTheRequestItsDestructionReleasesAndItsInterfaceDisposes) {
    m_Server.Set("/slow", webtest::Pattern(1 << 20, 1));
    sr::Ref<WWW> www = WWW::New(sr::Str(m_Server.URL("/slow")));
    auto* request = static_cast<::WWW*>(www->GetNativePointer());
    ASSERT_NE(request, nullptr);
    request->Retain();  // the test's own, to see the wrapper's go
    EXPECT_EQ(request->GetReferenceCount(), 2);
    www = nullptr;
    sr::GCCollect();
    EXPECT_EQ(request->GetReferenceCount(), 1);
    request->Cancel();
    request->Release();

    sr::Ref<WWW> disposable = WWW::New(sr::Str(m_Server.URL("/slow")));
    static_cast<System::IDisposable*>(disposable.get())->Dispose();
    EXPECT_EQ(disposable->GetNativePointer(), nullptr);
    EXPECT_NE(Thrown([&] { disposable->get_isDone(); }).find("WWW class has already been disposed."), std::string::npos);
    for (int i = 0; i < 250 && host::GetActiveURLConnectionCount() > 0; ++i) m_Frames.Frame();
    EXPECT_EQ(host::GetActiveURLConnectionCount(), 0);
}

TEST_F(WWWScriptTest, CachedDownloadServesOnlyItsBundle) {
    webtest::ScratchFolder home("wwwcached");
    webtest::ScopedHome scopedHome(home.Path());
    LogRecorder log;
    sr::Ref<WWW> www = WWW::LoadFromCacheOrDownload(sr::Str(m_Server.URL("/bundle")), 1);
    EXPECT_EQ(www->get_bytes(), nullptr);
    EXPECT_EQ(www->GetTexture(false), nullptr);
    EXPECT_EQ(log.With("WWWCached data can only be accessed using the assetBundle property!").size(), 2u);
    EXPECT_EQ(Thrown([&] { www->get_assetBundle(); }), "");
    www->Dispose();
}

TEST_F(WWWScriptTest, TextureOfBytesThatAreNoImageIsThePlaceholder) {
    m_Server.Set("/notimage", webtest::ToBytes("neither png nor jpeg"));
    sr::Ref<WWW> www = WWW::New(sr::Str(m_Server.URL("/notimage")));
    ASSERT_TRUE(Finish(www));
    sr::Ref<OrvanEngine::Texture2D> wrapper = www->get_texture();
    auto* texture = static_cast<Texture2D*>(ScriptingObjectToNative(wrapper.get(), kClassTexture2D));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 8);
    EXPECT_EQ(texture->GetDataHeight(), 8);
}

TEST_F(WWWScriptTest, TextDecodesByTheResponseCharset) {
    TypedServer server;
    struct Case {
        const char* path;
        const char* text;
        size_t logLines;
    } cases[] = {
        {"/typed/latin1", "caf\xc3\xa9", 0},    // quoted charset followed by "; x=y"
        {"/typed/unknown", "caf\xc3\xa9", 1},   // unknown: UTF-8 and one log line
        {"/typed/none", "caf\xc3\xa9", 0},      // no Content-Type: UTF-8
    };
    for (const Case& c : cases) {
        LogRecorder log;
        sr::Ref<WWW> www = WWW::New(sr::Str(server.URL(c.path)));
        ASSERT_TRUE(Finish(www)) << c.path;
        EXPECT_EQ(Text(www->get_text()), c.text) << c.path;
        EXPECT_EQ(log.With("no-such-set").size(), c.logLines) << c.path;
    }
}

TEST_F(WWWScriptTest, ResponseHeadersParse) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;  // null: absent
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nA: 1\r\nA: 2\r\n", "A", "2"},
        {"HTTP/1.1 200 OK\r\nA: 1\r\n", "STATUS", "HTTP/1.1 200 OK"},
        {"Broken line\nB: x\n", "BROKEN LINE", nullptr},
        {"Broken line\nB: x\n", "B", "x"},
        {"Content-Type: text/html\r\n", "CONTENT-TYPE", "text/html"},
        {"Content-Type: text/html\r\n", "Content-Type", nullptr},
        {"X: 1\rHTTP/1.1 200 OK\r", "STATUS", nullptr},
        {"", "A", nullptr},
    };
    for (const Case& c : cases) {
        sr::Ref<StringDictionary> table = WWW::ParseResponseHeaders(sr::Str(c.text));
        sr::Ref<System::String> value;
        const bool found = table->TryGetValue(sr::Str(c.key).get(), value);
        EXPECT_EQ(found, c.value != nullptr) << c.text << " / " << c.key;
        if (found && c.value) {
            EXPECT_EQ(Text(value), c.value) << c.text;
        }
    }
    EXPECT_NE(Thrown([] { WWW::ParseResponseHeaders(nullptr); }).find("ArgumentNullException"), std::string::npos);
}

TEST_F(WWWScriptTest, PercentCoding) {
    const sr::Ref<System::String> plain = sr::Str("plain-text");
    EXPECT_EQ(WWW::PercentDecode(plain).get(), plain.get());
    EXPECT_EQ(Text(WWW::PercentDecode(sr::Str("a+b%2fc"))), "a b/c");
    EXPECT_EQ(Text(WWW::PercentEncode(sr::Str(""))), "");
    EXPECT_EQ(Text(WWW::PercentEncode(sr::Str("a b&c"))), "a+b%26c");
    EXPECT_EQ(WWW::PercentEncode(nullptr), nullptr);
    // An escape too near the end stays; non-hex digits give "?".
    EXPECT_EQ(Text(FormTextEscaper::UnescapeUrl(sr::Str("x%4"), System::Text::Encoding::get_UTF8())), "x%4");
    EXPECT_EQ(Text(FormTextEscaper::UnescapeUrl(sr::Str("%zz!"), System::Text::Encoding::get_UTF8())), "?!");
}

TEST_F(WWWScriptTest, UrlEncodedFormBody) {
    sr::Ref<WWWForm> form = WWWForm::New();
    form->AddField(sr::Str("a"), sr::Str("b c"));
    form->AddField(sr::Str("k"), sr::Str("v"));
    EXPECT_EQ(Text(form->get_data()), "a=b+c&k=v");
    sr::Ref<WWWForm> newline = WWWForm::New();
    newline->AddField(sr::Str("n"), sr::Str("1\n2"));
    EXPECT_EQ(Text(newline->get_data()), "n=1%0a2");
    EXPECT_EQ(Text(WWWForm::New()->get_data()), "");
}

TEST_F(WWWScriptTest, MultipartFormBody) {
    sr::Ref<WWWForm> form = WWWForm::New();
    form->AddField(sr::Str("n"), sr::Str("1\n2"));
    form->AddBinaryData(sr::Str("blob"), ScriptBytes("xyz"));
    const std::string boundary = Text(sr::NewByteArray(form->Boundary()->Data(), 40));
    const std::string body = Text(form->get_data());
    EXPECT_EQ(body.rfind("\r\n--" + boundary + "\r\n", 0), 0u);
    EXPECT_NE(body.find("\r\n\r\n1\n2"), std::string::npos);
    EXPECT_NE(body.find("name=\"blob\"; filename=\"blob.dat\""), std::string::npos);
    EXPECT_NE(body.find("Content-Type: application/octet-stream"), std::string::npos);
    EXPECT_EQ(body.substr(body.size() - 48), "\r\n--" + boundary + "--\r\n");
    sr::Ref<System::Object> type = form->get_headers()->get_Item(sr::Str("Content-Type").get());
    EXPECT_EQ(Text(type->ToString()), "multipart/form-data; boundary=\"" + boundary + "\"");
}

TEST_F(WWWScriptTest, MultipartNamesOutsidePrintableAsciiAreQEncodedWords) {
    struct Case {
        const char* name;
        const char* sent;
    } cases[] = {
        {"plain", "name=\"plain\""},
        {"a b", "name=\"=?utf-8?Q?a_b?=\""},
        {"caf\xc3\xa9", "name=\"=?utf-8?Q?caf=C3=A9?=\""},
        {"x=?y", "name=\"=?utf-8?Q?x=3D=3Fy?=\""},
    };
    for (const Case& c : cases) {
        sr::Ref<WWWForm> form = WWWForm::New();
        form->AddBinaryData(sr::Str(c.name), ScriptBytes("1"), sr::Str("f"), nullptr);
        EXPECT_NE(Text(form->get_data()).find(c.sent), std::string::npos) << c.name;
    }
}

TEST_F(WWWScriptTest, PngDefaultsNeedMoreThanTheSignature) {
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    struct Case {
        std::string bytes;
        const char* fileName;
        const char* type;
    } cases[] = {
        {signature + "x", "f.png", "image/png"},
        {signature, "f.dat", "application/octet-stream"},
    };
    for (const Case& c : cases) {
        sr::Ref<WWWForm> form = WWWForm::New();
        form->AddBinaryData(sr::Str("f"), ScriptBytes(c.bytes));
        const std::string body = Text(form->get_data());
        EXPECT_NE(body.find(std::string("filename=\"") + c.fileName), std::string::npos) << c.fileName;
        EXPECT_NE(body.find(std::string("Content-Type: ") + c.type), std::string::npos) << c.fileName;
    }
}

TEST_F(WWWScriptTest, NullBinaryContentsRaisesAfterTheFormTurnedMultipart) {
    sr::Ref<WWWForm> form = WWWForm::New();
    EXPECT_NE(Thrown([&] { form->AddBinaryData(sr::Str("f"), nullptr); }).find("NullReferenceException"),
              std::string::npos);
    const std::string boundary = Text(sr::NewByteArray(form->Boundary()->Data(), 40));
    EXPECT_EQ(Text(form->get_data()), "\r\n--" + boundary + "--\r\n");
}

TEST_F(WWWScriptTest, BoundariesFollowTheScriptRandomSeed) {
    SetScriptRandomState(ScriptRandomSeedState(42));
    const std::string first = Text(sr::NewByteArray(WWWForm::New()->Boundary()->Data(), 40));
    SetScriptRandomState(ScriptRandomSeedState(42));
    const std::string second = Text(sr::NewByteArray(WWWForm::New()->Boundary()->Data(), 40));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.size(), 40u);
    for (char c : first) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

TEST_F(WWWScriptTest, ServerParsesAPostedMultipartForm) {
    struct Seen {
        std::string field;
        std::string file;
        std::string fileName;
        std::string type;
    };
    std::mutex mutex;
    Seen seen;
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    server.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        if (req.has_file("text")) seen.field = req.get_file_value("text").content;
        if (req.has_file("picture")) {
            const auto file = req.get_file_value("picture");
            seen.file = file.content;
            seen.fileName = file.filename;
            seen.type = file.content_type;
        }
        res.set_content("ok", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";
    sr::Ref<WWWForm> form = WWWForm::New();
    form->AddField(sr::Str("text"), sr::Str("hello there"));
    form->AddBinaryData(sr::Str("picture"), ScriptBytes(png));
    sr::Ref<WWW> www = WWW::New(sr::Str("http://127.0.0.1:" + std::to_string(port) + "/form"), form);
    const bool done = Finish(www);
    server.stop();
    thread.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(Text(www->get_text()), "ok");
    EXPECT_EQ(seen.field, "hello there");
    EXPECT_EQ(seen.file, png);
    EXPECT_EQ(seen.fileName, "picture.png");
    EXPECT_EQ(seen.type, "image/png");
}

TEST_F(WWWScriptTest, DictionaryHeadersAndRawBodyArePosted) {
    m_Server.Set("/raw", webtest::ToBytes("ok"));
    sr::Ref<StringDictionary> headers = StringDictionary::New();
    headers->Add(sr::Str("X-Test"), sr::Str("yes"));
    sr::Ref<WWW> www = WWW::New(sr::Str(m_Server.URL("/raw")), ScriptBytes("body"), headers);
    ASSERT_TRUE(Finish(www));
    const auto requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "body");
    auto header = requests[0].headers.find("X-Test");
    ASSERT_NE(header, requests[0].headers.end());
    EXPECT_EQ(header->second, "yes");
    EXPECT_EQ(requests[0].headers.count("X-Orvan-Version"), 1u);
}

}  // namespace
}  // namespace scenetest
