// The tutorial hint layer: a pointing hand, fifteen numbered arrow markers, the reward bursts and
// the praise voice. It decides nothing; every operation is a command from the owning screen.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng {
class Sprite;
class ParticleSystem;
}  // namespace eng

class Hand_Indication : public eng::Layer {
  public:
    // Where put-away hints wait.
    static constexpr eng::Vec2 kFarPoint{10000.f, 10000.f};
    static constexpr int kMarkers = 15;

    static std::unique_ptr<Hand_Indication> create() { return eng::createNode<Hand_Indication>(); }
    ~Hand_Indication() override;
    bool init() override;

    // A repeat of -1 is the largest count: until stopped.
    void OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale,
                    int repeat);
    void TapEffect(eng::Vec2 pos, float delay, float scale, int repeat, int rotation);
    void Blink(eng::Vec2 pos, int rotation, float delay, float scale, int repeat);
    void HideHand();
    void Arrow2Indi(eng::Vec2 pos, float delay, float scale, int repeat, int index);
    void HideArrow2(int index);
    void HideAllArrow2(int n);
    void HideArrow1();
    void Particle(eng::Vec2 pos, float scale, float delay, const std::string& file);
    void Full_Screen_Particle(eng::Vec2 pos, float scale, float delay, const std::string& file);
    void Appriciation();

    eng::Sprite* PraiseTimer = nullptr;
    eng::Sprite* Hand = nullptr;
    eng::Sprite* Arrow1 = nullptr;                    // never shown
    std::array<eng::Sprite*, kMarkers + 1> Arrow2{};  // 1..15; there is no marker 0
    eng::ParticleSystem* Burst = nullptr;
    eng::ParticleSystem* FullScreenBurst = nullptr;
};
