package com.api;

import java.nio.charset.StandardCharsets;

/** Reaches into the native library from the tests: calls one of its Host calls, or reads what it queued. */
public final class NativeProbe {
    private NativeProbe() {}

    /** Runs the named Host call with the arguments; returns its result as text ("" for none). */
    public static native String invoke(String name, String[] args);

    /** Takes the oldest text queued under a name for the game thread; null when none. */
    public static native String pop(String name);

    /** The pending purchase as "kind|product|order|signed|signature"; null when none. */
    public static native String pendingPurchase();

    /** The hexadecimal UTF-8 bytes of a text as the native side received it. */
    public static native String utf8Hex(String text);

    static String call(String name, String... args) {
        return invoke(name, args);
    }

    static String hexOf(byte[] bytes) {
        StringBuilder out = new StringBuilder();
        for (byte b : bytes)
            out.append(String.format("%02x", b & 0xff));
        return out.toString();
    }

    static String javaUtf8Hex(String text) {
        return hexOf(text.getBytes(StandardCharsets.UTF_8));
    }

    private static int failures = 0;

    static void expect(String what, Object expected, Object actual) {
        if (expected == null ? actual != null : !expected.equals(actual)) {
            System.out.println("FAILED " + what + ": expected <" + expected + "> but got <" + actual + ">");
            failures++;
        }
    }

    static void finish() {
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }
}
