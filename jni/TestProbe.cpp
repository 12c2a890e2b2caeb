// Native methods of com.api.NativeProbe, through which the JVM tests drive this library: they run one Host call
// by name, and read what the entry points queued for the game thread. Nothing in the game calls them.

#include "Classes/services/AsyncCallHandler.h"
#include "Classes/services/InAppResult.h"
#include "host/Host.h"
#include "jni/JniEnv.h"

#include <functional>
#include <map>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Two lowercase digits a byte, high half first, with no separators: the bytes 0x0A and 0xFF become
// "0aff". No bytes give an empty text.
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

// The inverse of `hexOf`: "0aff" gives 0x0A and 0xFF. The bound i + 1 makes sure a whole pair is
// there, so a single digit left at the end is dropped: "0af" gives just 0x0A.
std::vector<std::uint8_t> bytesOf(const std::string& hex)
{
    std::vector<std::uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// An argument the test left out reads as "", so an entry can name its positions without checking
// the count first.
std::string arg(const Args& args, size_t i)
{
    return i < args.size() ? args[i] : std::string();
}

// The same spelling is used for input: the `adwaysAckSyncReward` entry takes "true" as true and
// any other text as false.
std::string flag(bool value)
{
    return value ? "true" : "false";
}

// Maps a call's name to a function that takes its arguments by position and gives its result as
// text. Entries for void calls use the comma operator to run the call and then return "", which a
// test can tell from the null that an unknown name gives. Byte results travel as hex and numbers
// in decimal. The table is built on first use and keeps its address, so an iterator into it stays
// valid.
const std::map<std::string, std::function<std::string(Host&, const Args&)>>& calls()
{
    static const std::map<std::string, std::function<std::string(Host&, const Args&)>> table = {
        {"getAppVersion", [](Host& h, const Args&) { return h.getAppVersion(); }},
        {"requestInventory", [](Host& h, const Args&) { return flag(h.requestInventory()); }},
        {"getItemPrice", [](Host& h, const Args& a) { return h.getItemPrice(arg(a, 0)); }},
        {"requestPurchase",
         [](Host& h, const Args& a) { return flag(h.requestPurchase(arg(a, 0), arg(a, 1), arg(a, 2))); }},
        {"loadGameData", [](Host& h, const Args& a) { return hexOf(h.loadGameData(arg(a, 0))); }},
        {"saveGameData",
         [](Host& h, const Args& a) { return h.saveGameData(bytesOf(arg(a, 0)), arg(a, 1)), std::string(); }},
        {"writeCountlyLog",
         [](Host& h, const Args& a) { return h.writeCountlyLog(arg(a, 0), arg(a, 1)), std::string(); }},
        {"writeCountlyCount",
         [](Host& h, const Args& a) { return h.writeCountlyCount(arg(a, 0), std::stoi(arg(a, 1))), std::string(); }},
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
    };
    return table;
}

// A null array counts as no arguments, and a null element becomes "" through `toUtf8`. Each
// element's local reference is deleted within the loop, so a long array does not pile up
// references until the native method returns.
Args argsOf(JNIEnv* env, jobjectArray array)
{
    Args out;
    const jsize count = array ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(jnienv::toUtf8(env, element));
        env->DeleteLocalRef(element);
    }
    return out;
}

} // namespace

extern "C" {

// Runs the named call at once on the calling Java thread, against whichever host is current; with
// none set, the tests see the defaults. A null name converts to "", which is not in the table, and
// so gives null as well.
JNIEXPORT jstring JNICALL Java_com_api_NativeProbe_invoke(JNIEnv* env, jclass, jstring name, jobjectArray args)
{
    const auto found = calls().find(jnienv::toUtf8(env, name));
    if (found == calls().end())
        return nullptr;
    return jnienv::newString(env, found->second(currentHost(), argsOf(env, args)));
}

// Null means that no text was there under the name; a text that is present but empty comes back as
// an empty Java string.
JNIEXPORT jstring JNICALL Java_com_api_NativeProbe_pop(JNIEnv* env, jclass, jstring name)
{
    const std::optional<std::string> text = AsyncCallHandler::sharedInstance()->popText(jnienv::toUtf8(env, name));
    return text ? jnienv::newString(env, *text) : nullptr;
}

// Null when no purchase result is there. Otherwise the fields are joined in a fixed order with the
// kind as a number in front: kind 1 with the texts "gem", "A1", "d" and "s" gives "1|gem|A1|d|s".
JNIEXPORT jstring JNICALL Java_com_api_NativeProbe_pendingPurchase(JNIEnv* env, jclass)
{
    const std::optional<InAppResultData> pending = InAppResult::getInAppResult();
    if (!pending)
        return nullptr;
    return jnienv::newString(env, std::to_string(pending->kind) + "|" + pending->productId + "|" + pending->orderId +
                                      "|" + pending->signedData + "|" + pending->signature);
}

// Lets a test see the exact bytes that `toUtf8` makes, before any conversion back could hide a
// difference. U+1F600 gives "f09f9880", four bytes, and an unpaired surrogate gives "efbfbd",
// which is U+FFFD.
JNIEXPORT jstring JNICALL Java_com_api_NativeProbe_utf8Hex(JNIEnv* env, jclass, jstring text)
{
    const std::string utf8 = jnienv::toUtf8(env, text);
    return jnienv::newString(env, hexOf(std::vector<std::uint8_t>(utf8.begin(), utf8.end())));
}

} // extern "C"
