// WinINet over libcurl: an internet handle (synchronous or asynchronous), its connections to a
// server and their HTTP requests. An asynchronous request runs on a worker thread through a
// libcurl multi handle and reports INTERNET_STATUS_REQUEST_COMPLETE to the status callback;
// closing a handle ends its transfer and waits for its worker, and the callback is called under
// a lock that InternetSetStatusCallbackW takes too, so no callback comes after it was removed or
// its handles were closed. While the loopback-only switch is on, only loopback addresses are
// reached.
#include "wininet.h"

#include "qvplatform/Text.h"
#include "qvplatform/WinInet.h"
#include "qvplatform/Winsock.h"
#include "winbase.h"
#include "winerror.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

enum class Kind { Internet, Connection, Request };

// The session's callback, shared by the internet handle and everything made from it.
struct Session {
    std::recursive_mutex lock;
    INTERNET_STATUS_CALLBACK callback = nullptr;
    bool async = false;
};

struct Object {
    Kind kind = Kind::Internet;
    std::shared_ptr<Session> session;
    HINTERNET parent = nullptr; // the handle this one was made from
    DWORD_PTR context = 0;
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring verb;
    std::wstring object;
    DWORD connectTimeout = 0, sendTimeout = 0, receiveTimeout = 0;
    // The answer of the last request: its status, or 0 when none arrived.
    std::atomic<long> status{0};
    std::atomic<bool> cancelled{false};
    std::vector<std::thread> workers;
};

struct Table {
    std::mutex lock;
    std::map<HINTERNET, std::shared_ptr<Object>> objects;
    std::vector<QvPlatform::WinInet::Request> requests;
    bool pending = false;
    bool silent = false;
    uintptr_t next = 0x1000;
};

Table& table() {
    static Table* t = new Table(); // lives as long as the process: workers may outlive main
    return *t;
}

std::shared_ptr<Object> find(HINTERNET handle, Kind kind) {
    std::lock_guard<std::mutex> guard(table().lock);
    auto it = table().objects.find(handle);
    if (it == table().objects.end() || it->second->kind != kind)
        return nullptr;
    return it->second;
}

HINTERNET insert(std::shared_ptr<Object> object) {
    std::lock_guard<std::mutex> guard(table().lock);
    HINTERNET handle = reinterpret_cast<HINTERNET>(table().next);
    table().next += 0x10;
    table().objects[handle] = std::move(object);
    return handle;
}

void notify(Session& session, HINTERNET handle, DWORD_PTR context, DWORD status, DWORD_PTR result, DWORD error) {
    {
        std::lock_guard<std::mutex> guard(table().lock);
        if (table().silent)
            return;
    }
    std::lock_guard<std::recursive_mutex> guard(session.lock);
    if (!session.callback)
        return;
    INTERNET_ASYNC_RESULT info{result, error};
    session.callback(handle, context, status, &info, sizeof info);
}

// A handle made from a parent: at once, or (asynchronous, the switch on) null with
// ERROR_IO_PENDING and the handle through the callback on a worker thread.
HINTERNET made(HINTERNET parentHandle, std::shared_ptr<Object> parent, std::shared_ptr<Object> child) {
    child->session = parent->session;
    child->parent = parentHandle;
    HINTERNET handle = insert(child);
    bool pending;
    {
        std::lock_guard<std::mutex> guard(table().lock);
        pending = table().pending && parent->session->async;
    }
    if (!pending) {
        SetLastError(ERROR_SUCCESS);
        return handle;
    }
    child->workers.emplace_back([session = child->session, handle, context = child->context] {
        notify(*session, handle, context, INTERNET_STATUS_HANDLE_CREATED, reinterpret_cast<DWORD_PTR>(handle), 0);
    });
    SetLastError(ERROR_IO_PENDING);
    return nullptr;
}

