package com.tessarion;

import com.api.APIManager;
import java.net.ServerSocket;
import java.net.Socket;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Starts the game through the renderer's entry points on an offscreen surface, as the phone's renderer thread
 * does; registers a nickname and signs in against the stand-in server by touches and typing, passes the daily
 * reward and reaches the main menu; goes to the background and back, then gives the game a new surface and
 * checks that the menu is still drawn. Arguments: the Resources folder, the server program, its stages folder.
 */
public final class GameStartTest {
    static final int WIDTH = 640, HEIGHT = 1136;
    static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    static void frames(int count) {
        for (int i = 0; i < count; i++)
            GameRenderer.nativeRender(1.0f / 60);
    }

    /** A tap at a point of the 320 by 568 design, in surface pixels. */
    static void tap(float x, float y) {
        GameRenderer.nativeTouchesBegin(0, x * 2, y * 2);
        frames(2);
        GameRenderer.nativeTouchesEnd(0, x * 2, y * 2);
        frames(2);
    }

    /** Draws frames until the condition holds; the server answers in real time, so the bound is real seconds. */
    static boolean framesUntil(java.util.function.BooleanSupplier done, double seconds) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (!done.getAsBoolean()) {
            if (System.nanoTime() > end)
                return false;
            frames(6);
        }
        return true;
    }

    /** The quest row of the mode selection is parchment: bright where the title is dark wood. */
    static boolean menuShown() {
        int c = TestSurface.pixel(250 * 2, 448 * 2);
        return ((c >> 16) & 0xff) > 150 && ((c >> 8) & 0xff) > 130;
    }

    static int freePort() throws Exception {
        try (ServerSocket socket = new ServerSocket(0)) {
            return socket.getLocalPort();
        }
    }

    static boolean listening(int port) {
        try (Socket socket = new Socket("127.0.0.1", port)) {
            return true;
        } catch (Exception e) {
            return false;
        }
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("tessarion");
        System.loadLibrary("tessarion_testsurface");
        Path data = Files.createTempDirectory("tessarion-jvm-");
        int port = freePort();
        Process server = new ProcessBuilder(args[1], "--port", "" + port, "--db", data.resolve("server.db").toString(),
                                            "--stages", args[2])
                             .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                             .redirectError(ProcessBuilder.Redirect.DISCARD)
                             .start();
        APIManager.serverBase = "http://127.0.0.1:" + port;
        try {
            run(args[0], data.resolve("game"), port);
        } finally {
            server.destroy();
        }
        System.out.println(failures == 0 ? "all checks passed" : failures + " checks FAILED");
        System.exit(failures == 0 ? 0 : 1);
    }

    static void run(String resources, Path data, int port) throws Exception {
        Files.createDirectories(data);
        GameRenderer.nativeSetPaths(resources, data.toString());
        GameRenderer.nativeSetLanguage("en_GB");
        check(TestSurface.open(WIDTH, HEIGHT), "an offscreen GL ES 2 surface");
        check(framesUntil(() -> listening(port), 10), "the server listens");

        GameRenderer.nativeInit(WIDTH, HEIGHT);
        // Frame times that are no finite number count as none: the title's start and the sign-in still come.
        for (float bad : new float[] {Float.NaN, Float.POSITIVE_INFINITY, Float.NEGATIVE_INFINITY})
            GameRenderer.nativeRender(bad);
        frames(60);
        check(APIManager.gameLoaded, "the title tells the Java part it is up");
        check(TestSurface.litSamples() > 64, "the title is drawn");
        check(!menuShown(), "the title is not the menu");

        // A new player: the nickname popup has the keyboard's box and an OK button.
        tap(184, 249);
        GameRenderer.nativeInsertText("Rune");
        frames(2);
        tap(160, 331);
        check(framesUntil(() -> APIManager.events.contains("login"), 20), "registered and signed in");
        frames(90);
        tap(160, 421);
        check(framesUntil(GameStartTest::menuShown, 10), "the daily reward passed and the main menu drawn");

        GameRenderer.nativeOnPause();
        frames(10);
        GameRenderer.nativeOnResume();
        check(TestSurface.recreate(), "a new GL context");
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        frames(30);
        check(TestSurface.litSamples() > 64, "the game draws on the new surface");
        check(menuShown(), "the menu is still there on the new surface");
        GameRenderer.nativeBackKey();
        frames(10);
        TestSurface.close();
    }
}
