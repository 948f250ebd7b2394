// The laundry: open the two machines, load the eight clothes off the belt, pour the powders, run
// and stop the machines, sort the clean clothes into the buckets; then the ironing.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "game/services/ActivityView.h"

namespace eng {
class ParticleSystem;
class Sprite;
struct Touch;
}  // namespace eng

class LaundryView : public ActivityView {
  public:
    static constexpr int kClothCount = 8;

    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LaundryView> create() { return eng::createNode<LaundryView>(); }
    bool init() override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    const char* screenClass() const override { return "LaundryView"; }
    // Adds "pickedCloth", "loadedCount" and "redBucketCount".
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    void ClothMove(float dt);
    void OneWayHand(int n);
    void ArrowHand(int n);
    void ToolCome(int n) override;
    void ToolOut(int n) override;

    // The screen's state; the screen alone writes it, tests and the driver read it.
    int loopIndex = 0;
    int pickedCloth = 0;
    int loadedCount = 0;
    unsigned washSoundId = 0;
    int redBucketCount = 0;
    int savedZOrder = 0;

    eng::Sprite* background = nullptr;
    eng::Sprite* machineButton = nullptr;
    eng::Sprite* colourMachine = nullptr;
    eng::Sprite* whiteMachine = nullptr;
    eng::Sprite* colourGateClosed = nullptr;
    eng::Sprite* whiteDoorClosed = nullptr;
    eng::Sprite* colourBoxClosed = nullptr;
    eng::Sprite* whiteBoxClosed = nullptr;
    eng::Sprite* colourBoxOpen = nullptr;
    eng::Sprite* whiteBoxOpen = nullptr;
    eng::Sprite* colourGateOpen = nullptr;
    eng::Sprite* whiteDoorOpen = nullptr;
    eng::Sprite* colourFan = nullptr;
    eng::Sprite* whiteFan = nullptr;
    // Numbered from 1; entry 0 stays empty.
    eng::Sprite* conveyorCloth[9] = {};
    eng::Sprite* clothShadow[9] = {};
    eng::Sprite* washCloth[9] = {};
    eng::Sprite* powderBottle = nullptr;
    eng::Sprite* redBucketBottom = nullptr;
    eng::Sprite* greenBucketBottom = nullptr;
    eng::Sprite* redBucketTop = nullptr;
    eng::Sprite* greenBucketTop = nullptr;
    std::string bucketPictures[5];
    eng::ParticleSystem* powderParticle = nullptr;

  private:
    void buildLayout();
    void runStage();
    void dragStage();
    void releaseStage();

    // The doors and the belt (stages 0 to 2).
    void openColourMachine();
    void openWhiteMachine();
    void pickFromBelt();
    void dragToMachine();
    void returnToBelt();
    void pauseBelt();
    void resumeBelt();

    // Powder, washing, unloading (stages 3 to 19).
    void closeColourDoor();
    void closeWhiteDoor();
    void openColourBox();
    void takeBottle(int held, int target);
    void pourPowder(int done);
    void returnBottle(int waiting, int hint);
    void closeColourBox();
    void openWhiteBox();
    void closeWhiteBox();
    void startColourMachine();
    void startWhiteMachine();
    void washEnds();
    void stopWhiteMachine();
    void stopColourMachine();
    void reopenColourDoor();
    void reopenWhiteDoor();
    void pickCleanCloth();
    void dragToBucket();
    void returnToMachine();

    // A tap on a child of a machine is tested in the machine's coordinates.
    bool hitInMachine(const eng::Sprite* part) const;
    void burst(float delay);
    // A cloth dropped on its marker lands at place with local z-order z and turns once.
    void landCloth(eng::Sprite* cloth, eng::Vec2 place, int z);
    // Odd clothes go to the colour machine and the red bucket, even ones to the white and green.
    static constexpr bool isOdd(int i) { return i % 2 == 1; }
};
