package com.api;

import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * A Java part that offers every call. It records what it was told, keeps byte stores in memory, and answers
 * HTTP sessions and purchases from threads of its own, as a phone's would. Some methods throw on purpose.
 */
public final class APIManager {
    static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    static final List<Thread> workers = Collections.synchronizedList(new ArrayList<>());
    static final Map<String, byte[]> stores = new HashMap<>();
    static final Map<String, Thread> savedOn = new HashMap<>();
    static final Map<String, StringBuilder> sessions = new HashMap<>();

    public static native void nativeHttpCommandCompleted(int unused, String sessionId, String reply);
    public static native void nativePurchaseCompleted(String productId, String orderId, String signedData,
                                                      String signature);
    public static native void nativePurchaseCanceledOrRefunded(String productId, String unused);
    public static native void nativeSetAdwaysRewardList(int count, String gems, String golds);
    public static native void nativeClientVersionCheckOK();
    public static native void nativeEditBoxReturn();

    static void answer(Runnable work) {
        Thread thread = new Thread(work);
        workers.add(thread);
        thread.start();
    }

    static void joinWorkers() throws InterruptedException {
        for (Thread thread : new ArrayList<>(workers))
            thread.join();
        workers.clear();
    }

    public static String getAppVersion() { return "V1.2 \uD83D\uDE00"; }
    public static boolean requestInventory() { throw new IllegalStateException("store not ready"); }

    public static String getItemPrice(String productId) {
        if (!productId.startsWith("qx_"))
            throw new IllegalArgumentException(productId);
        return "\u20A9" + productId.length() + ",000";
    }

    public static boolean requestPurchase(String productId, String description, String payload) {
        calls.add("requestPurchase:" + productId + "|" + description + "|" + payload);
        answer(() -> {
            if (productId.equals("cancel"))
                nativePurchaseCanceledOrRefunded("qx_10gems", "refund");
            else
                nativePurchaseCompleted(productId, "order-" + productId, "signed", "sig");
        });
        return true;
    }

    public static byte[] loadGameData(String name) { return stores.get(name); }
    public static void saveGameData(byte[] bytes, String name, int length) {
        stores.put(name, java.util.Arrays.copyOf(bytes, length));
        savedOn.put(name, Thread.currentThread());
    }

    public static void writeCountlyLog(String event, String segment) { calls.add("count:" + event + "|" + segment); }
    public static void writeCountlyLog(String event, int count) { calls.add("count:" + event + "#" + count); }
    public static void initCountlyLog() { calls.add("initCountlyLog"); }
    public static String getMarketString() { throw new UnsupportedOperationException("no market"); }
    public static void adwaysSyncReward() {
        calls.add("adwaysSyncReward");
        answer(() -> nativeSetAdwaysRewardList(2, "10,20", "300,400"));
    }
    public static void adwaysAckSyncReward(boolean ack) { calls.add("adwaysAckSyncReward:" + ack); }
    public static void openWikia(String url) { calls.add("openWikia:" + url); }
    public static void quitApplication() { calls.add("quitApplication"); }
    public static void openUpdateLink() { calls.add("openUpdateLink"); }
    public static void setMemeberUid(String uid) { calls.add("setMemeberUid:" + uid); }

    public static void createHttpSession(String id, String url, String path) {
        sessions.put(id, new StringBuilder(url + "|" + path));
    }
    public static void addHttpSessionPostParam(String id, String name, String value) {
        sessions.get(id).append("|" + name + "=" + value);
    }
    public static void executeHttpSession(String id) {
        String request = sessions.get(id).toString();
        answer(() -> nativeHttpCommandCompleted(7, id, id.startsWith("null") ? null : request));
    }
    public static void deleteHttpSession(String id) { calls.add("deleteHttpSession:" + id); }
    public static void notifyGameLoaded() { calls.add("notifyGameLoaded"); }
    public static int getCurrentTick() { return 1234; }
}
