/*
 * Runs HTTP transfers on one worker thread with a libcurl multi handle and hands the replies to
 * the main-thread queue. send() puts a Transfer into incoming_ and wakes the worker; run() takes
 * it, start() sets it up and moves it to running_, and finish() posts the callback. mutex_ covers
 * the hand-over through incoming_ and stopping_, while running_ belongs to the worker.
 * cancelFlags_ and nextId_ are used without the lock, so send() and cancel() must come from one
 * thread.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace eng {
namespace {

// libcurl's global setup has to come before its other calls, and several clients may share the
// process.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One request on its way from send() to finish(). libcurl keeps raw pointers to the object and its
// error buffer, so it must not move in memory; it is passed around by unique_ptr.
struct HttpClient::Transfer {
    uint64_t id = 0;
    HttpRequest request;
    std::shared_ptr<std::atomic<bool>> cancelled;
    CURL* easy = nullptr;
    std::string body;
    int64_t maxBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // run() takes the handle out of the multi handle before the transfer is destroyed.
        if (easy) curl_easy_cleanup(easy);
    }

    // libcurl calls this for each piece of the reply. Returning less than it was given ends the
    // transfer with a write error, and tooLarge lets finish() tell that from other failures. A
    // body of exactly maxBytes is still accepted.
    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        if (int64_t(t->body.size() + n) > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }
};

std::string HttpClient::escape(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // unsigned char keeps c >> 4 between 0 and 15 for bytes above 127. A space becomes "%20", not
    // '+', and the bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HttpClient::formEncode(const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out;
    for (const auto& [name, value] : values) {
        if (!out.empty()) out += '&';
        out += escape(name) + '=' + escape(value);
    }
    return out;
}

HttpClient::HttpClient(MainThreadQueue& queue, Options options)
    : queue_(queue), options_(options), alive_(std::make_shared<std::atomic<bool>>(true)) {
    initCurlOnce();
    multi_ = curl_multi_init();
    // Started last, because run() uses multi_ straight away.
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Lets the destructor run after an explicit shutdown() without doing the work twice.
        if (stopping_ && !worker_.joinable()) return;
        stopping_ = true;
    }
    // Replies already posted may still be in the queue; this flag makes them do nothing.
    alive_->store(false);
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The worker must be gone before the multi handle is cleaned up, since it removes its
    // transfers from it on the way out.
    if (worker_.joinable()) worker_.join();
    incoming_.clear();
    if (multi_) {
        curl_multi_cleanup(static_cast<CURLM*>(multi_));
        multi_ = nullptr;
    }
}

uint64_t HttpClient::send(HttpRequest request) {
    // A flag lives as long as its transfer or posted reply. Clearing out expired ones keeps the
    // map from growing with each request.
    std::erase_if(cancelFlags_, [](const auto& entry) { return entry.second.expired(); });
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->request = std::move(request);
    t->maxBytes = options_.maxReplyBytes;
    t->cancelled = std::make_shared<std::atomic<bool>>(false);
    cancelFlags_[t->id] = t->cancelled;
    uint64_t id = t->id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The caller still gets an id, but its callback will not run.
        if (stopping_) return id;  // nothing runs after shutdown
        incoming_.push_back(std::move(t));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return id;
}

void HttpClient::cancel(uint64_t id) {
    auto it = cancelFlags_.find(id);
    if (it == cancelFlags_.end()) return;
    // The posted reply checks the same flag, so this also silences a reply that is queued but not
    // yet delivered.
    if (auto flag = it->second.lock()) flag->store(true);
    cancelFlags_.erase(it);
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::start(std::unique_ptr<Transfer> t) {
    if (t->cancelled->load()) return;
    CURL* easy = curl_easy_init();
    if (!easy) {
        finish(*t, CURLE_FAILED_INIT);
        return;
    }
    t->easy = easy;
    const HttpRequest& r = t->request;
    std::string url = r.url;
    std::string form = formEncode(r.values);
    // Values go into the query for Get and into the body for Post. "/p?a=1" with b=2 becomes
    // "/p?a=1&b=2".
    if (r.method == HttpRequest::Method::Get && !form.empty())
        url += (url.find('?') == std::string::npos ? "?" : "&") + form;

    // Bounded before the cast: a day at most, a millisecond at least (also for NaN).
    double seconds = options_.timeoutSeconds;
    seconds = seconds >= 0.001 ? std::min(seconds, 86400.0) : 0.001;
    long timeoutMs = long(std::lround(seconds * 1000));
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps libcurl from opening the other schemes it supports, such as file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_DEFAULT_PROTOCOL, "http");
    // Keeps libcurl from using signals for its timeouts, which does not go well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Leaving never waits for a host lookup still running on the resolver's thread: the lookup
    // is abandoned with the transfer.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Stops a reply whose announced size is too large; one that announces no size is caught in
    // onData().
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Lets run() get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (r.method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes. A copy is
        // needed because `form` ends with this function while the transfer goes on.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(form.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form.c_str());
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        finish(*t, CURLE_FAILED_INIT);
        return;
    }
    running_.push_back(std::move(t));
}

void HttpClient::finish(Transfer& t, int result) {
    HttpResponse response;
    if (result == CURLE_OK) {
        // Completed means that a reply arrived, whatever its status: a 404 lands here too.
        response.completed = true;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(t.body);
    } else if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.errorCode = HttpResponse::kReplyTooLarge;
        response.errorMessage = "reply larger than " + std::to_string(options_.maxReplyBytes) + " bytes";
    } else {
        response.errorCode = result;
        // The buffer holds the more detailed text when libcurl filled it in; otherwise the general
        // text for the code is used.
        response.errorMessage = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(CURLcode(result));
    }
    if (!t.request.onComplete) return;
    // The posted function captures shared flags and not `this`, because it may run after the
    // client is gone.
    auto alive = alive_;
    auto cancelled = t.cancelled;
    auto owner = t.request.owner;
    queue_.post([alive, cancelled, owner, callback = std::move(t.request.onComplete),
                 response = std::move(response)] {
        if (!alive->load() || cancelled->load()) return;
        // A request with an owner is dropped once that owner is gone; one without an owner skips
        // this check.
        if (owner && owner->expired()) return;
        callback(response);
    });
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            // Swapped out so that the lock is held only briefly and start() runs without it.
            fresh.swap(incoming_);
        }
        // Cancelled transfers go without finish(), so no callback is posted for them.
        std::erase_if(running_, [multi](const auto& t) {
            if (!t->cancelled->load()) return false;
            curl_multi_remove_handle(multi, t->easy);
            return true;
        });
        for (auto& t : fresh) start(std::move(t));

        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&done));
            // Copied now because removing the handle invalidates msg.
            int result = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            auto it = std::find_if(running_.begin(), running_.end(), [done](const auto& t) { return t.get() == done; });
            if (it == running_.end()) continue;
            std::unique_ptr<Transfer> t = std::move(*it);
            running_.erase(it);
            finish(*t, result);
        }
        // Sleeps until there is socket activity, a wakeup or a second has passed. A wakeup sent
        // before the poll begins is not lost: the poll then returns at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still running at shutdown are dropped without a callback.
    for (auto& t : running_) curl_multi_remove_handle(multi, t->easy);
    running_.clear();
}

bool HttpClient::isNetworkReachable() const {
    if (reachableOverride_) return *reachableOverride_;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // Entries without an address cannot be judged, and loopback is up even on a machine with
        // no network. The result says that an interface is running, not that a server can be
        // reached.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        int family = a->ifa_addr->sa_family;
        up = running && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace eng
