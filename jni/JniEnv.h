#pragma once

#include <jni.h>

#include <string>

/// The Java VM the library was loaded into, and the conversions every call across it needs.
///
/// Java's "modified UTF-8" calls are not UTF-8 (a character outside the basic plane becomes six bytes), so
/// texts cross as UTF-16: the game's UTF-8 is decoded and re-encoded in both directions here.
namespace jnienv {

/// Remembers the VM; called from JNI_OnLoad.
void setJavaVM(JavaVM* vm);

/// The environment of the calling thread, attaching it to the VM when it is not yet; nullptr without a VM.
JNIEnv* threadEnv();

/// A new local Java string of a UTF-8 text; bytes that are not UTF-8 become U+FFFD. nullptr when the VM is out
/// of memory (the pending exception is cleared).
jstring newString(JNIEnv* env, const std::string& utf8);

/// The UTF-8 text of a Java string; "" for null. Unpaired surrogates become U+FFFD.
std::string toUtf8(JNIEnv* env, jstring text);

/// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env);

/// UTF-8 to UTF-16 and back, as the two functions above convert.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

} // namespace jnienv
