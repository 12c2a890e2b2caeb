package com.api;

import static com.api.NativeProbe.call;
import static com.api.NativeProbe.expect;

/** With a Java part that lacks every method, each call gives its default and nothing throws. */
public final class BareBridgeTest {
    public static void main(String[] args) {
        System.loadLibrary("tessarion_probe");
        expect("getAppVersion", "", call("getAppVersion"));
        expect("requestInventory", "false", call("requestInventory"));
        expect("getItemPrice", "-", call("getItemPrice", "qx_30gems"));
        expect("requestPurchase", "false", call("requestPurchase", "qx_30gems", "30 Games", ""));
        expect("loadGameData", "", call("loadGameData", "SaveGame"));
        expect("getMarketString", "", call("getMarketString"));
        expect("getCurrentTick", "-1", call("getCurrentTick"));
        // The calls that return nothing must simply come back.
        call("saveGameData", "0102", "SaveGame");
        call("saveGameDataInTurn", "0102", "SaveGame");
        call("writeCountlyLog", "store", "  |E:I");
        call("writeCountlyCount", "start_game_easy", "1");
        call("initCountlyLog");
        call("adwaysSyncReward");
        call("adwaysAckSyncReward", "false");
        call("openUrl", "https://example.org/");
        call("quitApplication");
        call("openUpdateLink");
        call("setMemberUid", "12");
        call("createHttpSession", "s1", "http://127.0.0.1:1/api/StartGame", "");
        call("addHttpSessionPostParam", "s1", "gem", "3");
        call("executeHttpSession", "s1");
        call("deleteHttpSession", "s1");
        call("notifyGameLoaded");
        expect("nothing queued", null, NativeProbe.pop("s1"));
        NativeProbe.finish();
    }
}
