#pragma once

#include "host/Host.h"

/// `Host` over JNI: each call finds the static method of the Java class "com/api/APIManager" by name and
/// signature at the moment it is made, so a Java part that lacks a method, or whose method throws, gives the
/// call's default and the game runs on. Every local reference a call makes is released before it returns.
class JniHost : public Host
{
public:
    TESSARION_HOST_OVERRIDES
};
