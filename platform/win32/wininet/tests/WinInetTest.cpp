// The WinINet stand-in's asynchronous road against a real HTTP server on loopback: completions
// from the worker thread, handles handed over later, nothing after a close, loopback only.
#include "testing/HttpServer.h"

#include "qvplatform/WinInet.h"
#include "qvplatform/Winsock.h"

#include <windows.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using QvTesting::HttpServer;

// What the status callback saw, for a test to wait on.
struct Seen {
    struct Call {
        HINTERNET handle;
        DWORD status;
        INTERNET_ASYNC_RESULT result;
        std::thread::id thread;
    };
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Call> calls;

    // Waits (at most a bound that only a fault reaches) until `n` calls came; whether they did.
    bool waitFor(size_t n) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return calls.size() >= n; });
    }
    size_t count() {
        std::lock_guard<std::mutex> guard(lock);
        return calls.size();
    }
};

void CALLBACK record(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID information, DWORD) {
    auto* seen = reinterpret_cast<Seen*>(context);
    {
        std::lock_guard<std::mutex> guard(seen->lock);
        seen->calls.push_back(
            {handle, status, *static_cast<INTERNET_ASYNC_RESULT*>(information), std::this_thread::get_id()});
    }
    seen->changed.notify_all();
}

class WinInet : public ::testing::Test {
protected:
    void SetUp() override {
        QvPlatform::Winsock::setLoopbackOnly(true);
        QvPlatform::WinInet::reset();
    }
    void TearDown() override {
        QvPlatform::WinInet::reset();
        EXPECT_EQ(QvPlatform::WinInet::openHandles(), 0u);
    }

    // An asynchronous session with the recording callback.
    HINTERNET open() {
        HINTERNET internet = InternetOpenW(L"Test", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, INTERNET_FLAG_ASYNC);
        EXPECT_NE(internet, nullptr);
        EXPECT_NE(InternetSetStatusCallbackW(internet, &record), INTERNET_INVALID_STATUS_CALLBACK);
        return internet;
    }
    HINTERNET head(HINTERNET internet, const wchar_t* host, INTERNET_PORT port) {
        HINTERNET connection = InternetConnectW(internet, host, port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0,
                                                reinterpret_cast<DWORD_PTR>(&seen));
        EXPECT_NE(connection, nullptr);
        HINTERNET request = HttpOpenRequestW(connection, L"HEAD", L"/", nullptr, nullptr, nullptr, 0,
                                             reinterpret_cast<DWORD_PTR>(&seen));
        EXPECT_NE(request, nullptr);
        return request;
    }
    static DWORD statusOf(HINTERNET request) {
        DWORD code = 0, length = sizeof code;
        return HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &length, nullptr)
                   ? code
                   : 0;
    }

    Seen seen;
};

TEST_F(WinInet, ARequestCompletesOnTheWorkerThreadAndCanBeSentAgain) {
    HttpServer server;
    server.scriptInTurn("/", {HttpServer::Answer{404}, HttpServer::Answer{200}});
    HINTERNET internet = open();
    HINTERNET request = head(internet, L"127.0.0.1", server.port());
    for (DWORD expected : {404u, 200u}) {
        const size_t before = seen.count();
        EXPECT_FALSE(HttpSendRequestW(request, nullptr, 0, nullptr, 0));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_IO_PENDING));
        ASSERT_TRUE(seen.waitFor(before + 1));
        const Seen::Call call = seen.calls.back();
        EXPECT_EQ(call.status, DWORD(INTERNET_STATUS_REQUEST_COMPLETE));
        EXPECT_EQ(call.handle, request);
        EXPECT_EQ(call.result.dwResult, DWORD_PTR(TRUE));
        EXPECT_NE(call.thread, std::this_thread::get_id());
        EXPECT_EQ(statusOf(request), expected);
    }
    EXPECT_EQ(server.requestCount("/"), 2u);
    EXPECT_EQ(InternetCloseHandle(internet), TRUE);
}

TEST_F(WinInet, HandlesHandedOverLaterComeThroughTheCallback) {
    QvPlatform::WinInet::setPendingHandles(true);
    HINTERNET internet = open();
    HINTERNET connection = InternetConnectW(internet, L"127.0.0.1", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0,
                                            reinterpret_cast<DWORD_PTR>(&seen));
    EXPECT_EQ(connection, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_IO_PENDING));
    ASSERT_TRUE(seen.waitFor(1));
    EXPECT_EQ(seen.calls[0].status, DWORD(INTERNET_STATUS_HANDLE_CREATED));
    EXPECT_NE(seen.calls[0].thread, std::this_thread::get_id());
    connection = reinterpret_cast<HINTERNET>(seen.calls[0].result.dwResult);
    EXPECT_EQ(HttpOpenRequestW(connection, L"HEAD", L"/", nullptr, nullptr, nullptr, 0,
                               reinterpret_cast<DWORD_PTR>(&seen)),
              nullptr);
    ASSERT_TRUE(seen.waitFor(2));
    EXPECT_EQ(seen.calls[1].status, DWORD(INTERNET_STATUS_HANDLE_CREATED));
    // Closing the session closes the handles made from it.
    EXPECT_EQ(InternetCloseHandle(internet), TRUE);
}

TEST_F(WinInet, NothingComesForARequestClosedBeforeItsAnswer) {
    HttpServer held;
    held.script("/", HttpServer::Answer{200, "", "", size_t(-1), true});
    HINTERNET internet = open();
    HINTERNET request = head(internet, L"127.0.0.1", held.port());
    EXPECT_FALSE(HttpSendRequestW(request, nullptr, 0, nullptr, 0));
    // The request is under way once the server holds it.
    while (held.requestCount("/") == 0)
        std::this_thread::yield();
    EXPECT_EQ(InternetCloseHandle(request), TRUE);
    held.releaseHeld();
    EXPECT_EQ(InternetCloseHandle(internet), TRUE);
    // A request of another session completing shows the worker has passed the first.
    HttpServer server;
    server.script("/", HttpServer::Answer{200});
    HINTERNET other = open();
    HINTERNET second = head(other, L"127.0.0.1", server.port());
    EXPECT_FALSE(HttpSendRequestW(second, nullptr, 0, nullptr, 0));
    ASSERT_TRUE(seen.waitFor(1));
    ASSERT_EQ(seen.count(), 1u);
    EXPECT_EQ(seen.calls[0].handle, second);
    EXPECT_EQ(InternetCloseHandle(other), TRUE);
}

TEST_F(WinInet, OnlyLoopbackIsReached) {
    HINTERNET internet = open();
    HINTERNET request = head(internet, L"192.0.2.1", 80);
    EXPECT_FALSE(HttpSendRequestW(request, nullptr, 0, nullptr, 0));
    ASSERT_TRUE(seen.waitFor(1));
    EXPECT_EQ(seen.calls[0].result.dwResult, DWORD_PTR(FALSE));
    EXPECT_EQ(seen.calls[0].result.dwError, DWORD(ERROR_INTERNET_NAME_NOT_RESOLVED));
    EXPECT_EQ(statusOf(request), 0u);
    ASSERT_EQ(QvPlatform::WinInet::requests().size(), 1u);
    EXPECT_EQ(QvPlatform::WinInet::requests()[0].host, L"192.0.2.1");
    EXPECT_EQ(InternetCloseHandle(internet), TRUE);
}

} // namespace
