package com.api;

import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URI;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.CopyOnWriteArrayList;

/**
 * The Java part as far as the start-up and sign-in need it: the server commands over HTTP to the test's server
 * (whatever address the library was built with), the device's secret and region, a clock, the title's notice and
 * the analytics events it is told. Every other call has its default.
 */
public final class APIManager {
    public static volatile boolean gameLoaded;
    public static volatile String serverBase = "http://127.0.0.1:8080";
    public static final List<String> events = new CopyOnWriteArrayList<>();
    static final Map<String, StringBuilder> forms = new ConcurrentHashMap<>();
    static final Map<String, String> urls = new ConcurrentHashMap<>();
    static final String SECRET = "jvm-test-device-secret-0001";

    public static native void nativeHttpCommandCompleted(int unused, String sessionId, String reply);

    public static void notifyGameLoaded() { gameLoaded = true; }
    public static int getCurrentTick() { return (int) (System.nanoTime() / 1_000_000_000L); }
    public static String getAppVersion() { return "V 1.0.3"; }
    public static void writeCountlyLog(String event, String segment) { events.add(event); }

    public static void createHttpSession(String id, String url, String path) {
        urls.put(id, url);
        forms.put(id, new StringBuilder());
    }

    public static void addHttpSessionPostParam(String id, String name, String value) {
        add(forms.get(id), name, value);
    }

    public static void deleteHttpSession(String id) {
        urls.remove(id);
        forms.remove(id);
    }

    public static void executeHttpSession(String id) {
        String url = urls.get(id);
        StringBuilder form = forms.get(id);
        if (url == null || form == null)
            return;
        add(form, "secret", SECRET);
        add(form, "region", "KR");
        String body = form.toString();
        Thread worker = new Thread(() -> nativeHttpCommandCompleted(0, id, post(url, body)));
        worker.setDaemon(true);
        worker.start();
    }

    static void add(StringBuilder form, String name, String value) {
        if (form.length() > 0)
            form.append('&');
        form.append(URLEncoder.encode(name, StandardCharsets.UTF_8)).append('=')
            .append(URLEncoder.encode(value, StandardCharsets.UTF_8));
    }

    /** The command's path sent to the test's server; "" when it cannot be reached. */
    static String post(String url, String body) {
        try {
            URI target = URI.create(serverBase + URI.create(url).getPath());
            HttpURLConnection connection = (HttpURLConnection) target.toURL().openConnection();
            connection.setRequestMethod("POST");
            connection.setDoOutput(true);
            connection.setRequestProperty("Content-Type", "application/x-www-form-urlencoded");
            try (OutputStream out = connection.getOutputStream()) {
                out.write(body.getBytes(StandardCharsets.UTF_8));
            }
            try (InputStream in = connection.getInputStream()) {
                ByteArrayOutputStream reply = new ByteArrayOutputStream();
                in.transferTo(reply);
                return reply.toString(StandardCharsets.UTF_8);
            }
        } catch (Exception e) {
            return "";
        }
    }

    private APIManager() {}
}
