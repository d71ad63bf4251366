#pragma once
// HTTP requests of the game: a request starts when it is made and runs while the frame loop calls
// HttpPump::Poll(); everything, the completion handlers included, happens on the main thread.
//
// Results once isDone():
// - error() is "" on success. A transfer failure (no connection, time limit, bad address, TLS) gives
//   libcurl's own message, e.g. "Failed to connect to 127.0.0.1 port 9 after 0 ms: Couldn't connect
//   to server" or "Operation timed out after 300 milliseconds with 0 bytes received".
// - An HTTP status of 400 or more is a failure too: error() is the code and its reason phrase
//   ("404 Not Found", "500 Internal Server Error"), the phrase as the server sent it, or the
//   standard one when the server sent none (HTTP/2). The reply body stays readable.
// - responseCode() is the final status (0 when no reply arrived).
// - A reply body larger than the request's `maxReplyBytes` (16 MiB unless set) ends the request with
//   the error "Reply larger than N bytes"; the part received is dropped.
// - Only http and https addresses are fetched, the first one and every redirect; a request that
//   sets `allowLocalFiles` may also read a file:// address (the game's own streaming assets).
#include "engine/net/FormEncoding.h"
#include "engine/net/HttpCommon.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// The fields of a form POST, sent as application/x-www-form-urlencoded.
class WWWForm {
public:
    void AddField(std::string_view name, std::string_view value);
    void AddField(std::string_view name, int value);

    const FormFields& fields() const { return fields_; }
    // The encoded body.
    std::string data() const { return FormEncoding::Encode(fields_); }
    // The headers the form needs ("Content-Type").
    HttpHeaders headers() const;

private:
    FormFields fields_;
};

struct HttpRequestOptions {
    std::string method = "GET";
    std::string url;
    std::vector<std::uint8_t> body;
    HttpHeaders headers;
    // Whole-transfer limit in seconds; 0 or less means none.
    float timeout = 0;
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
    bool allowLocalFiles = false;

    static constexpr std::size_t kDefaultMaxReplyBytes = 16 * 1024 * 1024;
};

struct HttpTransfer;

class WWW {
public:
    // GET.
    explicit WWW(std::string url, float timeout = 0);
    // Form POST.
    WWW(std::string url, const WWWForm& form, float timeout = 0);
    // POST of a raw body with extra headers (e.g. compressed JSON).
    WWW(std::string url, std::vector<std::uint8_t> postData, HttpHeaders headers, float timeout = 0);
    explicit WWW(HttpRequestOptions options);
    // Dropping an unfinished request abandons it like Dispose().
    ~WWW();
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    const std::string& url() const;
    bool isDone() const;
    const std::string& error() const;
    long responseCode() const;
    // The reply body (partial while running).
    const std::string& text() const;
    std::span<const std::uint8_t> bytes() const;
    std::size_t bytesDownloaded() const;
    // 0..1; 1 once done. While the total size is unknown it stays 0.
    float progress() const;
    float uploadProgress() const;
    // Headers of the final reply, in order received.
    const HttpHeaders& responseHeaders() const;
    // Case-insensitive; "" when absent.
    std::string GetResponseHeader(std::string_view name) const;

    // Runs once, from HttpPump::Poll(), when the request finishes; at once when it has already
    // finished. Never runs for a disposed request.
    void OnCompleted(std::function<void()> handler);

    // Releases the transfer and the body. An unfinished request is abandoned: it becomes done with
    // the error "Request disposed", and its completion handlers are dropped without running.
    void Dispose();
    bool disposed() const;

private:
    std::shared_ptr<HttpTransfer> transfer_;
};

// Drives every running request; the frame loop calls Poll() once per frame on the main thread.
class HttpPump {
public:
    // Never waits for the network: performs what is ready, completes finished requests (their
    // handlers run here) and frees the transfers of finished or abandoned requests.
    static void Poll();
    // The one blocking form, for callers that must have the result before they go on (a resource
    // read from a file:// or http:// address): polls, sleeping in libcurl between polls, until
    // `www` is done. Other requests progress and complete meanwhile. A request without a time limit
    // to a peer that never answers blocks for ever.
    static void WaitUntilDone(const WWW& www);
    // Transfers still held by the pump (running, or abandoned and not freed yet).
    static std::size_t ActiveCount();

private:
    friend class WWW;
    static void Start(const std::shared_ptr<HttpTransfer>& transfer);
};

}  // namespace Engine
