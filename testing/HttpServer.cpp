/*
 * Runs a libmicrohttpd daemon on a loopback address and answers each request from the path's
 * queue, else its lasting script, else the folder, else with 404. The constructor fills State and
 * starts the daemon, whose threads get it as a raw pointer in answer() and countConnection(),
 * while the test changes and reads it through HttpServer's methods. State::lock guards what both
 * sides touch. The destructor goes through stop(), which lets held answers go before ending the
 * daemon, so State outlives the threads using it.
 */
#include "testing/HttpServer.h"

#include "testing/PlatformRoot.h"

#include <microhttpd.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <deque>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>

namespace QvTesting {

struct HttpServer::State {
    Scheme scheme;
    Family family;
    MHD_Daemon* daemon = nullptr;
    uint16_t port = 0;
    // The daemon is started with pointers into keyPem and certPem, so both stay here unchanged
    // while it runs.
    std::string keyPem, certPem, caFile;

    // Guards the fields below it; those above are set by the constructor, and daemon is cleared by
    // stop().
    mutable std::mutex lock;
    std::condition_variable released;
    // Never goes back to false: after the first release, later answers marked hold are sent
    // without waiting.
    bool releaseAll = false;
    std::string folder;
    std::map<std::string, Answer> scripted;
    // Answers given before the scripted one, first first.
    std::map<std::string, std::deque<Answer>> upcoming;
    std::vector<std::string> requests;
    size_t connections = 0;
};

namespace {

// What a cut body sends: its bytes up to the cut, then an error that ends the connection.
struct CutBody {
    std::string body;
    size_t cut;
};

// Body reader for libmicrohttpd, where pos counts the bytes already delivered. For a body of 10
// bytes with cut 4, a first call with room enough copies 4; the next has pos 4 and returns the
// error, which closes the connection though 10 bytes were announced.
ssize_t readCut(void* cls, uint64_t pos, char* buf, size_t max) {
    auto* b = static_cast<CutBody*>(cls);
    if (pos >= b->cut)
        return MHD_CONTENT_READER_END_WITH_ERROR;
    size_t n = std::min(max, b->cut - static_cast<size_t>(pos));
    std::memcpy(buf, b->body.data() + pos, n);
    return static_cast<ssize_t>(n);
}

// libmicrohttpd calls this when the response is finally destroyed, so the CutBody lives as long as
// readCut may need it.
void freeCut(void* cls) {
    delete static_cast<CutBody*>(cls);
}

bool readFile(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Called by the daemon at least twice per request, on the thread of its connection. A non-null
// *perCall marks the later call; the pointer's value is not used otherwise.
MHD_Result answer(void* cls, MHD_Connection* connection, const char* url, const char*, const char*,
                  const char*, size_t*, void** perCall) {
    auto* s = static_cast<HttpServer::State*>(cls);
    // The first call of a request only announces it.
    if (!*perCall) {
        *perCall = s;
        return MHD_YES;
    }
    std::string path = url;
    HttpServer::Answer a;
    bool found = false;
    {
        std::unique_lock<std::mutex> guard(s->lock);
        // Recorded before the answer is chosen or held, so a test can see that a held request has
        // arrived.
        s->requests.push_back(path);
        auto it = s->scripted.find(path);
        auto next = s->upcoming.find(path);
        if (next != s->upcoming.end() && !next->second.empty()) {
            // The answer is copied, so script() may replace the entry while this request waits
            // below.
            a = next->second.front();
            next->second.pop_front();
            found = true;
        } else if (it != s->scripted.end()) {
            a = it->second;
            found = true;
        }
        // Waiting gives up the lock, so other requests and the test's own calls go on. The
        // predicate also covers a release that came before the wait.
        if (found && a.hold)
            s->released.wait(guard, [&] { return s->releaseAll; });
        // The leading slash is cut off because joining an absolute path with operator/ would drop
        // the folder. A path containing ".." is not looked up and ends as 404.
        if (!found && !s->folder.empty() && path.find("..") == std::string::npos)
            found = readFile(std::filesystem::path(s->folder) / path.substr(1), a.body);
    }
    if (!found)
        a = HttpServer::Answer{404, "not found"};
    MHD_Response* response;
    // The default cutAfter is the largest size_t, so it is never below the body's size and the
    // body goes out whole; so does one with cutAfter equal to its size.
    if (a.cutAfter < a.body.size()) {
        auto* cut = new CutBody{a.body, a.cutAfter};
        response = MHD_create_response_from_callback(a.body.size(), 4096, readCut, cut, freeCut);
    } else {
        // The copy is needed because the local answer is gone before the daemon has sent the body.
        response = MHD_create_response_from_buffer(a.body.size(), a.body.data(), MHD_RESPMEM_MUST_COPY);
    }
    if (!a.location.empty())
        MHD_add_response_header(response, "Location", a.location.c_str());
    MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(a.status), response);
    // Drops only this function's reference; the queued response keeps its own until it is sent.
    MHD_destroy_response(response);
    return queued;
}

// Makes a deleter for unique_ptr out of a C free function returning void, which is why
// BIO_free_all is used with it.
template <class T, void (*Free)(T*)> struct Freed {
    void operator()(T* p) const { Free(p); }
};

// Runs an OpenSSL PEM writer on a memory BIO. The data pointer belongs to the BIO, so the text is
// copied before the BIO is freed.
std::string pemOf(int (*write)(BIO*, void*), void* what) {
    std::unique_ptr<BIO, Freed<BIO, BIO_free_all>> bio(BIO_new(BIO_s_mem()));
    write(bio.get(), what);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(n));
}

// A key and a self-signed certificate for 127.0.0.1, ::1 and localhost.
void makeCertificate(std::string& keyPem, std::string& certPem) {
    std::unique_ptr<EVP_PKEY, Freed<EVP_PKEY, EVP_PKEY_free>> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, Freed<X509, X509_free>> cert(X509_new());
    if (!key || !cert)
        throw std::runtime_error("HttpServer: cannot make a key");
    // X.509 versions count from zero: 2 means version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from an hour ago to a day ahead, so a small clock difference does no harm.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject, as it signs itself.
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // url() names the host by address, so clients checking the host name need the IP entries.
    // CA:TRUE lets the certificate act as its own trust anchor.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256()))
        throw std::runtime_error("HttpServer: cannot sign the certificate");
    keyPem = pemOf(
        [](BIO* b, void* k) {
            return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0, nullptr,
                                            nullptr);
        },
        key.get());
    certPem = pemOf([](BIO* b, void* c) { return PEM_write_bio_X509(b, static_cast<X509*>(c)); }, cert.get());
}

