package com.tessarion;

import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Starts the game through the renderer's entry points on an offscreen surface, as the phone's renderer thread
 * does, draws the title, goes to the background and back, then gives the game a new surface and checks that it
 * still draws. Arguments: the Resources folder.
 */
public final class GameStartTest {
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

    public static void main(String[] args) throws Exception {
        System.loadLibrary("tessarion");
        System.loadLibrary("tessarion_testsurface");
        Path data = Files.createTempDirectory("tessarion-jvm-");
        GameRenderer.nativeSetPaths(args[0], data.toString());
        GameRenderer.nativeSetLanguage("ko_KR");
        check(TestSurface.open(640, 1136), "an offscreen GL ES 2 surface");

        GameRenderer.nativeInit(640, 1136);
        frames(60);
        check(com.api.APIManager.gameLoaded, "the title tells the Java part it is up");
        int title = TestSurface.litSamples();
        check(title > 64, "the title is drawn (" + title + " of 256 samples lit)");

        GameRenderer.nativeOnPause();
        frames(10);
        GameRenderer.nativeOnResume();
        check(TestSurface.recreate(), "a new GL context");
        GameRenderer.nativeInit(640, 1136);
        frames(30);
        int again = TestSurface.litSamples();
        check(again > 64, "the game draws on the new surface (" + again + " of 256 samples lit)");

        GameRenderer.nativeTouchesBegin(0, 320, 800);
        GameRenderer.nativeTouchesEnd(0, 320, 800);
        GameRenderer.nativeBackKey();
        frames(10);
        TestSurface.close();
        System.out.println(failures == 0 ? "all checks passed" : failures + " checks FAILED");
        System.exit(failures == 0 ? 0 : 1);
    }
}
