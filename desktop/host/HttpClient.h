#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

/// HTTP on one worker thread of its own, with libcurl: form POSTs and downloads, http and https only, certificates
/// checked, 5 s to connect and 20 s in all, replies capped at 8 MB, no redirects followed. An address or a local
/// path with a control character fails at once.
///
/// Each started transfer ends in exactly one call of its completion, on the worker thread, with the reply body or
/// nothing on any failure or a status that is not 2xx; a download is written beside its path and renamed onto it only
/// when whole. Destroying the client aborts what is still running without waiting for it, and calls no completion.
class HttpClient
{
public:
    struct Request
    {
        std::string url;
        std::vector<std::pair<std::string, std::string>> form; ///< sent as a urlencoded POST when not empty
        std::string localPath;                                 ///< a download when not empty
        bool direct = false;                                   ///< bypass any proxy (the in-process server)
    };
    using Completion = std::function<void(std::optional<std::string> body)>;

    static constexpr long kConnectSeconds = 5;
    static constexpr long kTotalSeconds = 20;
    static constexpr std::size_t kMaxReplyBytes = 8 * 1024 * 1024;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a transfer; returns at once.
    void start(Request request, Completion done);

public:
    struct Transfer;

private:
    void run();
    static void finish(Transfer& transfer, bool ok);

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Transfer>> m_queued;
    bool m_stopping = false;
    void* m_multi = nullptr;
    std::thread m_worker;
};
