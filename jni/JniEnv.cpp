/*
 * Holds the process's Java VM and converts texts between the game's UTF-8 and Java's UTF-16. Text
 * bound for Java is decoded one code point at a time and written as UTF-16 units; text from Java
 * is copied out, its surrogate pairs joined and encoded as UTF-8. Malformed input never stops a
 * conversion, since each bad piece becomes U+FFFD. `threadEnv` has nothing to return until
 * `setJavaVM` has run.
 */
#include "jni/JniEnv.h"

#include <atomic>

namespace jnienv {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes one UTF-8 sequence at `pos`, advancing it; malformed, overlong or surrogate sequences give U+FFFD
// and consume one byte.
char32_t decodeOne(const std::string& s, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    // The lead byte's top bits give the sequence length: 0xE3 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > s.size()) {
        ++pos;
        return length == 1 ? lead : kReplacement;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(s[pos + i]);
        if (!isContinuation(byte)) {
            // Skips the lead alone, so the byte that broke the sequence is decoded afresh: E3 41
            // gives U+FFFD and then 'A'.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (byte & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
    // 0x80 for two bytes, so it is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

void setJavaVM(JavaVM* vm)
{
    g_vm.store(vm);
}

// A JNIEnv is valid only on its own thread, so callers ask here each time and must not hand the
// result to another thread.
JNIEnv* threadEnv()
{
    JavaVM* vm = g_vm.load();
    if (!vm)
        return nullptr;
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK)
        return static_cast<JNIEnv*>(env);
    // As a daemon, so that a thread of ours never keeps the VM from ending.
    if (vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK)
        return nullptr;
    return static_cast<JNIEnv*>(env);
}

std::u16string utf8ToUtf16(const std::string& utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = decodeOne(utf8, pos);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits give 0xD83D, the lower ten
            // 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

jstring newString(JNIEnv* env, const std::string& utf8)
{
    const std::u16string utf16 = utf8ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    // A failed NewString leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    if (clearException(env))
        return nullptr;
    return text;
}

std::string toUtf8(JNIEnv* env, jstring text)
{
    if (!text)
        return {};
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    // The length is passed because GetStringChars does not promise a terminating zero. The copy
    // must be complete before the release, after which `chars` is invalid.
    std::u16string utf16(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return utf16ToUtf8(utf16);
}

bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

} // namespace jnienv
