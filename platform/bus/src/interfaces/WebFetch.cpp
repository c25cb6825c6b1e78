#include "WebFetch.h"

#include "BusState.h"

#include "tessel/TesselException.h"

#include "qvplatform/Threads.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <fstream>
#include <memory>

namespace TesselBus {

namespace {

// Connecting and the whole exchange, before the platform's test scaling.
constexpr uint32_t kConnectMilliseconds = 10000;
constexpr uint32_t kTransferMilliseconds = 60000;

struct Body {
    std::function<void(const char*, size_t)> sink;
    size_t limit;
    size_t size = 0;
    bool tooLarge = false;
};

size_t collect(char* bytes, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (body->size + n > body->limit) {
        body->tooLarge = true;
        return 0; // ends the transfer with an error
    }
    body->size += n;
    body->sink(bytes, n);
    return n;
}

CURLcode addTrusted(CURL*, void* sslContext, void*) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    for (const std::string& file : trustedCertificates())
        X509_STORE_load_file(store, file.c_str());
    return CURLE_OK;
}

struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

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
        curl_free(text);
        return value;
    };
    origin.scheme = part(CURLUPART_SCHEME, 0);
    origin.host = part(CURLUPART_HOST, 0);
    origin.port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return origin;
}

} // namespace

namespace {

void fetch(const std::string& address, size_t limit, const std::function<void(const char*, size_t)>& sink,
           const std::function<void()>& restart) {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
    const Origin origin = originOf(address);
    std::string current = address;
    for (int redirects = 0;; ++redirects) {
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        restart();
        Body body{sink, limit};
        curl_easy_setopt(curl.get(), CURLOPT_URL, current.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
        curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(QvPlatform::scaledTimeout(kConnectMilliseconds)));
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS,
                         static_cast<long>(QvPlatform::scaledTimeout(kTransferMilliseconds)));
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl.get(), CURLOPT_SSL_CTX_FUNCTION, addTrusted);
        CURLcode result = curl_easy_perform(curl.get());
        if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            throw TesselException(address + ": the answer is larger than " + std::to_string(limit) +
                                  " bytes");
        if (result != CURLE_OK)
            throw TesselException(address + ": " + curl_easy_strerror(result));
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300 && status < 400) {
            char* target = nullptr;
            curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &target);
            if (!target)
                throw TesselException(address + ": a redirect without a target");
            if (!(originOf(target) == origin))
                throw TesselException(address + ": a redirect to another origin (" + target + ") is refused");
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

std::string fetchWeb(const std::string& address) {
    std::string body;
    fetch(
        address, kMaxWebBodyBytes, [&](const char* bytes, size_t n) { body.append(bytes, n); },
        [&] { body.clear(); });
    return body;
}

void fetchWebToFile(const std::string& address, const std::string& target, size_t maxBytes) {
    std::ofstream out;
    fetch(
        address, maxBytes,
        [&](const char* bytes, size_t n) { out.write(bytes, static_cast<std::streamsize>(n)); },
        [&] {
            out.close();
            out.open(target, std::ios::binary | std::ios::trunc);
        });
    out.close();
    if (!out)
        throw TesselException(address + ": cannot write " + target);
}

} // namespace TesselBus
