#include "engine/net/WWW.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>

namespace Engine {

struct HttpTransfer {
    HttpRequestOptions request;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    std::string body;
    HttpHeaders responseHeaders;
    std::string reasonPhrase;
    std::string error;
    long code = 0;
    curl_off_t downNow = 0, downTotal = 0, upNow = 0, upTotal = 0;

    bool done = false;
    bool abandoned = false;
    bool tooLarge = false;
    std::vector<std::function<void()>> handlers;

    ~HttpTransfer() { ReleaseCurl(); }

    void ReleaseCurl() {
        if (easy) curl_easy_cleanup(easy);
        easy = nullptr;
        if (headerList) curl_slist_free_all(headerList);
        headerList = nullptr;
    }

    // Marks the request finished without a transfer result (set-up failure, disposal).
    void FailNow(std::string text) {
        done = true;
        error = std::move(text);
    }
};

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    if (size * count > t->request.maxReplyBytes - t->body.size()) {
        t->tooLarge = true;
        return 0;  // libcurl ends the transfer
    }
    t->body.append(data, size * count);
    return size * count;
}

std::string TooLargeText(const HttpTransfer& t) {
    return "Reply larger than " + std::to_string(t.request.maxReplyBytes) + " bytes";
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new reply (after a redirect or an interim 1xx): only the last one's headers count.
        t->responseHeaders.clear();
        t->reasonPhrase.clear();
        std::string_view rest = Trim(line);
        size_t sp = rest.find(' ');
        if (sp != std::string_view::npos) {
            rest = rest.substr(sp + 1);
            size_t sp2 = rest.find(' ');
            if (sp2 != std::string_view::npos) t->reasonPhrase = std::string(Trim(rest.substr(sp2 + 1)));
        }
        return size * count;
    }
    size_t colon = line.find(':');
    if (colon != std::string_view::npos)
        t->responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                        std::string(Trim(line.substr(colon + 1))));
    return size * count;
}

int Progress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* t = static_cast<HttpTransfer*>(user);
    t->downTotal = dlTotal;
    t->downNow = dlNow;
    t->upTotal = ulTotal;
    t->upNow = ulNow;
    return 0;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Builds the easy handle; returns an error text when the request cannot be made.
std::string Configure(HttpTransfer& t) {
    const HttpRequestOptions& r = t.request;
    t.easy = curl_easy_init();
    if (!t.easy) return "Could not create the HTTP transfer";
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    // Certificate and host-name checks stay on for every request, whatever libcurl's build default.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Nothing but the web, unless the caller reads its own files; a redirect may never lead to a
    // local file or another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, r.allowLocalFiles ? "http,https,file" : "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A declared size over the limit fails before the body comes; WriteBody catches the others.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes));
    if (r.timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout * 1000.0f + 0.5f));

    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        if (r.method.empty() || HasLineBreak(r.method) || r.method.find(' ') != std::string::npos)
            return "Invalid request method";
        if (r.method == "POST")
            curl_easy_setopt(e, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        if (r.method == "POST" || !r.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.empty() ? "" : reinterpret_cast<const char*>(r.body.data()));
        }
    }

    // The body is always sent at once; waiting for "100 Continue" only costs a round trip.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    for (const auto& [name, value] : r.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
            return "Invalid request header \"" + std::string(Trim(name)) + "\"";
        // libcurl drops "Name:" (no value); "Name;" sends the header empty.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(t.headerList, line.c_str());
        if (!grown) return "Could not create the HTTP transfer";
        t.headerList = grown;
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return {};
}

void Complete(HttpTransfer& t, CURLcode result) {
    t.done = true;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.code);
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        t.error = TooLargeText(t);
        std::string().swap(t.body);
    } else if (result != CURLE_OK) {
        t.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(result));
    } else if (t.code >= 400) {
        std::string reason = t.reasonPhrase.empty() ? HttpStatusText(t.code) : t.reasonPhrase;
        t.error = std::to_string(t.code);
        if (!reason.empty()) t.error += " " + reason;
    }
}

class Pump {
public:
    static Pump& Instance() {
        static Pump pump;
        return pump;
    }

    Pump() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }

    ~Pump() {
        for (auto& t : transfers_) {
            if (t->easy) curl_multi_remove_handle(multi_, t->easy);
            t->ReleaseCurl();
        }
        transfers_.clear();
        if (multi_) curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void Start(const std::shared_ptr<HttpTransfer>& t) {
        if (!multi_) {
            t->FailNow("Could not create the HTTP transfer");
            return;
        }
        std::string problem = Configure(*t);
        if (!problem.empty()) {
            t->ReleaseCurl();
            t->FailNow(std::move(problem));
            return;
        }
        CURLMcode added = curl_multi_add_handle(multi_, t->easy);
        if (added != CURLM_OK) {
            t->ReleaseCurl();
            t->FailNow(curl_multi_strerror(added));
            return;
        }
        transfers_.push_back(t);
    }

    void Poll() {
        if (transfers_.empty()) return;
        Drop([](const HttpTransfer& t) { return t.abandoned; });

        int running = 0;
        curl_multi_perform(multi_, &running);

        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            HttpTransfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (t) Complete(*t, msg->data.result);
        }

        // Handlers run after the pump's own bookkeeping: they may start or dispose requests.
        std::vector<std::shared_ptr<HttpTransfer>> finished;
        for (auto& t : transfers_)
            if (t->done && !t->abandoned) finished.push_back(t);
        Drop([](const HttpTransfer& t) { return t.done; });
        for (auto& t : finished) {
            auto handlers = std::move(t->handlers);
            t->handlers.clear();
            for (auto& h : handlers) {
                if (t->abandoned) break;  // disposed by an earlier handler
                Run(h);
            }
        }
    }

    std::size_t Count() const { return transfers_.size(); }

    void WaitUntilDone(const WWW& www) {
        for (;;) {
            Poll();
            if (www.isDone()) return;
            curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
    }

    static void Run(const std::function<void()>& handler) {
        try {
            handler();
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("HTTP completion handler failed: ") + ex.what());
        } catch (...) {
            Debug::LogError("HTTP completion handler failed");
        }
    }

