// Coroutines that wait for a download (a yielded OrvanEngine.WWW) and
// coroutines run from a hand-written enumerator object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Scripting/Components/Coroutine.h"
#include "ScriptAPI/WWW.h"
#include "tests/Runtime/Scripting/Components/ComponentTestSupport.h"

using namespace componenttest;

namespace {

// A download the test ends by hand, between frames.
class HandDownload final : public ::WWW {
public:
    HandDownload() : ::WWW(false, 0, 0) {}
    void Finish(const char* error = nullptr) {
        if (error) SetError(error);
        m_Done = true;
    }
    const uint8_t* GetData() override { return nullptr; }
    const uint8_t* GetReceivedData() override { return nullptr; }
    size_t GetSize() override { return 0; }
    size_t GetReceivedSize() override { return 0; }
    double GetTimeLeft() override { return 0; }
    void LockReceivedData() override {}
    void UnlockReceivedData() override {}
    void Cancel() override {}
    float GetProgress() override { return m_Done ? 1.0f : 0.0f; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetUrl() override { return "file:///hand"; }
    bool CanReadData() override { return m_Done; }
    void WaitUntilDone() override {}
    int GetDownloadKind() override { return kWWWPlatformDownload; }
    bool IsDownloadDone() override { return m_Done; }

private:
    bool m_Done = false;
};

// What the coroutines below recorded, without the script's frame messages.
std::string Recorded() {
    std::string text;
    for (const std::string& event : Events())
        if (event != "Update" && event != "LateUpdate") text += (text.empty() ? "" : ",") + event;
    return text;
}

sr::Coro AwaitDownload(sr::Ref<OrvanEngine::WWW> www, const TimeManager* clock) {
    co_yield www;
    sr::Ref<System::String> error = www->get_error();
    Record("resumed in frame " + std::to_string(clock->frame) + (error ? " with " + sr::ToUtf8(error.get()) : ""));
}

class CoroutineWaits : public CoroutineScriptFixture {
protected:
    void SetUp() override {
        CoroutineScriptFixture::SetUp();
        Settle();
        liveRecords = GetLiveCoroutineRecordCount();
    }

    // A script download over a new hand download, which the test also holds.
    sr::Ref<OrvanEngine::WWW> Download(HandDownload*& native) {
        native = ORVAN_NEW(HandDownload, kMemNewDelete);
        native->Retain();
        held.push_back(native);
        sr::Ref<OrvanEngine::WWW> www = sr::New<OrvanEngine::WWW>();
        // In the wrapper's field, as the bindings put it: the reference it
        // was made with is the wrapper's, which its destruction releases.
        const int32_t field = OrvanEngine::WWW::StaticClass()->FieldFromName("m_Ptr")->offset;
        *reinterpret_cast<::WWW**>(reinterpret_cast<char*>(www.get()) + field) = native;
        return www;
    }
    void TearDown() override {
        CoroutineScriptFixture::TearDown();
        for (HandDownload* native : held) native->Release();
    }
    // The coroutines' records once the managed Coroutine objects are gone.
    int LiveRecords() {
        sr::GCCollect();
        return GetLiveCoroutineRecordCount();
    }

    int liveRecords = 0;
    std::vector<HandDownload*> held;
};

TEST_F(CoroutineWaits, AYieldedDownloadResumesInTheFrameAfterItEndsAlsoWhenItFailed) {
    for (const char* error : {static_cast<const char*>(nullptr), "404 Not Found"}) {
        Events().clear();
        HandDownload* native = nullptr;
        const int start = clock->frame;
        ASSERT_NE(script->StartCoroutine(AwaitDownload(Download(native), clock)).get(), nullptr);
        EXPECT_EQ(native->GetReferenceCount(), 3);  // the test's, the script object's and the wait's
        for (int i = 0; i < 3; ++i) RunFrame();
        EXPECT_EQ(Recorded(), "") << "resumed before the download ended";
        native->Finish(error);
        RunFrame();
        EXPECT_EQ(Recorded(), "resumed in frame " + std::to_string(start + 4) + (error ? std::string(" with ") + error : ""));
        EXPECT_EQ(native->GetReferenceCount(), 2) << "the wait kept its reference";
    }
    EXPECT_EQ(LiveRecords(), liveRecords);
}

TEST_F(CoroutineWaits, StoppingACoroutineThatWaitsForADownloadEndsTheWait) {
    HandDownload* first = nullptr;
    HandDownload* second = nullptr;
    sr::Coro byEnumerator = AwaitDownload(Download(first), clock);
    script->StartCoroutine(byEnumerator);
    script->StartCoroutine(AwaitDownload(Download(second), clock));
    script->StopCoroutine(byEnumerator);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    script->StopAllCoroutines();
    EXPECT_EQ(second->GetReferenceCount(), 2);
    first->Finish();
    second->Finish();
    for (int i = 0; i < 2; ++i) RunFrame();
    EXPECT_EQ(Recorded(), "");
    EXPECT_TRUE(log.With("Coroutine continue failure").empty());
    EXPECT_EQ(LiveRecords(), liveRecords);
}

TEST_F(CoroutineWaits, AnEnumeratorObjectRunsAsACoroutineAndStopsByItself) {
    sr::Ref<CountingEnumerator> three = sr::New<CountingEnumerator>(3);
    ASSERT_NE(script->StartCoroutine(three).get(), nullptr);
    EXPECT_EQ(Recorded(), "step 1");
    RunFrame();
    RunFrame();
    EXPECT_EQ(Recorded(), "step 1,step 2,step 3");
    RunFrame();
    EXPECT_EQ(CountCoroutines(*behaviour), 0) << "ended when MoveNext answered false";

    Events().clear();
    sr::Ref<CountingEnumerator> many = sr::New<CountingEnumerator>(10);
    script->StartCoroutine(many);
    RunFrame();
    script->StopCoroutine(many);
    RunFrame();
    RunFrame();
    EXPECT_EQ(Recorded(), "step 1,step 2");
    EXPECT_EQ(LiveRecords(), liveRecords);
}

}  // namespace
