// The advertising bridge's JNI side: calls the static methods of the SDK's Java bridge class on
// the thread that the engine has attached to the Java VM.
#pragma once

#include <jni.h>

#include <memory>

#include "game/services/Velmora.h"

inline constexpr const char* kVelmoraBridgeClass = "com/sdk/velmora/Velmora";

// A side that looks the class and the method up at every call (nothing is cached).
std::unique_ptr<VelmoraSdk> makeVelmoraJniSdk(JavaVM* vm,
                                              const char* classPath = kVelmoraBridgeClass);
