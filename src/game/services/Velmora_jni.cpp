#include <iterator>
#include <string>

#include "engine/log.h"
#include "game/services/VelmoraJni.h"

namespace {

// Logs and clears a pending Java exception; true when there was one. The throwable's text is
// asked for with the exception cleared, as JNI requires.
bool clearException(JNIEnv* env, const char* method, const char* when) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "(no description)";
    if (jclass object = env->FindClass("java/lang/Object")) {
        jmethodID toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
        if (toString && thrown) {
            auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (!env->ExceptionCheck() && described) {
                if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
                    text = chars;
                    env->ReleaseStringUTFChars(described, chars);
                }
            }
            if (described) env->DeleteLocalRef(described);
        }
        env->DeleteLocalRef(object);
    }
    env->ExceptionClear();  // whatever describing it raised
    if (thrown) env->DeleteLocalRef(thrown);
    eng::logf(eng::LogPriority::Warn, "velmora", "%s: %s: %s", method, when, text.c_str());
    return true;
}

class VelmoraJniSdk : public VelmoraSdk {
  public:
    VelmoraJniSdk(JavaVM* vm, const char* classPath) : vm_(vm), classPath_(classPath) {}

    bool callVoid(const char* method, const char* signature,
                  std::initializer_list<int> args) override {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        jmethodID id = lookup(method, signature, env, cls);
        if (!id) return false;
        jvalue values[4] = {};
        size_t n = 0;
        for (int a : args) {
            if (n < std::size(values)) values[n++].i = a;
        }
        env->CallStaticVoidMethodA(cls, id, values);
        const bool threw = clearException(env, method, "the Java method threw");
        env->DeleteLocalRef(cls);
        return !threw;
    }

    std::optional<std::string> callString(const char* method, const char* signature) override {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        jmethodID id = lookup(method, signature, env, cls);
        if (!id) return std::nullopt;
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
        std::optional<std::string> out;
        if (clearException(env, method, "the Java method threw")) {
            text = nullptr;  // no result when it threw
        } else {
            out.emplace();
        }
        if (text) {
            if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
                *out = chars;
                env->ReleaseStringUTFChars(text, chars);
            } else {
                // Out of memory: the error it left pending is cleared, the answer is the default.
                clearException(env, method, "its answer could not be read");
                out.reset();
            }
            env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(cls);
        return out;
    }

  private:
    // The environment, the class (a local reference the caller releases) and the method, or a
    // null method when any of them cannot be had.
    jmethodID lookup(const char* method, const char* signature, JNIEnv*& env, jclass& cls) {
        cls = nullptr;
        if (!vm_) return nullptr;
        // Only a thread the VM knows may call; the engine calls from its main thread.
        if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
            eng::logf(eng::LogPriority::Warn, "velmora",
                      "%s: called from a thread the Java VM does not know: skipped", method);
            return nullptr;
        }
        clearException(env, method, "an exception was pending on entry");
        cls = env->FindClass(classPath_.c_str());
        if (!cls) {
            env->ExceptionClear();
            return nullptr;
        }
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        if (!id) {
            env->ExceptionClear();
            env->DeleteLocalRef(cls);
            cls = nullptr;
        }
        return id;
    }

    JavaVM* vm_;
    std::string classPath_;
};

// JNI_OnLoad runs on whichever Java thread loads the library: Velmora swaps the SDK under its
// lock, and a call already running on the main thread finishes on the side it started with.
jint attach(JavaVM* vm) {
    Velmora::setSdk(makeVelmoraJniSdk(vm));
    return JNI_VERSION_1_6;
}

}  // namespace

std::unique_ptr<VelmoraSdk> makeVelmoraJniSdk(JavaVM* vm, const char* classPath) {
    return std::make_unique<VelmoraJniSdk>(vm, classPath);
}

// The SDK calls these on its own thread; Velmora hands each one to the main thread.
extern "C" {

// Loaded as a shared library, or linked into the program that runs the VM.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return attach(vm);
}
JNIEXPORT jint JNICALL JNI_OnLoad_bellhop(JavaVM* vm, void*) {
    attach(vm);
    return JNI_VERSION_1_8;
}

JNIEXPORT void JNICALL Java_com_sdk_velmora_VelmoraRewardedAdmob_VelmoraOnRewardADLoaded(JNIEnv*,
                                                                                         jobject) {
    Velmora::postRewardEvent(Velmora::RewardEvent::Loaded);
}
JNIEXPORT void JNICALL
Java_com_sdk_velmora_VelmoraRewardedAdmob_VelmoraOnRewardAdFailedToLoad(JNIEnv*, jobject) {
    Velmora::postRewardEvent(Velmora::RewardEvent::FailedToLoad);
}
JNIEXPORT void JNICALL
Java_com_sdk_velmora_VelmoraRewardedAdmob_VelmoraOnUserEarnedReward(JNIEnv*, jobject) {
    Velmora::postRewardEvent(Velmora::RewardEvent::EarnedReward);
}

}  // extern "C"