private:
    template <typename Pred>
    void Drop(Pred pred) {
        auto keep = std::stable_partition(transfers_.begin(), transfers_.end(),
                                          [&](const auto& t) { return !pred(*t); });
        for (auto it = keep; it != transfers_.end(); ++it) {
            if ((*it)->easy) curl_multi_remove_handle(multi_, (*it)->easy);
            (*it)->ReleaseCurl();
        }
        transfers_.erase(keep, transfers_.end());
    }

    CURLM* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> transfers_;
};


}  // namespace

// --- WWWForm ---

void WWWForm::AddField(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
}

void WWWForm::AddField(std::string_view name, int value) { AddField(name, std::to_string(value)); }

HttpHeaders WWWForm::headers() const { return {{"Content-Type", "application/x-www-form-urlencoded"}}; }

// --- WWW ---

namespace {
HttpRequestOptions FormRequest(std::string url, const WWWForm& form, float timeout) {
    HttpRequestOptions r;
    r.method = "POST";
    r.url = std::move(url);
    std::string data = form.data();
    r.body.assign(data.begin(), data.end());
    r.headers = form.headers();
    r.timeout = timeout;
    return r;
}
}  // namespace

WWW::WWW(std::string url, float timeout)
    : WWW(HttpRequestOptions{.method = "GET", .url = std::move(url), .body = {}, .headers = {}, .timeout = timeout}) {}

WWW::WWW(std::string url, const WWWForm& form, float timeout) : WWW(FormRequest(std::move(url), form, timeout)) {}

WWW::WWW(std::string url, std::vector<std::uint8_t> postData, HttpHeaders headers, float timeout)
    : WWW(HttpRequestOptions{.method = "POST",
                             .url = std::move(url),
                             .body = std::move(postData),
                             .headers = std::move(headers),
                             .timeout = timeout}) {}

WWW::WWW(HttpRequestOptions options) : transfer_(std::make_shared<HttpTransfer>()) {
    transfer_->request = std::move(options);
    HttpPump::Start(transfer_);
}

WWW::~WWW() {
    if (transfer_ && !transfer_->done) Dispose();
}

const std::string& WWW::url() const { return transfer_->request.url; }
bool WWW::isDone() const { return transfer_->done; }
const std::string& WWW::error() const { return transfer_->error; }
long WWW::responseCode() const { return transfer_->code; }
const std::string& WWW::text() const { return transfer_->body; }

std::span<const std::uint8_t> WWW::bytes() const {
    const std::string& b = transfer_->body;
    return {reinterpret_cast<const std::uint8_t*>(b.data()), b.size()};
}

std::size_t WWW::bytesDownloaded() const { return transfer_->body.size(); }

float WWW::progress() const {
    const HttpTransfer& t = *transfer_;
    if (t.done) return 1.0f;
    if (t.downTotal <= 0) return 0.0f;
    return std::clamp(static_cast<float>(t.downNow) / static_cast<float>(t.downTotal), 0.0f, 1.0f);
}

float WWW::uploadProgress() const {
    const HttpTransfer& t = *transfer_;
    if (t.done) return 1.0f;
    if (t.upTotal <= 0) return 0.0f;
    return std::clamp(static_cast<float>(t.upNow) / static_cast<float>(t.upTotal), 0.0f, 1.0f);
}

const HttpHeaders& WWW::responseHeaders() const { return transfer_->responseHeaders; }

std::string WWW::GetResponseHeader(std::string_view name) const {
    return FindHeader(transfer_->responseHeaders, name);
}

void WWW::OnCompleted(std::function<void()> handler) {
    if (!handler || transfer_->abandoned) return;
    if (transfer_->done)
        Pump::Run(handler);
    else
        transfer_->handlers.push_back(std::move(handler));
}

void WWW::Dispose() {
    HttpTransfer& t = *transfer_;
    if (!t.done) t.FailNow("Request disposed");
    // The pump frees the curl side at its next Poll; a transfer it never held is freed here.
    t.abandoned = true;
    t.handlers.clear();
    std::string().swap(t.body);
    t.responseHeaders.clear();
}

bool WWW::disposed() const { return transfer_->abandoned; }

// --- HttpPump ---

void HttpPump::Poll() { Pump::Instance().Poll(); }
void HttpPump::WaitUntilDone(const WWW& www) { Pump::Instance().WaitUntilDone(www); }
std::size_t HttpPump::ActiveCount() { return Pump::Instance().Count(); }
void HttpPump::Start(const std::shared_ptr<HttpTransfer>& transfer) { Pump::Instance().Start(transfer); }

}  // namespace Engine
