// The advertising bridge's JNI side against a real JVM: a wrong method name, signature or exported
// callback fails here.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "game/services/GameState.h"
#include "game/services/Velmora.h"
#include "game/services/VelmoraJni.h"

namespace {

// One VM per process, started on first use and left running.
JavaVM* vm() {
    // The static runs its initialiser once, so a failed start stays null for the rest of the
    // process. SetUp asserts on that before any helper uses the VM.
    static JavaVM* jvm = [] {
        std::string classPath = std::string("-Djava.class.path=") + BELLHOP_JNI_CLASSES;
        // The JVM's own checks: a misuse of JNI or a pile of local references prints a
        // warning, which fails the test run.
        JavaVMOption options[3] = {};
        // The options point into classPath and are not copied here, so the string has to live
        // until JNI_CreateJavaVM has returned.
        options[0].optionString = classPath.data();
        // Reduces the VM's own use of operating system signals, leaving them to the test process.
        options[1].optionString = const_cast<char*>("-Xrs");
        options[2].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the VM does not recognise makes its creation fail instead of being dropped
        // silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return (JavaVM*)nullptr;
        return created;
    }();
    return jvm;
}

// GetEnv answers only for a thread attached to the VM. The thread that created the VM is attached,
// so the helpers built on this one belong on the test's main thread; on another thread the result
// would be null.
JNIEnv* env() {
    JNIEnv* e = nullptr;
    vm()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    return e;
}

// Calls a static method of a test double; fails the test on a Java exception.
jobject callStatic(const char* cls, const char* method, const char* sig,
                   std::vector<jvalue> args = {}) {
    JNIEnv* e = env();
    jclass c = e->FindClass(cls);
    EXPECT_NE(c, nullptr) << cls;
    if (!c) {
        // A failed FindClass leaves an exception pending, and most JNI functions must not be
        // called until it is cleared.
        e->ExceptionDescribe();
        e->ExceptionClear();
        return nullptr;
    }
    jmethodID m = e->GetStaticMethodID(c, method, sig);
    EXPECT_NE(m, nullptr) << method;
    jobject result = nullptr;
    // A failed method lookup skips the call but not the check below, which prints and clears the
    // pending NoSuchMethodError.
    if (m) {
        const std::string s = sig;
        // The last letter of the signature picks the call: "(I)V" ends in V and returns nothing,
        // "()Ljava/lang/String;" returns an object. Other return types, such as int, have no
        // branch here, so callers must keep to these two.
        if (s.back() == 'V') {
            e->CallStaticVoidMethodA(c, m, args.data());
        } else {
            result = e->CallStaticObjectMethodA(c, m, args.data());
        }
    }
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "Java exception in " << method;
    }
    // Only the class reference is given back here. A returned object is still a local reference,
    // which the caller has to delete.
    e->DeleteLocalRef(c);
    return result;
}

// Returns the calls the Java double has recorded, each ended by a semicolon, and empties its
// record. The characters are copied into a std::string before they are released, so the result
// does not depend on the Java string.
std::string takeCalls() {
    auto s = static_cast<jstring>(
        callStatic("com/sdk/velmora/Velmora", "takeCalls", "()Ljava/lang/String;"));
    const char* chars = env()->GetStringUTFChars(s, nullptr);
    std::string out = chars;
    env()->ReleaseStringUTFChars(s, chars);
    env()->DeleteLocalRef(s);
    return out;
}

void setAnswer(const char* setter, const char* text) {
    jvalue v;
    // A null text is passed on as a Java null, which is how the tests make the bridge return no
    // string at all.
    v.l = text ? env()->NewStringUTF(text) : nullptr;
    callStatic("com/sdk/velmora/Velmora", setter, "(Ljava/lang/String;)V", {v});
    if (v.l) env()->DeleteLocalRef(v.l);
}

class JniBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::trace::setSink([this](std::string_view line) { lines.emplace_back(line); });
        ASSERT_NE(vm(), nullptr);
        d.reset();
        // The view is twice the 1024 x 768 design on both axes, which gives the factor 2 in the
        // icon ad's numbers.
        d.setOpenGLView(std::make_unique<eng::GLView>("platform", eng::Size{2048.f, 1536.f}));
        Velmora::setSdk(makeVelmoraJniSdk(vm()));
        // The VM and its classes outlive each test, so calls recorded by an earlier one are thrown
        // away here.
        takeCalls();
    }
    void TearDown() override {
        // The SDK and the listener are kept outside the fixture and would pass into the next test.
        // The sink holds a pointer to this fixture, so it too must be gone before the object is.
        Velmora::setSdk(nullptr);
        Velmora::removeVelmoraRewardListener();
        d.reset();
        eng::trace::setSink(nullptr);
        eng::setLogToStderr(true);
    }
    // The switch lives on the Java side and TearDown does not touch it, so a test that turns it on
    // has to turn it off again.
    void setThrowing(bool on) {
        jvalue v;
        v.z = on ? JNI_TRUE : JNI_FALSE;
        callStatic("com/sdk/velmora/Velmora", "setThrowing", "(Z)V", {v});
    }
    // Counts the lines that contain both fragments, so a method name and its message must stand in
    // the same log line.
    int logged(std::string_view a, std::string_view b) const {
        int n = 0;
        for (const std::string& l : lines) {
            n += l.find(a) != std::string::npos && l.find(b) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    eng::Director& d = eng::Director::instance();
    std::vector<std::string> lines;
};

TEST_F(JniBridgeTest, EveryOperationReachesItsJavaMethod) {
    Velmora::ShowOverlayAD();
    Velmora::showMoreApps();
    Velmora::showBannerAdsTop();
    Velmora::showBannerAdsBottom();
    Velmora::hideBannerAds();
    Velmora::showRectangleBanner(Velmora::kRectangleTop);
    Velmora::hideRectangleBanner();
    Velmora::showInterstitialAds();
    Velmora::showRewardAds();
    Velmora::showIconAd(512.f, 384.f, 100.f, 50.f);
    Velmora::hideIconAd();
    (void)Velmora::getBannerHeight();
    (void)Velmora::isOverlayADLoaded();
    (void)Velmora::isIconADLoaded();
    // The icon ad is given by its centre and sent as a corner in device pixels: 512 * 2 - 100 =
    // 924 and 768 - 50 = 718, with size 200 x 100. Hiding it sends the same method with an empty
    // size; its point 0, 0 becomes 0, 1536 because device y counts from the top.
    EXPECT_EQ(takeCalls(),
              "ShowAlertAD;moreApps;bannerAdTop;bannerAdBottom;hideBanner;showRectangleBanner(1);"
              "rectangleBannerHide;interstitialAd;RewardVideoAD;showIconAd(924,718,200,100);"
              "showIconAd(0,1536,0,0);bannerHeight;isAlertLoaded;isIconLoaded;");
    EXPECT_FALSE(env()->ExceptionCheck());
}

TEST_F(JniBridgeTest, QueriesReadTheJavaStrings) {
    struct Case {
        const char* text;
        int height;
    };
    // Leading digits are read and the rest is ignored, so "50px" gives 50; text without a number
    // and a null both give 0.
    for (const Case& c : {Case{"120", 120}, Case{"50px", 50}, Case{"abc", 0}, Case{nullptr, 0}}) {
        setAnswer("setBannerAnswer", c.text);
        EXPECT_EQ(Velmora::getBannerHeight(), c.height) << (c.text ? c.text : "null");
    }
    setAnswer("setLoadedAnswer", "YES");
    EXPECT_TRUE(Velmora::isOverlayADLoaded());
    EXPECT_TRUE(Velmora::isIconADLoaded());
    // Only the exact upper-case "YES" counts as loaded; a null answer counts as not loaded.
    setAnswer("setLoadedAnswer", "yes");
    EXPECT_FALSE(Velmora::isOverlayADLoaded());
    setAnswer("setLoadedAnswer", nullptr);
    EXPECT_FALSE(Velmora::isIconADLoaded());
}

TEST_F(JniBridgeTest, AMissingBridgeClassSkipsEveryCall) {
    // The name is wrong only in the class, so each call fails at the class lookup. The queries
    // must then fall back to 0 and false, and no exception may stay pending.
    Velmora::setSdk(makeVelmoraJniSdk(vm(), "com/sdk/velmora/NoSuchBridge"));
    Velmora::showBannerAdsTop();
    Velmora::showRectangleBanner(Velmora::kRectangleTop);
    EXPECT_EQ(Velmora::getBannerHeight(), 0);
    EXPECT_FALSE(Velmora::isOverlayADLoaded());
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(takeCalls(), "");
    EXPECT_FALSE(Velmora::sdk()->callVoid("bannerAdTop", "(I)V", {1}));
}

TEST_F(JniBridgeTest, AWrongSignatureIsALookupFailure) {
    VelmoraSdk* sdk = Velmora::sdk();
    // JNI looks a method up by name and signature together. bannerAdTop takes no argument and
    // bannerHeight returns a String, so neither pair exists although both names do.
    EXPECT_FALSE(sdk->callVoid("bannerAdTop", "(I)V", {1}));
    EXPECT_FALSE(sdk->callString("bannerHeight", "()I").has_value());
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JniBridgeTest, AThrowingJavaMethodIsClearedLoggedAndAFailure) {
    VelmoraSdk* sdk = Velmora::sdk();
    setThrowing(true);
    EXPECT_FALSE(sdk->callVoid("bannerAdTop", "()V", {}));
    EXPECT_FALSE(sdk->callString("bannerHeight", "()Ljava/lang/String;").has_value());
    EXPECT_EQ(Velmora::getBannerHeight(), 0);
    EXPECT_FALSE(env()->ExceptionCheck());
    setThrowing(false);
    EXPECT_EQ(logged("bannerAdTop", "IllegalStateException: the SDK is down"), 1);
    // Two lines, because bannerHeight was asked twice: once directly and once through
    // getBannerHeight, which turns the failure into 0.
    EXPECT_EQ(logged("bannerHeight", "IllegalStateException: the SDK is down"), 2);
    EXPECT_EQ(takeCalls(), "");
    // The same call works once the Java side stops throwing, so a failure does not disable the
    // bridge.
    EXPECT_TRUE(sdk->callVoid("bannerAdTop", "()V", {}));
}

TEST_F(JniBridgeTest, AnExceptionPendingOnEntryIsClearedAndLoggedBeforeTheCall) {
    jclass error = env()->FindClass("java/lang/RuntimeException");
    ASSERT_NE(error, nullptr);
    // The exception is left pending on purpose. Deleting a local reference is among the few JNI
    // calls allowed in that state, so the next line may still run.
    env()->ThrowNew(error, "left over");
    env()->DeleteLocalRef(error);
    EXPECT_TRUE(Velmora::sdk()->callVoid("moreApps", "()V", {}));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(logged("pending on entry", "left over"), 1);
    EXPECT_EQ(takeCalls(), "moreApps;");
}

TEST_F(JniBridgeTest, ACallFromAThreadTheVmDoesNotKnowIsSkipped) {
    // Both start as true, so the false values checked below must have been written by the other
    // thread.
    bool voidCall = true;
    bool stringCall = true;
    std::thread other([&] {
        voidCall = Velmora::sdk()->callVoid("moreApps", "()V", {});
        stringCall = Velmora::sdk()->callString("bannerHeight", "()Ljava/lang/String;").has_value();
    });
    // The join comes before the results and the log lines are read, as the other thread writes to
    // both.
    other.join();
    EXPECT_FALSE(voidCall);
    EXPECT_FALSE(stringCall);
    EXPECT_EQ(takeCalls(), "");
    EXPECT_EQ(logged("moreApps", "thread the Java VM does not know"), 1);
}

// All in one native frame: a local reference left behind by any road (answers, throws, failed
// lookups) piles up, and the VM's checks warn about it.
TEST_F(JniBridgeTest, TenThousandCallsInOneNativeFrameLeaveNoLocalReference) {
    for (int i = 0; i < 10000; ++i) {
        // Blocks of 1000 calls take turns, starting with a throwing one. Since 1000 is divisible
        // by 4, each block holds exactly 250 calls of each case.
        if (i % 1000 == 0) setThrowing(i % 2000 == 0);
        switch (i % 4) {
            case 0:
                Velmora::showMoreApps();
                break;
            case 1:
                (void)Velmora::getBannerHeight();
                break;
            case 2:
                // The signature does not exist, so this case takes the failed lookup and is never
                // recorded, whether Java is throwing or not.
                Velmora::sdk()->callVoid("bannerAdTop", "(I)V", {1});
                break;
            default:
                Velmora::showRectangleBanner(Velmora::kRectangleTop);
                break;
        }
    }
    setThrowing(false);
    EXPECT_FALSE(env()->ExceptionCheck());
    // Five of the ten blocks do not throw, and in each of them three of the four cases are
    // recorded 250 times. A throwing method records nothing.
    EXPECT_EQ(takeCalls().size(),
              5u *
                  (std::string("moreApps;").size() + std::string("bannerHeight;").size() +
                   std::string("showRectangleBanner(1);").size()) *
                  250u);
}

// Remembers the thread it is built on as the main one, so it has to be created on the test's own
// thread. onMain turns false at the first event from another thread and stays false.
struct Heard : VelmoraRewardListener {
    void onRewardAdLoaded() override { add(1); }
    void onRewardAdFailedToLoad() override { add(2); }
    void onUserEarnedReward() override { add(3); }
    void add(int what) {
        events.push_back(what);
        onMain = onMain && std::this_thread::get_id() == main;
    }
    std::vector<int> events;
    std::thread::id main = std::this_thread::get_id();
    bool onMain = true;
};

TEST_F(JniBridgeTest, RewardCallbacksFromTheSdksThreadReachTheListenerOnTheMainThread) {
    Heard heard;
    Velmora::setVelmoraRewardListener(&heard);
    for (int which : {1, 2, 3}) {
        jvalue v;
        v.i = which;
        callStatic("com/sdk/velmora/VelmoraRewardedAdmob", "fireOnOwnThread", "(I)V", {v});
    }
    // Nothing may arrive before a frame runs: the callbacks are held back and handed over by
    // runFrame on the main thread, in the order they were fired.
    EXPECT_TRUE(heard.events.empty());
    d.runFrame();
    EXPECT_EQ(heard.events, std::vector<int>({1, 2, 3}));
    EXPECT_TRUE(heard.onMain);

    // With no listener set, the event is dropped and the count stays at 3. Removing it here also
    // matters because heard is a local object and the bridge was given only its address.
    Velmora::removeVelmoraRewardListener();
    jvalue v;
    v.i = 1;
    callStatic("com/sdk/velmora/VelmoraRewardedAdmob", "fireOnOwnThread", "(I)V", {v});
    d.runFrame();
    EXPECT_EQ(heard.events.size(), 3u);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
