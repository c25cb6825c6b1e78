// WinINet over libcurl: an internet handle (synchronous or asynchronous), its connections to a
// server and their HTTP requests. The asynchronous work of every session runs on one long-lived
// worker thread through one libcurl multi handle: the requests' transfers, which report
// INTERNET_STATUS_REQUEST_COMPLETE to the status callback, and the handles handed over through
// INTERNET_STATUS_HANDLE_CREATED. A session keeps its connections for its requests (its own
// connection cache), and they close with it. Closing a handle ends its transfer and waits for
// the worker's work on it; the callback is called under a lock that InternetSetStatusCallbackW
// takes too, so no callback comes after it was removed or its handles were closed. While the
// loopback-only switch is on, only loopback addresses are reached.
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
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

enum class Kind { Internet, Connection, Request };

// The session's callback and connection cache, shared by the internet handle and everything made
// from it.
struct Session {
    std::recursive_mutex lock;
    INTERNET_STATUS_CALLBACK callback = nullptr;
    bool async = false;
    // The session's connections, kept for its requests; used on the worker thread only.
    CURLSH* connections = nullptr;
    ~Session() {
        if (connections)
            curl_share_cleanup(connections);
    }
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
    // How many pieces of the worker's work for this handle are queued or running (under the
    // worker's lock).
    int busy = 0;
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
    static Table* t = new Table(); // lives as long as the process, as the worker does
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

size_t discard(char*, size_t size, size_t n, void*) {
    return size * n;
}

// The easy handle of the request, null when the host may not be reached (`error` says why) or
// libcurl has none to give.
CURL* makeEasy(const Object& request, DWORD& error) {
    const std::string host = QvPlatform::toUtf8(request.host);
    error = ERROR_INTERNET_NAME_NOT_RESOLVED;
    if (!reachable(host))
        return nullptr;
    error = ERROR_INTERNET_CANNOT_CONNECT;
    CURL* easy = curl_easy_init();
    if (!easy)
        return nullptr;
    in6_addr v6{};
    const bool literal6 = inet_pton(AF_INET6, host.c_str(), &v6) == 1;
    const std::string url = "http://" + (literal6 ? "[" + host + "]" : host) + ":" +
                            std::to_string(request.port ? request.port : INTERNET_DEFAULT_HTTP_PORT) + "/" +
                            QvPlatform::toUtf8(request.object);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, QvPlatform::toUtf8(request.verb).c_str());
    if (request.verb == L"HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
    if (request.connectTimeout)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeout));
    // The send and receive time-outs bound the exchange after the connection.
    const DWORD exchange = std::max(request.sendTimeout, request.receiveTimeout);
    if (exchange)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(request.connectTimeout + exchange));
    error = ERROR_SUCCESS;
    return easy;
}

// The end of a transfer: the request's status and the error to report.
DWORD ended(Object& request, CURL* easy, CURLcode result) {
    long status = 0;
    if (!request.cancelled && result == CURLE_OK)
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.status = status;
    if (request.cancelled)
        return ERROR_INTERNET_OPERATION_CANCELLED;
    return errorOf(result);
}

// A request of a synchronous session, on the calling thread: the error.
DWORD transferNow(Object& request) {
    DWORD error = ERROR_SUCCESS;
    CURL* easy = makeEasy(request, error);
    if (!easy)
        return error;
    const CURLcode result = curl_easy_perform(easy);
    error = ended(request, easy, result);
    curl_easy_cleanup(easy);
    return error;
}

// The one thread that does the asynchronous work of every session: queued steps, and the
// transfers of one multi handle, woken when a step is queued or a request is closed.
class Worker {
public:
    static Worker& get() {
        static Worker* worker = new Worker(); // never stopped: it lives as long as the process
        return *worker;
    }

