// Native methods of com.api.NativeProbe, through which the JVM tests drive the bridge: they run one Host call by
// name, and read what the entry points queued for the game thread. They live in libtessarion_probe.so, the test
// build of the bridge, which holds the same glue as libtessarion.so and these methods besides; the shipped library
// has none of them.
//
// A malformed argument fails the call with an IllegalArgumentException, never the process.

#include "Classes/data/ByteStores.h"
#include "Classes/services/AsyncCallHandler.h"
#include "Classes/services/InAppResult.h"
#include "engine/platform/WriteQueue.h"
#include "host/Host.h"
#include "jni/JniEnv.h"

#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Writes two lower-case digits per byte, the high four bits first, so 0x0A gives "0a" and no bytes
// give an empty string. bytesOf reads the same form back.
std::string hexOf(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

/// A call whose arguments it cannot use: Java gets an IllegalArgumentException with the reason. Nothing here
/// throws a C++ exception, which would end the process on its way out through the JVM.
struct Refused
{
    // Java sees this after the call's name, as in: saveGameData: not bytes in hexadecimal: "xyz".
    std::string why;
};
using Reply = std::variant<std::string, Refused>;

// Takes either case, so 'c' and 'C' both give 12. The -1 for any other character is what lets
// bytesOf refuse the text.
int digitOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Empty text is valid and gives an empty vector. Only an odd length or a character that is no
// digit gives nullopt, so callers must test the optional and not whether the bytes are empty.
std::optional<std::vector<std::uint8_t>> bytesOf(const std::string& hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digitOf(hex[i]), low = digitOf(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For "3f" this is 3 * 16 + 15 = 63.
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return out;
}

/// The whole text as a decimal int.
std::optional<int> intOf(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reports success as soon as it has read some digits: "12x" gives 12 with `stop` at
    // the x. Comparing `stop` with the end refuses such text. A leading space or plus sign is
    // refused too, and a number too large for an int comes back as an error.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

Refused notHex(const std::string& text)
{
    return {"not bytes in hexadecimal: \"" + text + "\""};
}

// Lets the calls read their arguments by position without checking how many came. A missing
// argument reads as an empty string, so a call cannot tell the two apart, and extra arguments are
// ignored.
std::string arg(const Args& args, size_t i)
{
    return i < args.size() ? args[i] : std::string();
}

std::string flag(bool value)
{
    return value ? "true" : "false";
}

// The bytes are parsed before the host is touched, so a refused call saves nothing. Success is
// answered with an empty string, as for the other calls that have no result.
Reply save(Host& host, const Args& args)
{
    const auto bytes = bytesOf(arg(args, 0));
    if (!bytes)
        return notHex(arg(args, 0));
    host.saveGameData(*bytes, arg(args, 1));
    return std::string();
}

/// The bytes through the game's own path: handed over in turn with the files, saved on the write queue's thread.
Reply saveInTurn(const Args& args)
{
    const auto bytes = bytesOf(arg(args, 0));
    if (!bytes)
        return notHex(arg(args, 0));
    // The length goes along with the pointer, so a zero byte inside the data does not cut it
    // short.
    J_saveGameData(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), arg(args, 1));
    // The save runs on another thread. Without this wait the reply could reach the test before the
    // data was stored.
    engine::WriteQueue::instance().drain();
    return std::string();
}

Reply count(Host& host, const Args& args)
{
    const auto number = intOf(arg(args, 1));
    if (!number)
        return Refused{"not a whole number: \"" + arg(args, 1) + "\""};
    host.writeCountlyCount(arg(args, 0), *number);
    return std::string();
}

// The table is built on the first use and kept for the life of the process. The entries capture
// nothing and get the host with each call, so none of them holds on to an old one. Names must
// match exactly, case included. Where a host call has no result, the comma operator runs it first
// and then yields the empty string that serves as the reply.
const std::map<std::string, std::function<Reply(Host&, const Args&)>>& calls()
{
    static const std::map<std::string, std::function<Reply(Host&, const Args&)>> table = {
        {"getAppVersion", [](Host& h, const Args&) { return h.getAppVersion(); }},
        {"requestInventory", [](Host& h, const Args&) { return flag(h.requestInventory()); }},
        {"getItemPrice", [](Host& h, const Args& a) { return h.getItemPrice(arg(a, 0)); }},
        {"requestPurchase",
         [](Host& h, const Args& a) { return flag(h.requestPurchase(arg(a, 0), arg(a, 1), arg(a, 2))); }},
        {"loadGameData", [](Host& h, const Args& a) { return hexOf(h.loadGameData(arg(a, 0))); }},
        {"saveGameData", save},
        {"writeCountlyLog",
         [](Host& h, const Args& a) { return h.writeCountlyLog(arg(a, 0), arg(a, 1)), std::string(); }},
        {"writeCountlyCount", count},
        {"initCountlyLog", [](Host& h, const Args&) { return h.initCountlyLog(), std::string(); }},
        {"getMarketString", [](Host& h, const Args&) { return h.getMarketString(); }},
        {"adwaysSyncReward", [](Host& h, const Args&) { return h.adwaysSyncReward(), std::string(); }},
        {"adwaysAckSyncReward",
         [](Host& h, const Args& a) { return h.adwaysAckSyncReward(arg(a, 0) == "true"), std::string(); }},
        {"openUrl", [](Host& h, const Args& a) { return h.openUrl(arg(a, 0)), std::string(); }},
        {"quitApplication", [](Host& h, const Args&) { return h.quitApplication(), std::string(); }},
        {"openUpdateLink", [](Host& h, const Args&) { return h.openUpdateLink(), std::string(); }},
        {"setMemberUid", [](Host& h, const Args& a) { return h.setMemberUid(arg(a, 0)), std::string(); }},
        // As a request does, the session's reply is awaited from its creation on.
        {"createHttpSession",
         [](Host& h, const Args& a) {
             AsyncCallHandler::sharedInstance()->awaitReply(arg(a, 0));
             return h.createHttpSession(arg(a, 0), arg(a, 1), arg(a, 2)), std::string();
         }},
        {"addHttpSessionPostParam",
         [](Host& h, const Args& a) {
             return h.addHttpSessionPostParam(arg(a, 0), arg(a, 1), arg(a, 2)), std::string();
         }},
        {"executeHttpSession", [](Host& h, const Args& a) { return h.executeHttpSession(arg(a, 0)), std::string(); }},
        {"deleteHttpSession", [](Host& h, const Args& a) { return h.deleteHttpSession(arg(a, 0)), std::string(); }},
        {"notifyGameLoaded", [](Host& h, const Args&) { return h.notifyGameLoaded(), std::string(); }},
        {"getCurrentTick", [](Host& h, const Args&) { return std::to_string(h.getCurrentTick()); }},
        {"saveGameDataInTurn", [](Host&, const Args& a) { return saveInTurn(a); }},
    };
    return table;
}

Args argsOf(JNIEnv* env, jobjectArray array)
{
    Args out;
    // A null array counts as no arguments, since JNI does not allow asking a null array for its
    // length.
    const jsize count = array ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(jnienv::toUtf8(env, element));
        // Each element fetched is a new local reference, which would otherwise live until the
        // native method returns. Releasing it here keeps a long array from filling the reference
        // table.
        env->DeleteLocalRef(element);
    }
    return out;
}

// ThrowNew only marks the exception as pending and the C++ code runs on, so a caller must return
// right after this. When the class is not found, FindClass has left an exception of its own
// pending, and Java still sees a failure.
void throwJava(JNIEnv* env, const char* className, const std::string& message)
{
    if (jclass type = env->FindClass(className)) {
        env->ThrowNew(type, message.c_str());
        env->DeleteLocalRef(type);
    }
}

} // namespace

