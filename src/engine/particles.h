#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace eng {

// A particle system from a property-list file. A missing, unreadable or malformed file gives a
// default burst (logged). A system is never removed by itself when it ends; once finished it
// stands still and costs no time per frame until it is started again.
class ParticleSystem : public Node {
  public:
    enum class PositionType { Free, Relative, Grouped };
    struct Config {
        int maxParticles = 50;
        float duration = 0.5f;  // -1: endless
        float life = 1.f;
        float lifeVariance = 0.f;
        float speed = 100.f;
        float speedVariance = 0.f;
        float angle = 90.f;
        float angleVariance = 360.f;
        float startSize = 16.f;
        float endSize = 0.f;
        float startColor[4] = {1.f, 1.f, 1.f, 1.f};
        float endColor[4] = {1.f, 1.f, 1.f, 0.f};
        float gravityX = 0.f, gravityY = 0.f;
        float sourceVarianceX = 0.f, sourceVarianceY = 0.f;
        std::string textureFile;
        bool fromFile = false;
    };

    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
    NodeKind kind() const override { return NodeKind::Particles; }
    const std::string& pictureName() const override;
    bool init() override;

    const std::string& file() const { return file_; }
    const Config& config() const { return config_; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    // Stops emitting (what is in the air dies out).
    void stopSystem();
    // Starts emitting again from the beginning.
    void resetSystem();
    // Emitting now.
    bool isActive() const { return active_; }
    // Seconds since the last start (the desktop back end draws from it).
    float elapsed() const { return elapsed_; }
    // Seconds after the last start at which emitting ended (stopped, or its duration over);
    // -1 while it emits. Particles born later were never sent out.
    float emissionEnd() const { return emissionEnd_; }
    int resetCount() const { return resets_; }
    // Emits no more and has no particle left in the air.
    bool finished() const;
    // The shortest life a particle is given, whatever its variance.
    static constexpr float kShortestLife = 0.05f;

    void update(float dt) override;
    void onEnter() override;

  private:
    std::string file_;
    Config config_;
    PositionType positionType_ = PositionType::Free;
    bool active_ = true;
    float elapsed_ = 0.f;
    float emissionEnd_ = -1.f;
    int resets_ = 0;
};

// Reads the particle-designer keys the engine uses from a property list's text into cfg; false
// (with why) when it is no property list of the expected shape. Values the engine can't draw
// take their default with a log line naming file.
bool parseParticleConfig(std::string_view text, const std::string& file,
                         ParticleSystem::Config& cfg, const char*& why);

}  // namespace eng