    // Runs `step` on the worker thread for `object`, which counts as busy until it ran.
    void queue(const std::shared_ptr<Object>& object, std::function<void()> step) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            ++object->busy;
            steps_.push_back([this, object, step = std::move(step)] {
                step();
                done(*object);
            });
        }
        curl_multi_wakeup(multi_);
    }

    // The request's transfer, reported through the callback when it ends unless it was closed.
    void send(const std::shared_ptr<Object>& request, HINTERNET handle) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            ++request->busy;
            starts_.push_back({request, handle});
        }
        curl_multi_wakeup(multi_);
    }

    // Waits until the worker has nothing more of `object` to do (at once on the worker thread
    // itself: a callback closing the handle it was called for). A closed object's transfer ends.
    void settle(Object& object) {
        if (std::this_thread::get_id() == thread_.get_id())
            return;
        std::unique_lock<std::mutex> guard(lock_);
        if (object.busy == 0)
            return;
        curl_multi_wakeup(multi_);
        idle_.wait(guard, [&] { return object.busy == 0; });
    }

private:
    struct Transfer {
        std::shared_ptr<Object> request;
        HINTERNET handle;
    };

    Worker() : multi_(curl_multi_init()), thread_([this] { run(); }) {}

    void done(Object& object) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            --object.busy;
        }
        idle_.notify_all();
    }

    // Reports the end of a transfer, unless its request was closed.
    static void report(const Transfer& t, DWORD error) {
        if (!t.request->cancelled)
            notify(*t.request->session, t.handle, t.request->context, INTERNET_STATUS_REQUEST_COMPLETE,
                   error == ERROR_SUCCESS, error);
    }

    void finish(const Transfer& t, DWORD error) {
        report(t, error);
        done(*t.request);
    }

    void start(const Transfer& t) {
        DWORD error = ERROR_SUCCESS;
        CURL* easy = t.request->cancelled ? nullptr : makeEasy(*t.request, error);
        if (!easy) {
            t.request->status = 0;
            finish(t, t.request->cancelled ? ERROR_INTERNET_OPERATION_CANCELLED : error);
            return;
        }
        Session& session = *t.request->session;
        if (!session.connections) {
            session.connections = curl_share_init();
            curl_share_setopt(session.connections, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        }
        curl_easy_setopt(easy, CURLOPT_SHARE, session.connections);
        running_[easy] = t;
        curl_multi_add_handle(multi_, easy);
    }

    void end(CURL* easy, CURLcode result) {
        auto it = running_.find(easy);
        if (it == running_.end())
            return;
        const Transfer t = it->second;
        running_.erase(it);
        // The end is reported before the easy handle goes, which closing the request waits for.
        report(t, ended(*t.request, easy, result));
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        done(*t.request);
    }

    void run() {
        for (;;) {
            std::deque<std::function<void()>> steps;
            std::deque<Transfer> starts;
            {
                std::lock_guard<std::mutex> guard(lock_);
                steps.swap(steps_);
                starts.swap(starts_);
            }
            for (const Transfer& t : starts)
                start(t);
            for (const std::function<void()>& step : steps)
                step();
            std::vector<CURL*> closed;
            for (const auto& [easy, t] : running_)
                if (t.request->cancelled)
                    closed.push_back(easy);
            for (CURL* easy : closed)
                end(easy, CURLE_ABORTED_BY_CALLBACK);
            int active = 0;
            curl_multi_perform(multi_, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left))
                if (message->msg == CURLMSG_DONE)
                    end(message->easy_handle, message->data.result);
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    std::mutex lock_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> steps_;
    std::deque<Transfer> starts_;
    std::map<CURL*, Transfer> running_; // on the worker thread only
    CURLM* multi_;
    std::thread thread_;
};

// A handle made from a parent: at once, or (asynchronous, the switch on) null with
// ERROR_IO_PENDING and the handle through the callback from the worker.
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
    Worker::get().queue(child, [child = child.get(), handle] {
        if (!child->cancelled)
            notify(*child->session, handle, child->context, INTERNET_STATUS_HANDLE_CREATED,
                   reinterpret_cast<DWORD_PTR>(handle), 0);
    });
    SetLastError(ERROR_IO_PENDING);
    return nullptr;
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
    if (!request->session->async) {
        request->status = 0;
        const DWORD error = transferNow(*request);
        SetLastError(error);
        return error == ERROR_SUCCESS;
    }
    // The request's last transfer ends first.
    Worker::get().settle(*request);
    request->status = 0;
    Worker::get().send(request, handle);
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
    Worker::get().settle(*object);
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
