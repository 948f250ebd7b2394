/*
 * Turns a tap on one of three bobbing packages into the globals that describe the day, then opens
 * reception. The tap sets touchLock, stores the package in whichlevelSelect, and starts two
 * timers: a short one that draws charcterSelction and a longer one that changes the scene. The
 * home button is tested before the lock and leads to MainScreen instead. A coin_panal overlay is
 * added as well and published through Coin_Level.
 */
#include "game/shell/Level_Screen.h"

#include <string>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game/arrival/ReceptionView.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Listeners.h"
#include "game/services/SceneFactory.h"
#include "game/services/Velmora.h"
#include "game/services/coin_panal.h"
#include "game/shell/MainScreen.h"

namespace {

constexpr int kOverlayDepth = 10;
// Far to the right of everything else on this screen, which takes the overlay's level button out
// of reach; the overlay's back key still opens the popup.
constexpr eng::Vec2 kLevelButtonOff{3347.77f, 716.4f};
constexpr eng::Vec2 kMoreGames{211.77f, 711.6f};
constexpr eng::Vec2 kBackground{512.f, 384.f};
constexpr eng::Vec2 kHome{111.77f, 711.6f};
constexpr int kHomeDepth = 50;
constexpr int kPackageDepth = 5;

struct PackageRow {
    eng::Vec2 position;
    float bobDelay;
    float firstMove;  // up (+) or down (-) first
};
// The different delays, and the third row starting downwards, keep the packages from bobbing in
// step.
constexpr PackageRow kPackages[3] = {
    {{216.34f, 592.8f}, 0.3f, 20.f},
    {{512.f, 436.8f}, 0.8f, 20.f},
    {{813.07f, 592.8f}, 0.5f, -20.f},
};
constexpr float kBobTime = 1.0f;
constexpr float kReceptionDelay = 0.1f;
constexpr float kDrawDelay = 0.01f;
constexpr const char* kClick = "button_touch123k.mp3";

}  // namespace

std::unique_ptr<eng::Scene> Level_Screen::createScene() {
    return makeScreenScene<Level_Screen>();
}

Level_Screen::~Level_Screen() {
    // init put this screen's overlay into the global Coin_Level, so the slot is given up when the
    // screen goes.
    releaseSlot(Coin_Level, coin_);
}

void Level_Screen::describeState(std::vector<std::pair<std::string, int>>& out) const {
    out.emplace_back("stage", whichlevelSelect);
    out.emplace_back("touchLock", touchLock);
}

bool Level_Screen::init() {
    if (!eng::Layer::init()) return false;

    coin_ = addChild(coin_panal::create(), kOverlayDepth);
    Coin_Level = coin_;
    coin_->LevelButton->setPosition(kLevelButtonOff);
    coin_->MoreGamesButton->setPosition(kMoreGames);

    background = addChild(eng::Sprite::create("bg_level_screenqelb.png"));
    background->setPosition(kBackground);
    homeButton = addChild(eng::Sprite::create("Home_button.png"), kHomeDepth);
    homeButton->setPosition(kHome);

    viewScale(this);

    // Picture names count from 1, so packages[0] shows single_packageqelb1.png.
    for (size_t i = 0; i < packages.size(); ++i) {
        const PackageRow& row = kPackages[i];
        eng::Sprite* p =
            addChild(eng::Sprite::create("single_packageqelb" + std::to_string(i + 1) + ".png"),
                     kPackageDepth);
        p->setOpacity(255);
        // The anchor sits at nine tenths of the height, so the picture hangs down from its
        // position instead of being centred on it.
        p->setAnchorPoint({0.5f, 0.9f});
        p->setPosition(row.position);
        // The two moves cancel out, so endless repeats do not drift: the first package goes from
        // 592.8 up to 612.8 and back in 2 s.
        auto bob = eng::Sequence::create(eng::MoveBy::create(kBobTime, {0.f, row.firstMove}),
                                         eng::MoveBy::create(kBobTime, {0.f, -row.firstMove}));
        p->runAction(
            eng::Sequence::create(eng::DelayTime::create(row.bobDelay),
                                  eng::Repeat::create(std::move(bob), eng::Node::kRepeatForever)));
        packages[i] = p;
    }

    listenForTouches(*this, false);
    return true;
}

bool Level_Screen::onTouchBegan(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
    if (homeButton->getBoundingBox().containsPoint(touchPoint)) {
        eng::Audio::instance().playEffect(kClick);
        eng::Director::instance().replaceScene(&MainScreen::createScene);
        return true;
    }
    // Nothing here clears the lock; a newly created screen starts again at 0.
    if (touchLock != 0) return true;
    for (size_t i = 0; i < packages.size(); ++i) {
        // The loop stops at the first package hit, so where two boxes overlap the lower index
        // wins.
        if (!packages[i]->getBoundingBox().containsPoint(touchPoint)) continue;
        const int kind = static_cast<int>(i) + 1;
        touchLock = 1;
        Velmora::showBannerAdsTop();
        // kReceptionDelay (0.1 s) must stay longer than kDrawDelay (0.01 s), or reception could
        // open with the previous day's charcterSelction.
        runAction(eng::Sequence::create(
            eng::DelayTime::create(kReceptionDelay), eng::CallFunc::create([] {
                eng::Director::instance().replaceScene(&ReceptionView::createScene);
            })));
        eng::Audio::instance().playEffect(kClick);
        whichlevelSelect = kind;
        // A new day: its wishes start from the first.
        poprandom = 0;
        switch (kind) {
            case 1:
                scheduleOnce(&Level_Screen::rendom_Single, kDrawDelay);
                break;
            case 2:
                scheduleOnce(&Level_Screen::rendom_Couple, kDrawDelay);
                break;
            default:
                scheduleOnce(&Level_Screen::rendom_Family, kDrawDelay);
                break;
        }
        break;
    }
    return true;
}

void Level_Screen::onTouchMoved(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}
void Level_Screen::onTouchEnded(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}

void Level_Screen::rendom_Single(float) {
    // Gives 1 to 6: a draw of 17 leaves 5 after the modulo and becomes 6.
    charcterSelction = static_cast<int>(eng::arc4random() % 6 + 1);
}
void Level_Screen::rendom_Couple(float) {
    // The lowest bit plus one gives 1 or 2: a draw of 17 has the bit set and becomes 2.
    charcterSelction = static_cast<int>((eng::arc4random() & 1) + 1);
}
void Level_Screen::rendom_Family(float) {
    // Same range as for couples, so charcterSelction alone does not tell the two apart;
    // whichlevelSelect (2 or 3) does.
    charcterSelction = static_cast<int>((eng::arc4random() & 1) + 1);
}
