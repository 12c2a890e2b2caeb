// Library start: remember the VM and make the Java part the game's host. The renderer's entry points live in
// their own files beside this one.

#include "jni/JniEnv.h"
#include "jni/JniHost.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    static JniHost host;
    jnienv::setJavaVM(vm);
    if (JNIEnv* env = jnienv::threadEnv())
        JniHost::keepJavaClass(env);
    setHost(&host);
    return JNI_VERSION_1_4; // 0x10004, the interface version the Java part was built against
}
