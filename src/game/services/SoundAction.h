// A timed action whose only effect is a sound: it starts the effect when it starts and stops it
// when it ends, so a sound lasts exactly as long as the movement it runs beside.
#pragma once

#include <memory>
#include <string>

#include "engine/action.h"

class SoundAction : public eng::ActionInterval {
  public:
    // Nothing when the duration is refused.
    static std::unique_ptr<SoundAction> create(const std::string& fileName, float duration);
    ~SoundAction() override;

    std::unique_ptr<eng::Action> clone() const override;
    std::unique_ptr<eng::FiniteTimeAction> reverse() const override;
    void startWithTarget(eng::Node* target) override;
    void stop() override;

    const std::string& getFileName() const { return fileName_; }
    unsigned getID() const { return id_; }
    bool initWithFileName(const std::string& fileName, float duration);

  private:
    std::string fileName_;
    unsigned id_ = 0;
};
