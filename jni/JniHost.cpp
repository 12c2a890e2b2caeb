/*
 * Carries each host call to a static Java method. A `StaticCall` takes the calling thread's
 * environment, opens a local reference frame, finds the class and then the method; the host method
 * then converts its arguments, calls Java, turns the result into C++ values and lets the
 * destructor close the frame. Any step that fails clears its pending exception and leads to the
 * call's default. The class reference, set once by `keepJavaClass`, is the only state the calls
 * share, and it is atomic because they may come from more than one thread.
 */
#include "jni/JniHost.h"

#include "jni/JniEnv.h"

#include <array>
#include <atomic>
#include <initializer_list>
#include <optional>

namespace {

constexpr const char* kClass = "com/api/APIManager";
// Enough for the class, the method's string arguments and its result.
constexpr jint kLocalFrame = 8;

/// A global reference to the class, once `keepJavaClass` has found it.
std::atomic<jclass> g_class{nullptr};

/// The class: the kept one, else found by name in the current frame.
jclass javaClass(JNIEnv* env)
{
    if (jclass kept = g_class.load())
        return kept;
    // This is a local reference in the frame that `StaticCall` has just pushed, so it goes with
    // that frame and must not be stored in `g_class`.
    jclass found = env->FindClass(kClass);
    return jnienv::clearException(env) ? nullptr : found;
}

/// One call to a static method of the Java class, inside a local frame that is popped, with every reference
/// made in it, when the call ends.
class StaticCall
{
public:
    // The frame is pushed before the lookups so that the references they make belong to it.
    // `method_` is set last and stays null if an earlier step fails, which lets the bool test
    // stand for all of them. The signature must match the Java declaration exactly, return type
    // included, or the method is not found.
    StaticCall(const char* name, const char* signature) : env_(jnienv::threadEnv())
    {
        if (!env_ || env_->PushLocalFrame(kLocalFrame) != JNI_OK) {
            if (env_)
                jnienv::clearException(env_);
            env_ = nullptr;
            return;
        }
        framed_ = true;
        class_ = javaClass(env_);
        if (!class_)
            return;
        method_ = env_->GetStaticMethodID(class_, name, signature);
        if (jnienv::clearException(env_))
            method_ = nullptr;
    }
    ~StaticCall()
    {
        // Passing nullptr carries no reference out to the outer frame, so a returned Java object
        // has to be converted while the `StaticCall` still lives. The pop depends on `framed_`
        // because without a successful push it would close a frame of the caller's.
        if (framed_)
            env_->PopLocalFrame(nullptr);
    }
    // A copy would pop the same frame a second time.
    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    /// The method was found; nothing is called otherwise.
    explicit operator bool() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }

    /// Java strings of the texts; nullopt when one could not be made.
    template <size_t N> std::optional<std::array<jstring, N>> strings(std::initializer_list<std::string> texts)
    {
        // N must equal the number of texts, as the loop writes one slot for each. With {a, b, c}
        // and N = 3, slots 0 to 2 are filled in the order of the Java parameters.
        std::array<jstring, N> out{};
        size_t i = 0;
        for (const std::string& text : texts) {
            out[i] = jnienv::newString(env_, text);
            if (!out[i++])
                return std::nullopt;
        }
        return out;
    }

    // The arguments pass through C varargs, where the compiler cannot check them against the Java
    // signature. Callers must give exact JNI types, hence the casts to jint and jboolean at the
    // call sites. Call this and its siblings only after the bool test has succeeded.
    template <typename... Args> void callVoid(Args... args)
    {
        env_->CallStaticVoidMethod(class_, method_, args...);
        jnienv::clearException(env_);
    }
    template <typename... Args> bool callBool(Args... args)
    {
        const jboolean result = env_->CallStaticBooleanMethod(class_, method_, args...);
        // The exception is cleared first, whatever the result: with the operands swapped, a false
        // result would skip the clearing and leave it pending.
        return !jnienv::clearException(env_) && result == JNI_TRUE;
    }
    template <typename... Args> std::optional<int> callInt(Args... args)
    {
        const jint result = env_->CallStaticIntMethod(class_, method_, args...);
        if (jnienv::clearException(env_))
            return std::nullopt;
        return result;
    }
    /// The returned object; nullptr when the method threw.
    template <typename... Args> jobject callObject(Args... args)
    {
        jobject result = env_->CallStaticObjectMethod(class_, method_, args...);
        return jnienv::clearException(env_) ? nullptr : result;
    }
    // A null Java string and a thrown exception both give nullopt, so callers answer both with
    // their default; an empty Java string stays a present "".
    template <typename... Args> std::optional<std::string> callString(Args... args)
    {
        jobject result = callObject(args...);
        if (!result)
            return std::nullopt;
        return jnienv::toUtf8(env_, static_cast<jstring>(result));
    }

private:
    JNIEnv* env_;
    bool framed_ = false;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
};

// `absent` is returned when the method is missing, throws or returns null. The signature fits only
// a Java method without parameters that returns a String.
std::string stringOf(const char* name, const std::string& absent)
{
    StaticCall call(name, "()Ljava/lang/String;");
    if (!call)
        return absent;
    return call.callString().value_or(absent);
}

void voidOf(const char* name)
{
    // Declared in the `if` so that the frame lasts through the call and closes right after it.
    if (StaticCall call(name, "()V"); call)
        call.callVoid();
}

void voidOfText(const char* name, const std::string& text)
{
    StaticCall call(name, "(Ljava/lang/String;)V");
    if (!call)
        return;
    if (auto args = call.strings<1>({text}))
        call.callVoid((*args)[0]);
}

