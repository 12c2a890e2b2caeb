package com.api;

import static com.api.NativeProbe.call;
import static com.api.NativeProbe.expect;

/** Every call across the bridge, both ways, with a Java part that answers from its own threads. */
public final class FullBridgeTest {
    static final String NICK = "Rune\uD83D\uDE00\uAC00"; // an emoji outside the basic plane and a Hangul syllable

    public static void main(String[] args) throws Exception {
        System.loadLibrary("tessarion_probe");
        textsSurviveBothWays();
        returnedValues();
        throwingMethodsGiveTheDefault();
        byteStores();
        byteStoresFromTheGameArriveFromItsWriteThread();
        malformedArgumentsFailOnlyTheCall();
        outgoingNotices();
        httpRepliesComeBackFromJavaThreads();
        purchasesComeBackFromJavaThreads();
        rewardListIsOnlyLogged();
        manyThreadsAtOnce();
        APIManager.nativeClientVersionCheckOK();
        APIManager.nativeEditBoxReturn();
        NativeProbe.finish();
    }

    static void textsSurviveBothWays() {
        expect("UTF-8 of a nickname", NativeProbe.javaUtf8Hex(NICK), NativeProbe.utf8Hex(NICK));
        call("setMemberUid", NICK);
        expect("nickname reaches Java whole", true, APIManager.calls.contains("setMemeberUid:" + NICK));
        expect("version text from Java", "V1.2 \uD83D\uDE00", call("getAppVersion"));
    }

    static void returnedValues() {
        expect("price", "\u20A99,000", call("getItemPrice", "qx_30gems"));
        expect("tick", "1234", call("getCurrentTick"));
    }

    static void throwingMethodsGiveTheDefault() {
        expect("throwing requestInventory", "false", call("requestInventory"));
        expect("throwing getMarketString", "", call("getMarketString"));
        expect("throwing getItemPrice", "-", call("getItemPrice", "unknown"));
        expect("bridge still works after a throw", "1234", call("getCurrentTick"));
    }

    static void byteStores() {
        expect("nothing saved yet", "", call("loadGameData", "SaveGame"));
        call("saveGameData", "00ff7f80", "SaveGame");
        expect("saved length", 4, APIManager.stores.get("SaveGame").length);
        expect("bytes come back", "00ff7f80", call("loadGameData", "SaveGame"));
    }

    // The game hands its stores over in turn with its files; the Java part is called from the thread that writes
    // them, which the bridge attaches to the VM itself.
    static void byteStoresFromTheGameArriveFromItsWriteThread() {
        call("saveGameDataInTurn", "64000000", "version");
        expect("stored from the game", "64000000", call("loadGameData", "version"));
        Thread writer = APIManager.savedOn.get("version");
        expect("saved on a thread of the game's", true, writer != null && writer != Thread.currentThread());
        expect("which never keeps the VM from ending", true, writer != null && writer.isDaemon());
    }

    static void malformedArgumentsFailOnlyTheCall() {
        String[][] cases = {{"saveGameData", "zz", "SaveGame"}, {"saveGameData", "abc", "SaveGame"},
                            {"saveGameDataInTurn", "0g", "body"}, {"writeCountlyCount", "start_game_easy", "three"},
                            {"writeCountlyCount", "start_game_easy", ""}, {"noSuchCall"}};
        for (String[] c : cases) {
            String thrown = "nothing";
            try {
                NativeProbe.invoke(c[0], java.util.Arrays.copyOfRange(c, 1, c.length));
            } catch (IllegalArgumentException e) {
                thrown = "IllegalArgumentException";
            }
            expect("malformed " + String.join(" ", c), "IllegalArgumentException", thrown);
        }
        expect("the bad bytes were not stored", "00ff7f80", call("loadGameData", "SaveGame"));
        expect("bridge still works after a malformed call", "1234", call("getCurrentTick"));
    }

    static void outgoingNotices() {
        call("writeCountlyLog", "store", "  |E:I");
        call("writeCountlyCount", "start_game_easy", "3");
        call("adwaysAckSyncReward", "false");
        call("openUrl", "https://example.org/?q=" + NICK);
        call("notifyGameLoaded");
        for (String expected : new String[] {"count:store|  |E:I", "count:start_game_easy#3",
                 "adwaysAckSyncReward:false", "openWikia:https://example.org/?q=" + NICK, "notifyGameLoaded"})
            expect("Java was told " + expected, true, APIManager.calls.contains(expected));
    }

    static void httpRepliesComeBackFromJavaThreads() throws InterruptedException {
        call("createHttpSession", "s1", "http://127.0.0.1/api/RegisterMember", "");
        call("addHttpSessionPostParam", "s1", "nickname", NICK);
        call("executeHttpSession", "s1");
        call("createHttpSession", "null-reply", "http://127.0.0.1/api/StartGame", "");
        call("executeHttpSession", "null-reply");
        APIManager.joinWorkers();
        expect("reply text", "http://127.0.0.1/api/RegisterMember||nickname=" + NICK, NativeProbe.pop("s1"));
        expect("queue empty after the reply", null, NativeProbe.pop("s1"));
        expect("null reply queued as empty", "", NativeProbe.pop("null-reply"));
        call("deleteHttpSession", "s1");
        expect("session deleted", true, APIManager.calls.contains("deleteHttpSession:s1"));
        APIManager.nativeHttpCommandCompleted(0, "never-created", "{}");
        expect("a reply that no request waits for is dropped", null, NativeProbe.pop("never-created"));
    }

    static void purchasesComeBackFromJavaThreads() throws InterruptedException {
        expect("purchase started", "true", call("requestPurchase", "qx_30gems", "30 Games", ""));
        APIManager.joinWorkers();
        expect("kind queued", "7", NativeProbe.pop("InAppResult"));
        expect("pending result", "7|qx_30gems|order-qx_30gems|signed|sig", NativeProbe.pendingPurchase());

        call("requestPurchase", "cancel", "", "");
        APIManager.joinWorkers();
        expect("cancelled kind queued", "8", NativeProbe.pop("InAppResult"));
        expect("pending result cleared", null, NativeProbe.pendingPurchase());

        APIManager.nativePurchaseCompleted("qx_30gems", null, "signed", "sig");
        expect("incomplete purchase ignored", null, NativeProbe.pop("InAppResult"));
        APIManager.nativePurchaseCompleted("nothing_we_sell", "o", "d", "s");
        expect("unknown product is kind -1", "-1", NativeProbe.pop("InAppResult"));
    }

    static void manyThreadsAtOnce() throws InterruptedException {
        final int threads = 8, each = 200;
        for (int t = 0; t < threads; t++) {
            final String session = "crowd-" + t;
            call("createHttpSession", session, "http://127.0.0.1/api/StartGame", "");
            APIManager.answer(() -> {
                for (int i = 0; i < each; i++)
                    APIManager.nativeHttpCommandCompleted(0, session, session + ":" + i + ":" + NICK);
            });
        }
        APIManager.joinWorkers();
        for (int t = 0; t < threads; t++) {
            String session = "crowd-" + t;
            int i = 0;
            for (String reply; (reply = NativeProbe.pop(session)) != null; i++)
                expect("reply in order from " + session, session + ":" + i + ":" + NICK, reply);
            expect("replies from " + session, each, i);
        }
    }

    static void rewardListIsOnlyLogged() throws InterruptedException {
        call("adwaysSyncReward");
        APIManager.joinWorkers();
        APIManager.nativeSetAdwaysRewardList(1, null, "5");
        expect("reward list credits nothing", null, NativeProbe.pop("InAppResult"));
    }
}
