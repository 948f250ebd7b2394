// The advertising bridge: static calls into the advertising SDK's Java side, and the SDK's reward
// callbacks back into the game. Which side answers is pluggable: the JNI side on the device, a
// recording side for the headless and desktop programs (its calls go to the trace).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VelmoraRewardListener {
  public:
    virtual ~VelmoraRewardListener() = default;
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;
};

// One static method of the SDK's bridge class, called by name and JNI signature.
class VelmoraSdk {
  public:
    virtual ~VelmoraSdk() = default;
    // False when the method cannot be looked up (the call is then skipped).
    virtual bool callVoid(const char* method, const char* signature,
                          std::initializer_list<int> args) = 0;
    // Nothing when the lookup fails; a null Java string answers "".
    virtual std::optional<std::string> callString(const char* method, const char* signature) = 0;
};

// Stands in for the SDK: each call becomes a trace line {"ev":"ad","call":..,"args":[..]} with the
// Java method's name, queries add their "answer".
class VelmoraRecordingSdk : public VelmoraSdk {
  public:
    struct Call {
        std::string method;
        std::vector<int> args;
        unsigned long long frame = 0;
    };

    bool callVoid(const char* method, const char* signature,
                  std::initializer_list<int> args) override;
    std::optional<std::string> callString(const char* method, const char* signature) override;

    void setBannerAnswer(std::string text) { bannerAnswer_ = std::move(text); }
    void setLoadedAnswer(std::string text) { loadedAnswer_ = std::move(text); }
    // The calls made, oldest first; a long run keeps the latest ones (at least kMaxCalls / 2).
    const std::vector<Call>& calls() const { return calls_; }
    static constexpr size_t kMaxCalls = 1u << 16;
    void clearCalls() { calls_.clear(); }

  private:
    void record(Call call);
    std::vector<Call> calls_;
    std::string bannerAnswer_ = "0";
    std::string loadedAnswer_ = "NO";
};

class Velmora {
  public:
    Velmora() = delete;
    enum rectangleBannerPostion : int {};
    static constexpr rectangleBannerPostion kRectangleTop = rectangleBannerPostion{1};

    static void ShowOverlayAD();
    static void showMoreApps();
    static void showBannerAdsTop();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    static void showRectangleBanner(rectangleBannerPostion position);
    static void hideRectangleBanner();
    static void showInterstitialAds();
    static void showRewardAds();
    // A box in design coordinates (centre, size), passed on in device pixels.
    static void showIconAd(float x, float y, float width, float height);
    static void hideIconAd();
    // Banner height in device pixels; 0 when unknown.
    static int getBannerHeight();
    static bool isOverlayADLoaded();
    static bool isIconADLoaded();

    static void setVelmoraRewardListener(VelmoraRewardListener* listener);
    static void removeVelmoraRewardListener();

    // The SDK's reward callbacks, from any thread: each is handed to the main thread, where the
    // registered listener (if any) hears it.
    enum class RewardEvent { Loaded, FailedToLoad, EarnedReward };
    static void postRewardEvent(RewardEvent event);

    // The side that answers; none means every lookup fails.
    static void setSdk(std::unique_ptr<VelmoraSdk> sdk);
    static VelmoraSdk* sdk();

    // The text of "bannerHeight" as a formatted stream read gives it; 0 when it holds no number.
    static int parseBannerHeight(const std::string& text);
};