extern "C" {

// A call that worked without a result gives Java an empty string. The explicit null returns come
// with a pending exception, which Java sees in place of a value.
JNIEXPORT jstring JNICALL Java_com_api_NativeProbe_invoke(JNIEnv* env, jclass, jstring name, jobjectArray args)
{
    const std::string call = jnienv::toUtf8(env, name);
    const auto found = calls().find(call);
    if (found == calls().end()) {
        throwJava(env, "java/lang/IllegalArgumentException", "no Host call \"" + call + "\"");
        return nullptr;
    }
    const Reply reply = found->second(currentHost(), argsOf(env, args));
    // get_if gives null when the reply is a string, so the std::get further down cannot meet the
    // wrong alternative and throw.
    if (const auto* refused = std::get_if<Refused>(&reply)) {
        throwJava(env, "java/lang/IllegalArgumentException", call + ": " + refused->why);
        return nullptr;
    }
    return jnienv::newString(env, std::get<std::string>(reply));
}

// Null tells Java that nothing was there to pop, while an empty text arrives as an empty string.
JNIEXPORT jstring JNICALL Java_com_api_NativeProbe_pop(JNIEnv* env, jclass, jstring name)
{
    const std::optional<std::string> text = AsyncCallHandler::sharedInstance()->popText(jnienv::toUtf8(env, name));
    return text ? jnienv::newString(env, *text) : nullptr;
}

// The five fields always come in the same order, the kind as a number. An empty field leaves two
// bars side by side, so the others keep their positions.
JNIEXPORT jstring JNICALL Java_com_api_NativeProbe_pendingPurchase(JNIEnv* env, jclass)
{
    const std::optional<InAppResultData> pending = InAppResult::getInAppResult();
    if (!pending)
        return nullptr;
    return jnienv::newString(env, std::to_string(pending->kind) + "|" + pending->productId + "|" + pending->orderId +
                                      "|" + pending->signedData + "|" + pending->signature);
}

// Shows a test the bytes that toUtf8 makes of a Java string. Hexadecimal is plain ASCII, so the
// answer itself does not depend on how other characters are converted.
JNIEXPORT jstring JNICALL Java_com_api_NativeProbe_utf8Hex(JNIEnv* env, jclass, jstring text)
{
    const std::string utf8 = jnienv::toUtf8(env, text);
    return jnienv::newString(env, hexOf(std::vector<std::uint8_t>(utf8.begin(), utf8.end())));
}

} // extern "C"
