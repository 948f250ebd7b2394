// Pancake, syrup and juice: batter from a bowl into the pan, the clock, the pancake flipped onto
// a plate, chocolate syrup over it, juice from a jug into a glass, and serving. The bowl, the
// bottle and the jug tilt, pour and go back by themselves instead of landing.
#pragma once

#include <memory>

#include "game/breakfast/CookingScene.h"

class FoodView3 : public CookingScene {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<FoodView3> create() { return eng::createNode<FoodView3>(); }
    bool init() override;
    const char* screenClass() const override { return "FoodView3"; }

    void ToolCome(int n) override;
    void ToolOut(int n) override;

    enum Part {
        Background,
        Stove,
        Pan,
        Batter,
        Plate,
        Pancake,
        Bowl,
        BatterStream,
        Bottle,
        Topping,
        SyrupStream,
        Jug,
        JuiceStream,
        GlassBack,
        Juice,
        GlassFront,
        Clock,
        HitBox,
        PartCount
    };
    eng::Sprite* item(Part p) const { return sprite(p); }

  protected:
    void dropped(int waitStage) override;
    void cooked() override;

  private:
    void pourBatter();
    void flip();
    void pourSyrup();
    void pourJuice();
};
