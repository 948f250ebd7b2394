#include "game/services/Velmora.h"

#include <mutex>
#include <sstream>
#include <utility>

#include "engine/director.h"
#include "engine/trace.h"
#include "game/services/GameState.h"

namespace {

// The side may be swapped from another thread (the Java VM loading the library) while the main
// thread calls: each call holds its own reference, taken under the lock, so the side it started
// with lives until it returns.
struct SdkHolder {
    std::mutex mutex;
    std::shared_ptr<VelmoraSdk> sdk;
};
SdkHolder& sdkHolder() {
    static SdkHolder holder;
    return holder;
}
std::shared_ptr<VelmoraSdk> currentSdk() {
    SdkHolder& h = sdkHolder();
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.sdk;
}

void callVoid(const char* method, const char* signature, std::initializer_list<int> args = {}) {
    if (std::shared_ptr<VelmoraSdk> s = currentSdk()) s->callVoid(method, signature, args);
}

std::string callString(const char* method) {
    std::shared_ptr<VelmoraSdk> s = currentSdk();
    if (!s) return {};
    return s->callString(method, "()Ljava/lang/String;").value_or(std::string{});
}

std::string argsJson(std::initializer_list<int> args) {
    std::string out = "[";
    bool first = true;
    for (int a : args) {
        if (!first) out += ',';
        out += std::to_string(a);
        first = false;
    }
    out += ']';
    return out;
}

}  // namespace

void VelmoraRecordingSdk::record(Call call) {
    // Every live screen asks for the banner height each second: keep the record from growing
    // for as long as the program runs.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(std::move(call));
}

bool VelmoraRecordingSdk::callVoid(const char* method, const char*,
                                   std::initializer_list<int> args) {
    record({method, std::vector<int>(args), eng::Director::instance().frameCount()});
    eng::trace::event("ad", {eng::trace::text("call", method), {"args", argsJson(args)}});
    return true;
}

std::optional<std::string> VelmoraRecordingSdk::callString(const char* method, const char*) {
    const std::string name = method;
    const std::string& answer = name == "bannerHeight" ? bannerAnswer_ : loadedAnswer_;
    record({name, {}, eng::Director::instance().frameCount()});
    eng::trace::event(
        "ad", {eng::trace::text("call", name), {"args", "[]"}, eng::trace::text("answer", answer)});
    return answer;
}

void Velmora::ShowOverlayAD() {
    callVoid("ShowAlertAD", "()V");
}
void Velmora::showMoreApps() {
    callVoid("moreApps", "()V");
}
void Velmora::showBannerAdsTop() {
    callVoid("bannerAdTop", "()V");
}
void Velmora::showBannerAdsBottom() {
    callVoid("bannerAdBottom", "()V");
}
void Velmora::hideBannerAds() {
    callVoid("hideBanner", "()V");
}
void Velmora::showRectangleBanner(rectangleBannerPostion position) {
    callVoid("showRectangleBanner", "(I)V", {static_cast<int>(position)});
}
void Velmora::hideRectangleBanner() {
    callVoid("rectangleBannerHide", "()V");
}
void Velmora::showInterstitialAds() {
    callVoid("interstitialAd", "()V");
}
void Velmora::showRewardAds() {
    callVoid("RewardVideoAD", "()V");
}

void Velmora::showIconAd(float x, float y, float width, float height) {
    const eng::Size frame = eng::Director::instance().getFrameSize();
    const float sx = frame.width / eng::kDesignSize.width;
    const float sy = frame.height / eng::kDesignSize.height;
    // Left edge, and top edge measured down from the top of the screen, in device pixels.
    const float left = (x - width * 0.5f) * sx;
    const float top = frame.height - (y + height * 0.5f) * sy;
    callVoid("showIconAd", "(IIII)V",
             {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width * sx),
              static_cast<int>(height * sy)});
}

void Velmora::hideIconAd() {
    showIconAd(0.f, 0.f, 0.f, 0.f);
}

int Velmora::getBannerHeight() {
    return parseBannerHeight(callString("bannerHeight"));
}
bool Velmora::isOverlayADLoaded() {
    return callString("isAlertLoaded") == "YES";
}
bool Velmora::isIconADLoaded() {
    return callString("isIconLoaded") == "YES";
}

void Velmora::setVelmoraRewardListener(VelmoraRewardListener* listener) {
    velmoraRewardListener = listener;
}
void Velmora::removeVelmoraRewardListener() {
    velmoraRewardListener = nullptr;
}

void Velmora::postRewardEvent(RewardEvent event) {
    // The listener is read on the main thread only, so it needs no lock.
    eng::Director::instance().runOnMainThread([event] {
        VelmoraRewardListener* l = velmoraRewardListener;
        if (!l) return;
        switch (event) {
            case RewardEvent::Loaded:
                l->onRewardAdLoaded();
                break;
            case RewardEvent::FailedToLoad:
                l->onRewardAdFailedToLoad();
                break;
            case RewardEvent::EarnedReward:
                l->onUserEarnedReward();
                break;
        }
    });
}

void Velmora::setSdk(std::unique_ptr<VelmoraSdk> s) {
    std::shared_ptr<VelmoraSdk> old;
    {
        SdkHolder& h = sdkHolder();
        std::lock_guard<std::mutex> lock(h.mutex);
        old = std::exchange(h.sdk, std::shared_ptr<VelmoraSdk>(std::move(s)));
    }
    // The old side goes outside the lock, once no call still uses it.
}
VelmoraSdk* Velmora::sdk() {
    return currentSdk().get();
}

int Velmora::parseBannerHeight(const std::string& text) {
    std::istringstream in(text);
    int h = 0;
    if (!(in >> h)) return 0;
    return h;
}
