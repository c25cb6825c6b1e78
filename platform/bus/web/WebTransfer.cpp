// The bus core's web library: a read of an http or https address over libcurl, certificates
// checked against the system's store and the trusted PEM files the transfer names.
#include "interfaces/WebFetch.h"
#include "interfaces/WebTransfer.h"

#include "tessel/TesselException.h"

#include "qvplatform/Threads.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>

namespace TesselBus {

namespace {

// Connecting and the whole exchange, before the platform's test scaling.
constexpr uint32_t kConnectMilliseconds = 10000;
// Applies to one request; every redirect followed starts a new one with the full time again.
constexpr uint32_t kTransferMilliseconds = 60000;

// The state of one request's answer, made anew for each request so that size and tooLarge start
// clean.
struct Body {
    std::function<void(const char*, size_t)> sink;
    size_t limit;
    size_t size = 0;
    bool tooLarge = false;
};

// libcurl calls this for each piece of the answer. Any return value other than the number of bytes
// offered makes it stop with a write error; tooLarge lets fetch() tell that case from other
// failures.
size_t collect(char* bytes, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    // Checked before the piece is passed on, so the sink never gets more than the limit. With a
    // limit of 10 and 8 bytes taken, 2 more are accepted, but 3 make 11 and the whole piece is
    // dropped.
    if (body->size + n > body->limit) {
        body->tooLarge = true;
        return 0; // ends the transfer with an error
    }
    body->size += n;
    body->sink(bytes, n);
    return n;
}

// libcurl calls this while it prepares a TLS connection. The files are added to the store already
// in the context and do not replace it.
CURLcode addTrusted(CURL*, void* sslContext, void* user) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    for (const std::string& file : static_cast<const WebTransfer*>(user)->trusted())
        X509_STORE_load_file(store, file.c_str());
    return CURLE_OK;
}

struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

// An address that cannot be parsed gives three empty parts, which never equal those of an http or
// https address.
Origin originOf(const std::string& address) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    Origin origin;
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return origin;
    auto part = [&](CURLUPart which, unsigned flags) {
        char* text = nullptr;
        std::string value;
        if (curl_url_get(url.get(), which, &text, flags) == CURLUE_OK && text)
            value = text;
        // The text was allocated by libcurl, so it must be freed by curl_free, which accepts null.
        curl_free(text);
        return value;
    };
    origin.scheme = part(CURLUPART_SCHEME, 0);
    origin.host = part(CURLUPART_HOST, 0);
    origin.port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return origin;
}

void fetch(const WebTransfer& transfer) {
    // A static local is initialised once even when several threads arrive together, and before the
    // first handle is made.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
    const std::string& address = transfer.address;
    const size_t limit = transfer.limit;
    const Origin origin = originOf(address);
    std::string current = address;
    for (int redirects = 0;; ++redirects) {
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        // A redirect's own body also goes to the sink, so the receiver has to start over before
        // each request.
        transfer.restart();
        Body body{transfer.sink, limit};
        curl_easy_setopt(curl.get(), CURLOPT_URL, current.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed by this loop instead, so the target's origin is checked before
        // anything is sent to it.
        curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        // Stops early when the service declares too large a length; collect() covers answers that
        // declare none.
        curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
        curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(QvPlatform::scaledTimeout(kConnectMilliseconds)));
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS,
                         static_cast<long>(QvPlatform::scaledTimeout(kTransferMilliseconds)));
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl.get(), CURLOPT_SSL_CTX_FUNCTION, addTrusted);
        curl_easy_setopt(curl.get(), CURLOPT_SSL_CTX_DATA, &transfer);
        CURLcode result = curl_easy_perform(curl.get());
        // Comes before the general check because a stop in collect() is also an error result,
        // whose text would not mention the size.
        if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            throw TesselException(address + ": the answer is larger than " + std::to_string(limit) +
                                  " bytes");
        if (result != CURLE_OK)
            throw TesselException(address + ": " + curl_easy_strerror(result));
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300 && status < 400) {
            // The text belongs to the handle, which is destroyed at the end of this pass, so it is
            // copied into current before continuing.
            char* target = nullptr;
            curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &target);
            if (!target)
                throw TesselException(address + ": a redirect without a target");
            // Compared with the first address and not the previous hop, so a chain of redirects
            // cannot drift away.
            if (!(originOf(target) == origin))
                throw TesselException(address + ": a redirect to another origin (" + target + ") is refused");
            // redirects counts those already followed: with a limit of 2, the third one is
            // refused.
            if (redirects >= kMaxRedirects)
                throw TesselException(address + ": too many redirects");
            current = target;
            continue;
        }
        if (status < 200 || status >= 300)
            throw TesselException(address + ": the service answered " + std::to_string(status));
        return;
    }
}

} // namespace

} // namespace TesselBus

// C linkage keeps the symbol name plain, so the library's loader can find the entry point by that
// name.
extern "C" void tesselWebTransfer(const TesselBus::WebTransfer& transfer) {
    TesselBus::fetch(transfer);
}
