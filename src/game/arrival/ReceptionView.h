// The front desk: the party loads its luggage, has its passport scanned, chooses and signs for a
// room in the check-in popup, takes the passport back and receives the key; then the lift doors.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/node.h"
#include "game/services/ActivityView.h"

namespace eng {
class RenderTexture;
class SkeletonActor;
class Sprite;
struct Touch;
}  // namespace eng

class ReceptionView : public ActivityView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<ReceptionView> create() { return eng::createNode<ReceptionView>(); }
    bool init() override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    const char* screenClass() const override { return "ReceptionView"; }

    void CoupleCreate();
    void FamilyCreate();
    void OneWayHand(int n);
    void ToolCome(int n) override;

    // The screen's state; the screen alone writes it, tests and the driver read it.
    int pickedPiece = 0;
    int savedDrawOrder = 0;
    int firstPiece = 0;
    int luggageCount = 0;
    int loadedCount = 0;

    eng::SkeletonActor* leadActor = nullptr;
    eng::SkeletonActor* partnerActor = nullptr;
    eng::SkeletonActor* sonActor = nullptr;
    eng::SkeletonActor* motherActor = nullptr;

    // Numbered from 1; entry 0 stays empty.
    eng::Sprite* luggagePieces[5] = {};
    eng::Sprite* trolleySlots[5] = {};
    eng::Sprite* guestPassport = nullptr;
    eng::Sprite* scannerPassport = nullptr;
    eng::Sprite* scanner = nullptr;
    eng::Sprite* lcdPanel = nullptr;
    eng::Sprite* printerFront = nullptr;
    eng::Sprite* printerBack = nullptr;
    eng::Sprite* roomKey = nullptr;
    eng::Sprite* printLabel = nullptr;

    // The check-in popup.
    eng::Layer* popupLayer = nullptr;
    eng::Sprite* popupScreen = nullptr;
    eng::Sprite* nameTags[9] = {};  // numbered from 1
    eng::Sprite* singleBedButton = nullptr;
    eng::Sprite* doubleBedButton = nullptr;
    eng::Sprite* vipButton = nullptr;
    eng::Sprite* deluxeButton = nullptr;
    eng::Sprite* signBoard = nullptr;
    eng::Sprite* doneButton = nullptr;
    eng::Sprite* deleteButton = nullptr;
    eng::RenderTexture* signaturePad = nullptr;

  private:
    void buildLayout();
    void buildPopup();
    void seatParty();
    void chooseLuggage(int piece);

    // Luggage, passport and key (the desk's own stages).
    void pickLuggage();
    void dragLuggage();
    void returnLuggage();
    void takePassport();
    void dragPassportToScanner();
    void returnPassportToGuest();
    void openScanner();
    void takeScannedPassport();
    void dragPassportToGuest();
    void returnPassportToScanner();
    void printKey();
    void takeKey();
    void dragKey();
    void returnKey();

    // The popup's stages.
    void openPopup();
    void chooseBed();
    void chooseClass();
    void tapSignButtons();
    void signStroke(const eng::Touch& touch);
    void endStroke();
    void stampDot(eng::Vec2 at);
};
