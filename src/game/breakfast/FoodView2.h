// Fried egg, bread and coffee: the egg into the pan, the clock, the egg onto the plate, two slices
// of bread beside it, a glass under the coffee machine, its button, the glass back, and serving.
#pragma once

#include <memory>

#include "game/breakfast/CookingScene.h"

class FoodView2 : public CookingScene {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<FoodView2> create() { return eng::createNode<FoodView2>(); }
    bool init() override;
    const char* screenClass() const override { return "FoodView2"; }

    void ToolCome(int n) override;
    void ToolOut(int n) override;

    // The recipe's items, in the order of adding.
    enum Part {
        Background,
        Stove,
        Pan,
        EggPlate,
        RawEgg,
        CookingEgg,
        EggShell,
        BreadPlate,
        Bread1,
        Bread2,
        CoffeeMachine,
        GlassBack,
        GlassCoffee,
        CoffeeStream,
        GlassFront,
        Clock,
        HitBox,
        PartCount
    };
    eng::Sprite* item(Part p) const { return sprite(p); }

    int pickedBread = 0;
    unsigned coffeeSoundId = 0;

  protected:
    void pick() override;
    void tapStep() override;
    void dropped(int waitStage) override;
    void cooked() override;
};
