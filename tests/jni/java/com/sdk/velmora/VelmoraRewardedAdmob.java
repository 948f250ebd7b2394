package com.sdk.velmora;

// Test double of the SDK's rewarded-ad class: its native methods are the game's exported
// callbacks, called from a thread of the SDK's own.
public final class VelmoraRewardedAdmob {
    static {
        System.loadLibrary("bellhop");
    }

    private VelmoraRewardedAdmob() {}

    public static native void VelmoraOnRewardADLoaded();
    public static native void VelmoraOnRewardAdFailedToLoad();
    public static native void VelmoraOnUserEarnedReward();

    public static void fireOnOwnThread(int which) throws InterruptedException {
        Thread t = new Thread(() -> {
            switch (which) {
                case 1: VelmoraOnRewardADLoaded(); break;
                case 2: VelmoraOnRewardAdFailedToLoad(); break;
                default: VelmoraOnUserEarnedReward(); break;
            }
        });
        t.start();
        t.join();
    }
}
