/*
 * Runs HTTP transfers side by side on one worker thread through a curl multi handle. start()
 * queues a transfer and wakes the worker, which adopts it, configures a curl handle for it, drives
 * the network and passes the result to the completion. The mutex covers just the queue and the
 * stop flag; a transfer belongs to the worker once adopted, and curl_multi_wakeup is the one multi
 * call made from other threads while the worker runs.
 */
#include "desktop/host/HttpClient.h"

#include "engine/platform/FileUtils.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

// curl keeps pointers to this object and to the text of postFields, which it does not copy, so a
// transfer must stay at one address while its handle lives. The lists therefore move unique_ptrs,
// not transfers.
struct HttpClient::Transfer
{
    Request request;
    Completion done;
    CURL* easy = nullptr;
    std::string body;
    std::string postFields;
    std::FILE* file = nullptr;
    std::string partPath;
    bool tooLarge = false;
};

namespace {

// Names and values are both escaped, so a = "1 2" and b = "x&y" become "a=1%202&b=x%26y".
std::string encodeForm(CURL* easy, const std::vector<std::pair<std::string, std::string>>& form)
{
    std::string out;
    for (const auto& [name, value] : form) {
        char* n = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
        if (!out.empty())
            out += '&';
        out += std::string(n ? n : "") + "=" + (v ? v : "");
        curl_free(n);
        curl_free(v);
    }
    return out;
}

// curl takes a return value other than the number of bytes offered as an error and ends the
// transfer. That serves the size cap and also a short fwrite, for example on a full disk. A reply
// of exactly 8 MB still passes.
size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<HttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    const size_t had = transfer.file ? static_cast<size_t>(std::ftell(transfer.file)) : transfer.body.size();
    if (had + bytes > HttpClient::kMaxReplyBytes) {
        transfer.tooLarge = true;
        return 0; // aborts the transfer
    }
    if (transfer.file)
        return std::fwrite(data, 1, bytes, transfer.file);
    transfer.body.append(data, bytes);
    return bytes;
}

bool isWebAddress(const std::string& url)
{
    auto starts = [&](const char* scheme) { return curl_strnequal(url.c_str(), scheme, std::strlen(scheme)) != 0; };
    return starts("http://") || starts("https://");
}

// A false result can leave a curl handle behind, so the caller must then pass the transfer to
// discard().
bool setUp(HttpClient::Transfer& t)
{
    const HttpClient::Request& r = t.request;
    // libcurl and the file calls take a NUL for the text's end: such an address or path would reach another one.
    if (engine::hasControlCharacter(r.url) || engine::hasControlCharacter(r.localPath) || !isWebAddress(r.url))
        return false;
    t.easy = curl_easy_init();
    if (!t.easy)
        return false;
    curl_easy_setopt(t.easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect ends as a failure in finish(), as 3xx is not 2xx, and the form with the player's
    // secret is not carried on to another address.
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT, HttpClient::kConnectSeconds);
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT, HttpClient::kTotalSeconds);
    curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpClient::kMaxReplyBytes));
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    // A proxy cannot reach this machine's own loopback; the in-process server is never reached through one.
    curl_easy_setopt(t.easy, CURLOPT_NOPROXY, r.direct ? "*" : "localhost,127.0.0.1,::1");
    if (!r.form.empty()) {
        t.postFields = encodeForm(t.easy, r.form);
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.postFields.c_str());
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postFields.size()));
    }
    if (!r.localPath.empty()) {
        t.partPath = r.localPath + ".part";
        t.file = std::fopen(t.partPath.c_str(), "wb");
        if (!t.file)
            return false;
    }
    return true;
}

// Closes the download file; it becomes the real file only when whole and flushed to disk.
bool closeDownload(HttpClient::Transfer& t, bool ok)
{
    if (!t.file)
        return ok;
    ok = ok && std::fflush(t.file) == 0 && fsync(fileno(t.file)) == 0;
    // fclose stands first in the expression so that the file is closed even when an earlier step
    // failed.
    ok = std::fclose(t.file) == 0 && ok;
    t.file = nullptr;
    std::error_code error;
    if (ok)
        std::filesystem::rename(t.partPath, t.request.localPath, error);
    if (!ok || error) {
        std::filesystem::remove(t.partPath, error);
        return false;
    }
    return true;
}

void discard(HttpClient::Transfer& t)
{
    if (t.easy)
        curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    closeDownload(t, false);
}

} // namespace

HttpClient::HttpClient()
{
    // The static runs curl's global set-up once, with the first client, even if several are made
    // at the same time.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)global;
    m_multi = curl_multi_init();
    m_worker = std::thread(&HttpClient::run, this);
}

HttpClient::~HttpClient()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    // The worker only polls with short waits and drops its transfers at once, so this join does not wait for any
    // request to finish.
    m_worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void HttpClient::start(Request request, Completion done)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    {
        std::lock_guard lock(m_mutex);
        m_queued.push_back(std::move(transfer));
    }
    // Without the wake-up the worker could sleep in its poll for up to a second. One sent before
    // the poll begins still ends it at once.
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void HttpClient::finish(Transfer& transfer, bool ok)
{
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    ok = ok && !transfer.tooLarge && status >= 200 && status < 300;
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
    ok = closeDownload(transfer, ok);
    std::optional<std::string> body;
    // A download has no text to hand over, so its completion gets "FILE" to tell success from
    // failure.
    if (ok)
        body = transfer.request.localPath.empty() ? std::move(transfer.body) : std::string("FILE");
    transfer.done(std::move(body));
}

void HttpClient::run()
{
    auto* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> adopted;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            // Taking the whole queue at once frees the lock before any completion runs, so a
            // completion may itself call start().
            adopted.swap(m_queued);
        }
        for (auto& transfer : adopted) {
            if (!setUp(*transfer)) {
                discard(*transfer);
                transfer->done(std::nullopt);
                continue;
            }
            curl_multi_add_handle(multi, transfer->easy);
            active.push_back(std::move(transfer));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is read first because the message is no longer valid once its handle is
            // removed, and the handle must leave the multi handle before finish() cleans it up.
            const bool ok = message->data.result == CURLE_OK;
            curl_multi_remove_handle(multi, message->easy_handle);
            finish(*transfer, ok);
            std::erase_if(active, [&](const auto& t) { return t.get() == transfer; });
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still in the queue have no handle or file yet and are simply destroyed with the
    // client.
    for (auto& transfer : active) {
        curl_multi_remove_handle(multi, transfer->easy);
        discard(*transfer);
    }
}
