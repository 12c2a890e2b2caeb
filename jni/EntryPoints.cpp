// The native methods of com.api.APIManager: each turns its Java strings into texts and hands them on.

#include "Classes/services/NativeEntries.h"
#include "jni/JniEnv.h"

#include <jni.h>

namespace {

// Keeps a null Java string apart from an empty one: null gives nullopt while "" gives a present,
// empty text. `toUtf8` alone returns "" for both.
std::optional<std::string> text(JNIEnv* env, jstring value)
{
    if (!value)
        return std::nullopt;
    return jnienv::toUtf8(env, value);
}

} // namespace

extern "C" {

// The unnamed jint is part of the Java signature and has to stay in the parameter list, though its
// value goes no further. Either text may be nullopt when Java passes null.
JNIEXPORT void JNICALL Java_com_api_APIManager_nativeHttpCommandCompleted(JNIEnv* env, jclass, jint, jstring sessionId,
                                                                          jstring reply)
{
    nativeentry::httpCommandCompleted(text(env, sessionId), text(env, reply));
}

JNIEXPORT void JNICALL Java_com_api_APIManager_nativePurchaseCompleted(JNIEnv* env, jclass, jstring productId,
                                                                       jstring orderId, jstring signedData,
                                                                       jstring signature)
{
    nativeentry::purchaseCompleted(text(env, productId), text(env, orderId), text(env, signedData),
                                   text(env, signature));
}

JNIEXPORT void JNICALL Java_com_api_APIManager_nativePurchaseCanceledOrRefunded(JNIEnv* env, jclass, jstring productId,
                                                                                jstring second)
{
    nativeentry::purchaseCanceledOrRefunded(text(env, productId), text(env, second));
}

JNIEXPORT void JNICALL Java_com_api_APIManager_nativeSetAdwaysRewardList(JNIEnv* env, jclass, jint count, jstring gems,
                                                                         jstring golds)
{
    nativeentry::setAdwaysRewardList(count, text(env, gems), text(env, golds));
}

// The empty body still has to be exported: the VM looks a native method up by this symbol name,
// and a Java call that finds none throws UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_api_APIManager_nativeClientVersionCheckOK(JNIEnv*, jclass) {}

// The game shows no native edit box, so there is nothing to return to.
JNIEXPORT void JNICALL Java_com_api_APIManager_nativeEditBoxReturn(JNIEnv*, jclass) {}

} // extern "C"
