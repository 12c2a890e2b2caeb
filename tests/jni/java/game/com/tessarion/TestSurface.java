package com.tessarion;

/** An offscreen GL ES surface for the test, from the small native library beside the game's. */
public final class TestSurface {
    public static native boolean open(int width, int height);
    public static native boolean recreate();
    public static native int litSamples();
    public static native int pixel(int x, int yFromTop);
    public static native void close();

    private TestSurface() {}
}