void voidOfThreeTexts(const char* name, const std::string& a, const std::string& b, const std::string& c)
{
    StaticCall call(name, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!call)
        return;
    if (auto args = call.strings<3>({a, b, c}))
        call.callVoid((*args)[0], (*args)[1], (*args)[2]);
}

} // namespace

void JniHost::keepJavaClass(JNIEnv* env)
{
    jclass found = env->FindClass(kClass);
    if (jnienv::clearException(env) || !found)
        return;
    // A local reference ends when the native call that made it returns, and belongs to one thread.
    // The global one outlives both, so other threads can use it later.
    auto kept = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    jclass none = nullptr;
    // The exchange succeeds only while `g_class` is null. If a class is already kept, the new
    // global reference is deleted, since nothing else would release it.
    if (kept && !g_class.compare_exchange_strong(none, kept)) // loaded twice: the first one stays
        env->DeleteGlobalRef(kept);
}

std::string JniHost::getAppVersion()
{
    return stringOf("getAppVersion", "");
}

bool JniHost::requestInventory()
{
    StaticCall call("requestInventory", "()Z");
    return call && call.callBool();
}

std::string JniHost::getItemPrice(const std::string& productId)
{
    StaticCall call("getItemPrice", "(Ljava/lang/String;)Ljava/lang/String;");
    if (!call)
        return "-";
    auto args = call.strings<1>({productId});
    if (!args)
        return "-";
    return call.callString((*args)[0]).value_or("-");
}

bool JniHost::requestPurchase(const std::string& productId, const std::string& description, const std::string& payload)
{
    StaticCall call("requestPurchase", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    if (!call)
        return false;
    auto args = call.strings<3>({productId, description, payload});
    return args && call.callBool((*args)[0], (*args)[1], (*args)[2]);
}

std::vector<std::uint8_t> JniHost::loadGameData(const std::string& storeName)
{
    StaticCall call("loadGameData", "(Ljava/lang/String;)[B");
    if (!call)
        return {};
    auto args = call.strings<1>({storeName});
    if (!args)
        return {};
    auto bytes = static_cast<jbyteArray>(call.callObject((*args)[0]));
    if (!bytes)
        return {};
    JNIEnv* env = call.env();
    // The size comes from the Java array and the region call copies into the vector, so the bytes
    // outlive the frame. A Java array of length 0 gives the same empty vector as a null one.
    std::vector<std::uint8_t> out(static_cast<size_t>(env->GetArrayLength(bytes)));
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    if (jnienv::clearException(env))
        return {};
    return out;
}

void JniHost::saveGameData(const std::vector<std::uint8_t>& bytes, const std::string& storeName)
{
    // The Java method takes the array, the store name and the byte count, in that order, unlike
    // the C++ parameters.
    StaticCall call("saveGameData", "([BLjava/lang/String;I)V");
    if (!call)
        return;
    JNIEnv* env = call.env();
    const auto length = static_cast<jsize>(bytes.size());
    jbyteArray array = env->NewByteArray(length);
    if (jnienv::clearException(env) || !array)
        return;
    env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(bytes.data()));
    if (jnienv::clearException(env))
        return;
    if (auto args = call.strings<1>({storeName}))
        call.callVoid(array, (*args)[0], static_cast<jint>(length));
}

void JniHost::writeCountlyLog(const std::string& event, const std::string& segment)
{
    StaticCall call("writeCountlyLog", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!call)
        return;
    if (auto args = call.strings<2>({event, segment}))
        call.callVoid((*args)[0], (*args)[1]);
}

void JniHost::writeCountlyCount(const std::string& event, int count)
{
    StaticCall call("writeCountlyLog", "(Ljava/lang/String;I)V");
    if (!call)
        return;
    if (auto args = call.strings<1>({event}))
        call.callVoid((*args)[0], static_cast<jint>(count));
}

void JniHost::initCountlyLog()
{
    voidOf("initCountlyLog");
}

std::string JniHost::getMarketString()
{
    return stringOf("getMarketString", "");
}

void JniHost::adwaysSyncReward()
{
    voidOf("adwaysSyncReward");
}

void JniHost::adwaysAckSyncReward(bool acknowledged)
{
    if (StaticCall call("adwaysAckSyncReward", "(Z)V"); call)
        call.callVoid(static_cast<jboolean>(acknowledged ? JNI_TRUE : JNI_FALSE));
}

void JniHost::openUrl(const std::string& url)
{
    // The Java method has a different name from the host call, and the lookup goes by the Java
    // one.
    voidOfText("openWikia", url);
}

void JniHost::quitApplication()
{
    voidOf("quitApplication");
}

void JniHost::openUpdateLink()
{
    voidOf("openUpdateLink");
}

void JniHost::setMemberUid(const std::string& memberUid)
{
    // The Java part spells its method this way.
    voidOfText("setMemeberUid", memberUid);
}

void JniHost::createHttpSession(const std::string& sessionId, const std::string& url, const std::string& localPath)
{
    voidOfThreeTexts("createHttpSession", sessionId, url, localPath);
}

void JniHost::addHttpSessionPostParam(const std::string& sessionId, const std::string& name, const std::string& value)
{
    voidOfThreeTexts("addHttpSessionPostParam", sessionId, name, value);
}

void JniHost::executeHttpSession(const std::string& sessionId)
{
    voidOfText("executeHttpSession", sessionId);
}

void JniHost::deleteHttpSession(const std::string& sessionId)
{
    voidOfText("deleteHttpSession", sessionId);
}

void JniHost::notifyGameLoaded()
{
    voidOf("notifyGameLoaded");
}

int JniHost::getCurrentTick()
{
    StaticCall call("getCurrentTick", "()I");
    if (!call)
        return -1;
    // A method that threw gives nullopt and so -1; any number Java returns, negative ones
    // included, passes through unchanged.
    return call.callInt().value_or(-1);
}
