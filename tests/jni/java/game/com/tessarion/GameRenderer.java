package com.tessarion;

/** The drawing thread's side of libtessarion.so (docs/jni.md). */
public final class GameRenderer {
    public static native void nativeSetPaths(String resources, String writable);
    public static native void nativeSetLanguage(String locale);
    public static native void nativeInit(int width, int height);
    public static native void nativeRender(float seconds);
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native void nativeBackKey();
    public static native void nativeInsertText(String text);
    public static native void nativeDeleteBackward();
    public static native void nativeOnPause();
    public static native void nativeOnResume();

    private GameRenderer() {}
}
