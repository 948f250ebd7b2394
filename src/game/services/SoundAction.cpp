/*
 * Ties a sound effect to the start and stop of an interval action through the id that playback
 * returns.
 */
#include "game/services/SoundAction.h"

#include <new>

#include "engine/audio.h"

SoundAction::~SoundAction() = default;

std::unique_ptr<SoundAction> SoundAction::create(const std::string& fileName, float duration) {
    std::unique_ptr<SoundAction> a(new (std::nothrow) SoundAction());
    if (!a || !a->initWithFileName(fileName, duration)) return nullptr;
    return a;
}

bool SoundAction::initWithFileName(const std::string& fileName, float duration) {
    if (!initWithDuration(duration)) return false;
    fileName_ = fileName;
    return true;
}

// The copy gets the file name and duration but not the playing id: it begins with id 0 and makes
// its own sound once it is run.
std::unique_ptr<eng::Action> SoundAction::clone() const {
    return create(fileName_, getDuration());
}

// The reverse of a sound is the same sound.
std::unique_ptr<eng::FiniteTimeAction> SoundAction::reverse() const {
    return create(fileName_, getDuration());
}

void SoundAction::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    // Each start overwrites id_, so stop reaches just the latest effect.
    id_ = eng::Audio::instance().playEffect(fileName_, false, 1.0f, 0.0f, 1.0f);
}

void SoundAction::stop() {
    eng::ActionInterval::stop();
    eng::Audio::instance().stopEffect(id_);
}