// Whether the host is a loopback address, or any address while the switch is off.
bool reachable(const std::string& host) {
    if (!QvPlatform::Winsock::loopbackOnly())
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) ||
               (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

DWORD errorOf(CURLcode code) {
    switch (code) {
    case CURLE_OK:
        return ERROR_SUCCESS;
    case CURLE_OPERATION_TIMEDOUT:
        return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    default:
        return ERROR_INTERNET_CANNOT_CONNECT;
    }
}

// One request through a multi handle, given up when the request is closed: the error.
DWORD transfer(Object& request) {
    const std::string host = QvPlatform::toUtf8(request.host);
    if (!reachable(host))
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    in6_addr v6{};
    const bool literal6 = inet_pton(AF_INET6, host.c_str(), &v6) == 1;
    const std::string url = "http://" + (literal6 ? "[" + host + "]" : host) + ":" +
                            std::to_string(request.port ? request.port : INTERNET_DEFAULT_HTTP_PORT) + "/" +
                            QvPlatform::toUtf8(request.object);
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        return ERROR_INTERNET_CANNOT_CONNECT;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, QvPlatform::toUtf8(request.verb).c_str());
    if (request.verb == L"HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
    if (request.connectTimeout)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeout));
    // The send and receive time-outs bound the exchange after the connection.
    const DWORD exchange = std::max(request.sendTimeout, request.receiveTimeout);
    if (exchange)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(request.connectTimeout + exchange));
    curl_multi_add_handle(multi, easy);
    int running = 1;
    CURLcode result = CURLE_OK;
    while (running && !request.cancelled) {
        curl_multi_perform(multi, &running);
        if (running)
            curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    long status = 0;
    if (!request.cancelled && result == CURLE_OK)
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.status = status;
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    if (request.cancelled)
        return ERROR_INTERNET_OPERATION_CANCELLED;
    return errorOf(result);
}

void joinWorkers(Object& object) {
    for (std::thread& worker : object.workers) {
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else if (worker.joinable())
            worker.join();
    }
    object.workers.clear();
}

} // namespace

extern "C" HINTERNET InternetOpenW(LPCWSTR, DWORD, LPCWSTR, LPCWSTR, DWORD flags) {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) {
        SetLastError(ERROR_INTERNET_CANNOT_CONNECT);
        return nullptr;
    }
    auto object = std::make_shared<Object>();
    object->session = std::make_shared<Session>();
    object->session->async = flags & INTERNET_FLAG_ASYNC;
    SetLastError(ERROR_SUCCESS);
    return insert(object);
}

extern "C" INTERNET_STATUS_CALLBACK InternetSetStatusCallbackW(HINTERNET handle, INTERNET_STATUS_CALLBACK callback) {
    std::shared_ptr<Object> object;
    for (Kind kind : {Kind::Internet, Kind::Connection, Kind::Request})
        if (!object)
            object = find(handle, kind);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INTERNET_INVALID_STATUS_CALLBACK;
    }
    std::lock_guard<std::recursive_mutex> guard(object->session->lock);
    INTERNET_STATUS_CALLBACK previous = object->session->callback;
    object->session->callback = callback;
    return previous;
}

