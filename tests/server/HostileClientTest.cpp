// The server under clients that drip their requests, send bodies that never end or bytes that are not text:
// each is cut off or refused, and everyone else is served all the while.

#include "ServerHarness.h"

#include <algorithm>
#include <httplib.h>
#include <iconv.h>
#include <thread>
#include <vector>

namespace tessarion::server::test {
namespace {

using namespace std::chrono_literals;

/// A request's head as the game's host sends it, padded so that dripping it a byte at a time takes a while.
std::string slowHead(const std::string& command, const std::string& more = "")
{
    return "POST /api/" + command + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(200, 'p') + "\r\n" +
           more;
}

std::string urlEncoded(const Fields& fields)
{
    return httplib::detail::params_to_query_str(httplib::Params(fields.begin(), fields.end()));
}

std::string multipart(const Fields& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--tessarion-part\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    return body + "--tessarion-part--\r\n";
}

std::string chunked(const std::string& body, bool finished)
{
    std::string out;
    for (std::size_t at = 0; at < body.size(); at += 4096) {
        const std::string chunk = body.substr(at, 4096);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        out += size + chunk + "\r\n";
    }
    return finished ? out + "0\r\n\r\n" : out;
}

bool isUtf8(std::string text)
{
    iconv_t check = iconv_open("UTF-8", "UTF-8");
    std::string out(text.size() * 2 + 4, '\0');
    char* in = text.data();
    char* to = out.data();
    std::size_t inLeft = text.size();
    std::size_t outLeft = out.size();
    const bool ok = iconv(check, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(check);
    return ok;
}

TEST_F(ServerTest, ClientsThatDripTheirHeadersLeaveTheServerToEveryoneElse)
{
    // Slow clients by the hundred, more than the machine has threads, each sending a byte of its head every 40 ms:
    // far slower than any request should take, but well inside the deadline, so that none is cut off while the
    // others are served.
    m_requestDeadline = 60s;
    startServer();
    const unsigned slowClients = std::max(200u, 2 * std::thread::hardware_concurrency());
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (unsigned i = 0; i < slowClients; ++i)
        slow.push_back(std::make_unique<RawConnection>(port()));
    const std::string head = slowHead("CheckServer");
    std::atomic<bool> served{false};
    std::atomic<int> dripped{0};
    std::thread drip([&] {
        for (std::size_t at = 0; at < head.size() && !served; ++at, ++dripped) {
            for (auto& c : slow)
                c->send(head.substr(at, 1));
            std::this_thread::sleep_for(40ms);
        }
    });
    while (dripped < 2)
        std::this_thread::sleep_for(5ms);

    for (int player = 0; player < 5; ++player) {
        const Json::Value r = call("StartGame", secretOf(player), levels(player));
        EXPECT_EQ(r.isObject() ? r["errorCode"].asInt() : -1, 0) << "player " << player << ": " << r;
    }
    const int drippedWhileServed = dripped;
    served = true;
    drip.join();
    EXPECT_LT(drippedWhileServed, static_cast<int>(head.size())) << "served only once the slow heads were in";
    for (auto& c : slow)
        EXPECT_FALSE(c->closed());
}

TEST_F(ServerTest, ARequestMustArriveWithinItsDeadline)
{
    m_requestDeadline = 300ms;
    startServer();
    const std::string body =
        urlEncoded({{"dataVersion", std::to_string(dataVersion())}, {"note", std::string(200, 'n')}});
    const std::string whole = slowHead("CheckServer", "Content-Type: application/x-www-form-urlencoded\r\n") +
                              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;

    // The same request, once with its head and once with its body dripped: each byte comes 40 ms after the last,
    // so that the whole would take ten seconds.
    for (const std::size_t sentAtOnce : {std::size_t(0), whole.size() - body.size()}) {
        RawConnection c(port());
        ASSERT_TRUE(c.send(whole.substr(0, sentAtOnce)));
        std::size_t at = sentAtOnce;
        while (at < whole.size() && c.send(whole.substr(at, 1)) && !c.closedWithin(40ms))
            ++at;
        EXPECT_TRUE(c.closedWithin(1s)) << "sent at once: " << sentAtOnce;
        EXPECT_LT(at, whole.size()) << "sent at once: " << sentAtOnce;
    }

    // The deadline is each request's own: one connection may carry several, with pauses between them.
    RawConnection kept(port());
    for (int request = 0; request < 2; ++request) {
        ASSERT_TRUE(kept.send(whole));
        EXPECT_EQ(kept.reply(5s).get("errorCode", -1).asInt(), 0) << "request " << request;
        std::this_thread::sleep_for(400ms);
    }
    EXPECT_FALSE(kept.closed());
}

struct BodyCase
{
    const char* what;
    const char* contentType;
    std::size_t signedDataSize;
    enum
    {
        WithLength,
        Chunked,
        ChunkedUnfinished,
        ChunkedAmongEmptyParts,
        WithLengthAmongManyParts,
        LengthOfAHundredMegabytes
    } framing;
    int code;
};

TEST_F(ServerTest, EveryEncodingHasTheSameBodyLimitAndTheReadingStopsWhereItIsPassed)
{
    const std::string me = secretOf(1);
    call("StartGame", me, levels(2));
    std::string before = databaseSnapshot();

    const char* form = "application/x-www-form-urlencoded";
    const char* parts = "multipart/form-data; boundary=tessarion-part";
    const std::vector<BodyCase> cases = {
        // Under 64 KiB as the game sends it, a store's signed data of any size a purchase has is taken.
        {"url-encoded, long signed data", form, 60000, BodyCase::WithLength, 0},
        {"multipart, long signed data", parts, 60000, BodyCase::WithLength, 0},
        {"url-encoded, chunked", form, 60000, BodyCase::Chunked, 0},
        {"url-encoded, over the limit", form, 70000, BodyCase::WithLength, 104},
        {"multipart, over the limit", parts, 70000, BodyCase::WithLength, 104},
        {"url-encoded, chunked, over the limit", form, 70000, BodyCase::Chunked, 104},
        {"multipart, chunked, over the limit", parts, 70000, BodyCase::Chunked, 104},
        // Bodies that are still coming: the refusal comes as soon as the limit is passed, not at their end.
        {"chunked, not yet finished", form, 70000, BodyCase::ChunkedUnfinished, 104},
        {"announcing 100 MB", form, 70000, BodyCase::LengthOfAHundredMegabytes, 104},
        // The limit is on the bytes as sent: part headers and framing count, even where the fields hold less.
        {"multipart, chunked, among empty parts", parts, 60000, BodyCase::ChunkedAmongEmptyParts, 104},
        // Each part is kept as it comes, at many times the bytes of a short one: a form has a limit of parts too.
        {"multipart, more parts than a form may have", parts, 1000, BodyCase::WithLengthAmongManyParts, 104},
    };
    int order = 0;
    for (const BodyCase& c : cases) {
        const std::string orderId = "GPA.3301-" + std::to_string(++order);
        Fields fields = levels(2);
        fields.insert({{"dataVersion", std::to_string(dataVersion())},
                       {"secret", me},
                       {"region", "KR"},
                       {"gem", "5"},
                       {"gold", "0"},
                       {"orderId", orderId},
                       {"itemId", "qx_10gems"},
                       {"signature", std::string(344, 'S')}});
        const std::string json = "{\"orderId\":\"" + orderId + "\",\"productId\":\"qx_10gems\",\"purchaseToken\":\"";
        fields.emplace("signedData", json + std::string(c.signedDataSize - json.size() - 2, 't') + "\"}");
        const int emptyParts = c.framing == BodyCase::ChunkedAmongEmptyParts     ? 200
                               : c.framing == BodyCase::WithLengthAmongManyParts ? 300
                                                                                 : 0;
        for (int i = 0; i < emptyParts; ++i)
            fields.emplace("", "");
        const bool isMultipart = std::string(c.contentType) == parts;
        const std::string body = isMultipart ? multipart(fields) : urlEncoded(fields);

        std::string request = std::string("POST /api/SyncPurchaseInfo HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                              "Content-Type: " + c.contentType + "\r\n";
        if (c.framing == BodyCase::WithLength || c.framing == BodyCase::WithLengthAmongManyParts)
            request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        else if (c.framing == BodyCase::LengthOfAHundredMegabytes)
            request += "Content-Length: 100000000\r\n\r\n" + body;
        else
            request += "Transfer-Encoding: chunked\r\n\r\n" + chunked(body, c.framing != BodyCase::ChunkedUnfinished);

        RawConnection connection(port());
        connection.send(request);
        const Json::Value reply = connection.reply(5s);
        ASSERT_TRUE(reply.isObject()) << c.what << ": no reply";
        EXPECT_EQ(reply["errorCode"].asInt(), c.code) << c.what << ": " << reply;
        if (c.code == 0) {
            EXPECT_EQ(reply["body"]["stats"]["gem"].asInt(), 5 + 10) << c.what;
            before = databaseSnapshot();
        } else {
            EXPECT_EQ(reply["errorMsg"].asString(), "The request is too large.") << c.what;
            EXPECT_EQ(databaseSnapshot(), before) << c.what;
        }
    }
}

struct FloodCase
{
    const char* what;
    std::string head;
    /// Sent again and again after the head, for as long as the server takes it.
    std::string piece;
};

TEST_F(ServerTest, AFloodIsCutNearItsLimitsWhateverItsPathAndFraming)
{
    const std::string command = "POST /api/CheckServer HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string chunkedParts =
        command + "Content-Type: multipart/form-data; boundary=tessarion-part\r\nTransfer-Encoding: chunked\r\n\r\n";
    std::string emptyParts;
    for (int i = 0; i < 1000; ++i)
        emptyParts += "--tessarion-part\r\nContent-Disposition: form-data; name=\"\"\r\n\r\n\r\n";
    std::string headers;
    for (int i = 0; i < 8; ++i)
        headers += "X-Padding: " + std::string(8000, 'p') + "\r\n";
    const std::vector<FloodCase> cases = {
        {"no length, not a command", "POST /banners/spring.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
         std::string(65536, 'x')},
        {"chunked multipart, endless empty parts", chunkedParts, chunked(emptyParts, false)},
        {"chunked multipart, junk after a boundary",
         chunkedParts + chunked("--tessarion-part\r\nContent-Disposition: form-data; name=\"dataVersion\"\r\n\r\n1\r\n"
                                "--tessarion-part",
                                false),
         chunked(std::string(65536, 'j'), false)},
        {"an endless header line", command + "X-Padding: ", std::string(65536, 'p')},
        {"endless 8 KB headers", command, headers},
    };
    // Well past what the kernel's buffers can hold for a closed connection, and far below what an uncut flood
    // reaches before this test gives up on it.
    constexpr std::size_t kCut = 16 << 20;
    constexpr std::size_t kGiveUp = 64 << 20;
    for (const FloodCase& c : cases) {
        RawConnection flood(port());
        flood.keepSendQueueShort(2s);
        std::size_t accepted = 0;
        if (flood.send(c.head)) {
            while (accepted < kGiveUp && flood.send(c.piece))
                accepted += c.piece.size();
        }
        EXPECT_LT(accepted, kCut) << c.what << ": still taken in";
        EXPECT_EQ(call("CheckServer", secretOf(1))["errorCode"].asInt(), 0) << c.what;
    }
}

TEST_F(ServerTest, ARequestCutAtItsLimitsEndsItsConnection)
{
    // Whatever follows the cut is the rest of that request: it must not be read as the next one. The connection
    // would otherwise wait for one, idle, for seconds. A head is cut at its bytes or at its lines, each of which
    // costs the server an entry of its own.
    std::string shortLines;
    for (int i = 0; i < 150; ++i)
        shortLines += "X-Padding: p\r\n";
    for (const std::string& request :
         {"GET /banners/spring.png HTTP/1.1\r\nX-Padding: " + std::string(20000, 'p') + "\r\n\r\n",
          "GET /banners/spring.png HTTP/1.1\r\n" + shortLines + "\r\n",
          "POST /banners/spring.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + std::string(70000, 'x')}) {
        RawConnection c(port());
        c.send(request);
        EXPECT_TRUE(c.closedWithin(2s)) << request.substr(0, 20);
    }
}

TEST_F(ServerTest, BodiesForAnythingButACommandAreRefusedUnread)
{
    RawConnection c(port());
    c.send("POST /banners/spring.png HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
           chunked(std::string(100000, 'x'), false));
    EXPECT_TRUE(c.closedWithin(5s)) << "the body is left unread and the connection closed";
    EXPECT_EQ(call("CheckServer", secretOf(1))["errorCode"].asInt(), 0);
}

TEST_F(ServerTest, RequestBytesThatAreNotUtf8AreNotEchoedIntoTheReply)
{
    httplib::Client client("127.0.0.1", port());
    const auto res = client.Post("/api/GetRawData", httplib::Params{{"type", "mission,\xff\xfe\xc0\xaf<x>"}});
    ASSERT_TRUE(res);
    EXPECT_TRUE(isUtf8(res->body)) << res->body;
    Json::Value reply;
    ASSERT_TRUE(Json::Reader().parse(res->body, reply)) << res->body;
    EXPECT_EQ(reply["errorCode"].asInt(), 109);
    EXPECT_EQ(reply["errorMsg"].asString(), "The server has no table named \"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                            "\xEF\xBF\xBD<x>\".");
}

} // namespace
} // namespace tessarion::server::test
