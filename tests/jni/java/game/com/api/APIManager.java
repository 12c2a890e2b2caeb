package com.api;

/** The Java part as far as the start-up needs it: a clock and the title's notice; every other call has its default. */
public final class APIManager {
    public static volatile boolean gameLoaded;

    public static void notifyGameLoaded() { gameLoaded = true; }
    public static int getCurrentTick() { return (int) (System.nanoTime() / 1_000_000_000L); }
    public static String getAppVersion() { return "V 1.0.3"; }

    private APIManager() {}
}