extern "C" HINTERNET InternetConnectW(HINTERNET internet, LPCWSTR serverName, INTERNET_PORT port, LPCWSTR,
                                      LPCWSTR, DWORD service, DWORD, DWORD_PTR context) {
    std::shared_ptr<Object> parent = find(internet, Kind::Internet);
    if (!parent || !serverName || !*serverName || service != INTERNET_SERVICE_HTTP) {
        SetLastError(parent ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto child = std::make_shared<Object>();
    child->kind = Kind::Connection;
    child->context = context;
    child->host = serverName;
    child->port = port;
    return made(internet, parent, child);
}

extern "C" HINTERNET HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR objectName, LPCWSTR,
                                      LPCWSTR, LPCWSTR*, DWORD, DWORD_PTR context) {
    std::shared_ptr<Object> parent = find(connection, Kind::Connection);
    if (!parent) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto child = std::make_shared<Object>();
    child->kind = Kind::Request;
    child->context = context;
    child->host = parent->host;
    child->port = parent->port;
    child->verb = verb && *verb ? verb : L"GET";
    child->object = objectName ? objectName : L"";
    while (!child->object.empty() && child->object.front() == L'/')
        child->object.erase(0, 1);
    return made(connection, parent, child);
}

extern "C" BOOL InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength) {
    std::shared_ptr<Object> request = find(handle, Kind::Request);
    if (!request) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return FALSE;
    }
    if (!buffer || bufferLength != sizeof(DWORD)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD value = *static_cast<DWORD*>(buffer);
    switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
        request->connectTimeout = value;
        return TRUE;
    case INTERNET_OPTION_CONTROL_SEND_TIMEOUT:
        request->sendTimeout = value;
        return TRUE;
    case INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT:
        request->receiveTimeout = value;
        return TRUE;
    default:
        SetLastError(ERROR_INTERNET_INVALID_OPTION);
        return FALSE;
    }
}

extern "C" BOOL HttpSendRequestW(HINTERNET handle, LPCWSTR, DWORD, LPVOID, DWORD) {
    std::shared_ptr<Object> request = find(handle, Kind::Request);
    if (!request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard<std::mutex> guard(table().lock);
        table().requests.push_back({request->host, request->port, request->verb, request->object,
                                    request->connectTimeout, request->sendTimeout, request->receiveTimeout});
    }
    request->status = 0;
    if (!request->session->async) {
        const DWORD error = transfer(*request);
        SetLastError(error);
        return error == ERROR_SUCCESS;
    }
    joinWorkers(*request);
    request->workers.emplace_back([request, handle] {
        const DWORD error = transfer(*request);
        if (!request->cancelled)
            notify(*request->session, handle, request->context, INTERNET_STATUS_REQUEST_COMPLETE,
                   error == ERROR_SUCCESS, error);
    });
    SetLastError(ERROR_IO_PENDING);
    return FALSE;
}

extern "C" BOOL HttpQueryInfoW(HINTERNET handle, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD) {
    std::shared_ptr<Object> request = find(handle, Kind::Request);
    if (!request) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (infoLevel != (HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER) || !buffer || !bufferLength ||
        *bufferLength < sizeof(DWORD)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const long status = request->status;
    if (status == 0) {
        SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
        return FALSE;
    }
    *static_cast<DWORD*>(buffer) = DWORD(status);
    *bufferLength = sizeof(DWORD);
    return TRUE;
}

// Closing a handle closes the handles made from it too, as one its caller never got (a pending
// handle whose wait was given up).
extern "C" BOOL InternetCloseHandle(HINTERNET handle) {
    std::shared_ptr<Object> object;
    std::vector<HINTERNET> children;
    {
        std::lock_guard<std::mutex> guard(table().lock);
        auto it = table().objects.find(handle);
        if (it == table().objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        object = it->second;
        table().objects.erase(it);
        for (const auto& [made, child] : table().objects)
            if (child->parent == handle)
                children.push_back(made);
    }
    object->cancelled = true;
    joinWorkers(*object);
    for (HINTERNET child : children)
        InternetCloseHandle(child);
    return TRUE;
}

namespace QvPlatform::WinInet {

std::vector<Request> requests() {
    std::lock_guard<std::mutex> guard(table().lock);
    return table().requests;
}

void setPendingHandles(bool on) {
    std::lock_guard<std::mutex> guard(table().lock);
    table().pending = on;
}

void setSilentCallbacks(bool on) {
    std::lock_guard<std::mutex> guard(table().lock);
    table().silent = on;
}

size_t openHandles() {
    std::lock_guard<std::mutex> guard(table().lock);
    return table().objects.size();
}

void reset() {
    std::lock_guard<std::mutex> guard(table().lock);
    table().requests.clear();
    table().pending = false;
    table().silent = false;
}

} // namespace QvPlatform::WinInet
