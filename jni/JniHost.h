#pragma once

#include "host/Host.h"

#include <jni.h>

/// `Host` over JNI: each call finds the static method of the Java class "com/api/APIManager" by name and
/// signature at the moment it is made, so a Java part that lacks a method, or whose method throws, gives the
/// call's default and the game runs on. Every local reference a call makes is released before it returns.
class JniHost : public Host
{
public:
    /// Keeps the Java class, found through the class loader of the thread that loads the library. A thread that
    /// the game attached itself (the write queue's, which saves the byte stores) finds only the system's classes
    /// by name. Called from JNI_OnLoad; without it each call looks the class up by name.
    static void keepJavaClass(JNIEnv* env);

    TESSARION_HOST_OVERRIDES
};
