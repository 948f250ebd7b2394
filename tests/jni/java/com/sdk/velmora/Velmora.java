package com.sdk.velmora;

// Test double of the SDK's bridge class: every static method the game calls, recording its calls.
public final class Velmora {
    private static final StringBuilder calls = new StringBuilder();
    private static String bannerAnswer = "0";
    private static String loadedAnswer = "NO";
    private static volatile boolean throwing = false;

    private Velmora() {}

    private static synchronized void record(String call) {
        if (throwing) throw new IllegalStateException("the SDK is down");
        calls.append(call).append(';');
    }

    // While set, every SDK method throws instead of recording its call.
    public static void setThrowing(boolean on) { throwing = on; }

    public static synchronized String takeCalls() {
        String s = calls.toString();
        calls.setLength(0);
        return s;
    }

    public static void setBannerAnswer(String text) { bannerAnswer = text; }
    public static void setLoadedAnswer(String text) { loadedAnswer = text; }

    public static void ShowAlertAD() { record("ShowAlertAD"); }
    public static void moreApps() { record("moreApps"); }
    public static void bannerAdTop() { record("bannerAdTop"); }
    public static void hideBanner() { record("hideBanner"); }
    public static void interstitialAd() { record("interstitialAd"); }
    public static void showRectangleBanner(int position) { record("showRectangleBanner(" + position + ")"); }
    public static void rectangleBannerHide() { record("rectangleBannerHide"); }
    public static void RewardVideoAD() { record("RewardVideoAD"); }
    public static void bannerAdBottom() { record("bannerAdBottom"); }
    public static void showIconAd(int x, int y, int width, int height) {
        record("showIconAd(" + x + "," + y + "," + width + "," + height + ")");
    }
    public static String bannerHeight() { record("bannerHeight"); return bannerAnswer; }
    public static String isAlertLoaded() { record("isAlertLoaded"); return loadedAnswer; }
    public static String isIconLoaded() { record("isIconLoaded"); return loadedAnswer; }
}
