// A real HTTP or HTTPS server for tests, on a free port of 127.0.0.1 or ::1: it serves the files
// of a folder and answers scripted for given paths, and counts what it was asked. An HTTPS
// server makes its own key and certificate; caFile() is the certificate a client must trust.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QvTesting {

class HttpServer {
public:
    enum class Scheme { Http, Https };
    enum class Family { IPv4, IPv6 };

    // A scripted answer to one path.
    struct Answer {
        int status = 200;
        std::string body;
        // A redirect's target ("Location"), sent when not empty.
        std::string location;
        // The body is announced whole but the connection ends after this many of its bytes.
        size_t cutAfter = static_cast<size_t>(-1);
        // The answer waits until releaseHeld() (or the server stops) before it is sent.
        bool hold = false;
    };

    explicit HttpServer(Scheme scheme = Scheme::Http, Family family = Family::IPv4);
    // Stops the server.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // GET of a path that is not scripted answers the file of that name below the folder, or 404.
    void serveFolder(const std::string& hostFolder);
    // The path ("/plugins/packages.json", without the query) answers this from now on.
    void script(const std::string& path, Answer answer);
    // The path answers these in turn, the last one from then on.
    void scriptInTurn(const std::string& path, std::vector<Answer> answers);
    void releaseHeld();
    // Ends the server; a stopped server refuses connections.
    void stop();

    uint16_t port() const;
    // "http://127.0.0.1:PORT" or "https://[::1]:PORT" followed by the path.
    std::string url(const std::string& path = "/") const;
    // The PEM file of the server's certificate (HTTPS), empty for HTTP.
    const std::string& caFile() const;

    // The paths asked for, in order.
    std::vector<std::string> requests() const;
    size_t requestCount() const;
    size_t requestCount(const std::string& path) const;
    // The connections clients made to it.
    size_t connectionCount() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace QvTesting
