#include <iterator>
#include <string>

#include "game/services/VelmoraJni.h"

namespace {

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
        if (env->ExceptionCheck()) env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return true;
    }

    std::optional<std::string> callString(const char* method, const char* signature) override {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        jmethodID id = lookup(method, signature, env, cls);
        if (!id) return std::nullopt;
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
        if (env->ExceptionCheck()) env->ExceptionClear();
        std::string out;
        if (text) {
            if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
                out = chars;
                env->ReleaseStringUTFChars(text, chars);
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
        if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
            return nullptr;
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