void countConnection(void* cls, MHD_Connection*, void**, MHD_ConnectionNotificationCode code) {
    auto* state = static_cast<HttpServer::State*>(cls);
    // The daemon also notifies when a connection closes; counting only starts makes several
    // requests on one kept-alive connection count once.
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        std::lock_guard<std::mutex> guard(state->lock);
        ++state->connections;
    }
}

} // namespace

HttpServer::HttpServer(Scheme scheme, Family family) : state_(std::make_unique<State>()) {
    state_->scheme = scheme;
    state_->family = family;
    // With a thread per connection, a held answer blocks just its own client.
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION;
    // Both addresses are declared outside the branches because address points into one of them
    // until the daemon has started.
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    const sockaddr* address;
    if (family == Family::IPv6) {
        flags |= MHD_USE_IPv6;
        v6.sin6_family = AF_INET6;
        v6.sin6_addr = in6addr_loopback;
        address = reinterpret_cast<const sockaddr*>(&v6);
    } else {
        v4.sin_family = AF_INET;
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address = reinterpret_cast<const sockaddr*>(&v4);
    }
    if (scheme == Scheme::Https) {
        makeCertificate(state_->keyPem, state_->certPem);
        // Numbers the certificate files, so that several servers under one root don't overwrite
        // each other's.
        static int serial = 0;
        state_->caFile = currentRoot() + "/https-server-" + std::to_string(++serial) + ".pem";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the server starts.
        std::ofstream(state_->caFile) << state_->certPem;
        flags |= MHD_USE_TLS;
        state_->daemon =
            MHD_start_daemon(flags, 0, nullptr, nullptr, answer, state_.get(), MHD_OPTION_SOCK_ADDR, address,
                             MHD_OPTION_HTTPS_MEM_KEY, state_->keyPem.c_str(), MHD_OPTION_HTTPS_MEM_CERT,
                             state_->certPem.c_str(), MHD_OPTION_NOTIFY_CONNECTION, countConnection,
                             state_.get(), MHD_OPTION_END);
    } else {
        state_->daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, answer, state_.get(),
                                          MHD_OPTION_SOCK_ADDR, address, MHD_OPTION_NOTIFY_CONNECTION,
                                          countConnection, state_.get(), MHD_OPTION_END);
    }
    if (!state_->daemon)
        throw std::runtime_error("HttpServer: cannot start on loopback");
    // The daemon was started with port 0, for which the system picks a free port; the chosen one
    // is asked for here.
    state_->port = MHD_get_daemon_info(state_->daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
}

HttpServer::~HttpServer() {
    stop();
}

void HttpServer::serveFolder(const std::string& hostFolder) {
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->folder = hostFolder;
}

void HttpServer::script(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->scripted[path] = std::move(answer);
}

// Answers with statuses 500, 503 and 200 leave 200 as the lasting script and queue the other two,
// so requests get 500, 503, 200, 200 and so on. An empty list changes nothing.
void HttpServer::scriptInTurn(const std::string& path, std::vector<Answer> answers) {
    if (answers.empty())
        return;
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->scripted[path] = answers.back();
    answers.pop_back();
    state_->upcoming[path] = std::deque<Answer>(answers.begin(), answers.end());
}

void HttpServer::releaseHeld() {
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        // Set under the lock, so a request between testing the flag and falling asleep can't miss
        // the notification.
        state_->releaseAll = true;
    }
    state_->released.notify_all();
}

void HttpServer::stop() {
    if (!state_->daemon)
        return;
    // Must come first: stopping the daemon waits for its connection threads, and one still held
    // would never finish.
    releaseHeld();
    MHD_stop_daemon(state_->daemon);
    state_->daemon = nullptr;
}

uint16_t HttpServer::port() const {
    return state_->port;
}

std::string HttpServer::url(const std::string& path) const {
    std::string host = state_->family == Family::IPv6 ? "[::1]" : "127.0.0.1";
    return std::string(state_->scheme == Scheme::Https ? "https://" : "http://") + host + ":" +
           std::to_string(state_->port) + path;
}

const std::string& HttpServer::caFile() const {
    return state_->caFile;
}

std::vector<std::string> HttpServer::requests() const {
    std::lock_guard<std::mutex> guard(state_->lock);
    return state_->requests;
}

size_t HttpServer::requestCount() const {
    return requests().size();
}

size_t HttpServer::connectionCount() const {
    std::lock_guard<std::mutex> guard(state_->lock);
    return state_->connections;
}

size_t HttpServer::requestCount(const std::string& path) const {
    size_t n = 0;
    // Counts over the copy that requests() returns, so the lock isn't held during the loop; paths
    // must match exactly.
    for (const std::string& p : requests())
        n += p == path;
    return n;
}

} // namespace QvTesting
