// The check-in popup: the room choices, the pen and its sound, the signature pad, delete and done.
#include <cmath>

#include "arrival_support.h"
#include "game/services/Hand_Indication.h"

namespace arrival_test {
namespace {

class ArrivalPopupTest : public ArrivalTest {
  protected:
    // A single guest at the desk with the popup open, waiting for the bed size.
    void openAtTheDesk() {
        bareEngine();
        party(1, 1);
        run(&ReceptionView::createScene);
        seconds(3.8);
        loadLuggage();
        scanPassport();
        openPopup();
        r = reception();
        ASSERT_EQ(r->stage, 5);
    }
    // The popup waiting for the signature.
    void openForSigning() {
        openAtTheDesk();
        chooseRoom(false, false);
        ASSERT_EQ(r->stage, 7);
        ASSERT_EQ(r->touchLock, 0);
    }

    // The dots drawn so far, each at its centre in the pad's own space.
    std::vector<eng::Vec2> dots() const {
        std::vector<eng::Vec2> out;
        for (const eng::RenderTexture::Stamp& s : r->signaturePad->stamps()) {
            out.push_back(s.transform.apply({s.size.width * 0.5f, s.size.height * 0.5f}));
        }
        return out;
    }
    eng::Vec2 padToScreen(eng::Vec2 p) const { return r->signaturePad->convertToWorldSpace(p); }

    ReceptionView* r = nullptr;
};

TEST_F(ArrivalPopupTest, EachRoomChoiceWritesTheRoomAndTheBed) {
    struct Case {
        bool doubleBed, vip;
        int room, bed;
    };
    const Case cases[] = {
        {false, true, 1, 3}, {true, true, 2, 4}, {false, false, 1, 1}, {true, false, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "double " << c.doubleBed << " vip " << c.vip);
        d.reset();
        Which_Room = 0;
        Which_bed = 0;
        openAtTheDesk();
        tap(at(c.doubleBed ? r->doubleBedButton : r->singleBedButton));
        EXPECT_EQ(Which_Room, c.room);
        EXPECT_EQ(Which_bed, 0);
        seconds(3.4);
        tap(at(c.vip ? r->vipButton : r->deluxeButton));
        EXPECT_EQ(Which_Room, c.room);
        EXPECT_EQ(Which_bed, c.bed);
        EXPECT_EQ(r->stage, 7);
    }
}

TEST_F(ArrivalPopupTest, TheLcdPanelOpensThePopup) {
    bareEngine();
    party(1, 1);
    run(&ReceptionView::createScene);
    seconds(3.8);
    loadLuggage();
    scanPassport();
    r = reception();
    EXPECT_EQ(r->popupLayer->getScale(), 0.f);
    tap(at(r->lcdPanel));
    EXPECT_EQ(r->stage, 5);
    EXPECT_EQ(played().back(), "pop_up_open_new 2.mp3");
    EXPECT_EQ(Hand_Reception_View->Hand->getOpacity(), 0);
    seconds(0.2);
    EXPECT_FALSE(r->lcdPanel->isVisible());
    seconds(0.3);
    EXPECT_EQ(r->popupLayer->getScale(), 1.f);
    seconds(0.47);
    tap(at(r->doubleBedButton));  // the lock holds for 1 s
    EXPECT_EQ(r->stage, 5);
    EXPECT_EQ(Which_Room, 0);
    frames(1);
    expectBobbingAt(Hand_Reception_View->Arrow2[1], r->singleBedButton->getPosition());
    expectBobbingAt(Hand_Reception_View->Arrow2[2], r->doubleBedButton->getPosition());
    tap({900.f, 700.f});  // off the buttons
    EXPECT_EQ(r->stage, 5);
    tap(at(r->doubleBedButton));
    EXPECT_EQ(r->stage, 6);
}

TEST_F(ArrivalPopupTest, AChoiceWobblesFadesAndBringsTheNextOneIn) {
    openAtTheDesk();
    clearRecords();
    tap(at(r->singleBedButton));
    EXPECT_EQ(played(), std::vector<std::string>({"tapbutton.mp3"}));
    EXPECT_EQ(r->touchLock, 1);
    seconds(0.1);
    EXPECT_FLOAT_EQ(r->singleBedButton->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(r->singleBedButton->getScaleY(), 1.f);
    seconds(0.2);
    EXPECT_EQ(playedCount("tool_complete.mp3"), 1);  // the burst at the tapped choice
    seconds(0.3);
    EXPECT_FLOAT_EQ(r->singleBedButton->getScaleX(), 1.f);
    EXPECT_EQ(r->doubleBedButton->getOpacity(), 255);
    seconds(1.3);  // 1.9 s after the tap
    EXPECT_EQ(r->singleBedButton->getOpacity(), 0);
    EXPECT_EQ(r->doubleBedButton->getOpacity(), 0);
    EXPECT_EQ(r->vipButton->getOpacity(), 0);
    seconds(1.0);
    EXPECT_EQ(r->vipButton->getOpacity(), 255);
    EXPECT_EQ(r->deluxeButton->getOpacity(), 255);
    seconds(0.47);
    tap(at(r->vipButton));  // still locked
    EXPECT_EQ(r->stage, 6);
    frames(1);
    EXPECT_EQ(r->touchLock, 0);
    expectBobbingAt(Hand_Reception_View->Arrow2[1], r->vipButton->getPosition());

    tap(at(r->deluxeButton));
    EXPECT_EQ(r->stage, 7);
    seconds(2.9);
    EXPECT_EQ(r->signBoard->getOpacity(), 255);
    EXPECT_EQ(r->touchLock, 1);
    seconds(0.5);
    EXPECT_EQ(r->touchLock, 0);
    expectBobbingAt(Hand_Reception_View->Arrow2[1], r->signBoard->getPosition());
}

TEST_F(ArrivalPopupTest, TheButtonsShowAtThePensFirstTouchOfTheBoardEvenWithoutADot) {
    openForSigning();
    const eng::Vec2 board = at(r->signBoard);
    EXPECT_FALSE(r->doneButton->isVisible());
    EXPECT_FALSE(r->deleteButton->isVisible());

    // Outside the board the pen draws nothing and leaves the buttons hidden.
    down({300.f, 650.f});
    frames(1);
    move({320.f, 650.f});
    frames(1);
    up({320.f, 650.f});
    frames(1);
    EXPECT_TRUE(dots().empty());
    EXPECT_FALSE(r->doneButton->isVisible());
    EXPECT_EQ(playedCount("paint_sound.mp3"), 0);

    down(board);
    frames(1);
    move(board);  // a move of length 0
    frames(1);
    EXPECT_TRUE(r->doneButton->isVisible());
    EXPECT_TRUE(r->deleteButton->isVisible());
    EXPECT_TRUE(dots().empty());
    EXPECT_EQ(playedCount("paint_sound.mp3"), 1);
    up(board);
    frames(1);

    // Done is taken on the empty pad.
    tap(at(r->doneButton));
    EXPECT_EQ(r->stage, 8);
}

TEST_F(ArrivalPopupTest, OneDotPerUnitOfTravel) {
    openForSigning();
    const eng::Vec2 start = at(r->signBoard) + eng::Vec2{-80.f, -30.f};
    down(start);
    frames(1);
    const eng::Vec2 end = start + eng::Vec2{60.f, 80.f};  // 100 units
    move(end);
    frames(1);
    std::vector<eng::Vec2> drawn = dots();
    ASSERT_EQ(drawn.size(), 100u);
    // From the current location back towards the previous one, a unit apart.
    EXPECT_NEAR(padToScreen(drawn.front()).x, end.x, 0.01f);
    EXPECT_NEAR(padToScreen(drawn.front()).y, end.y, 0.01f);
    for (size_t k = 1; k < drawn.size(); ++k) {
        EXPECT_NEAR(drawn[k].distance(drawn[k - 1]), 1.f, 0.001f);
    }
    EXPECT_NEAR(padToScreen(drawn.back()).distance(start), 1.f, 0.01f);
    for (const eng::RenderTexture::Stamp& s : r->signaturePad->stamps()) {
        EXPECT_EQ(s.picture, "dote_position.png");
        EXPECT_EQ(s.color, eng::Color3B::black());
        EXPECT_FLOAT_EQ(s.transform.a, 0.3f);
    }

    move(end + eng::Vec2{0.4f, 0.f});
    frames(1);
    drawn = dots();
    ASSERT_EQ(drawn.size(), 101u);
    EXPECT_NEAR(padToScreen(drawn.back()).x, end.x + 0.4f, 0.01f);
    move(end + eng::Vec2{0.4f, 0.f});
    frames(1);
    EXPECT_EQ(dots().size(), 101u);
    up(end);
    frames(1);
    EXPECT_TRUE(r->signaturePad->getChildren().empty());  // the dots are not kept in the scene
}

// The finger's locations are taken into the pad's own space, so the dots lie under
// the finger at any banner height (a fixed offset of (500, 300) would miss by a few units even
// unsqueezed and by far more once the screen is squeezed).
TEST_F(ArrivalPopupTest, EveryDotLiesUnderTheFingerAtAnyBannerHeight) {
    for (const char* banner : {"0", "96", "200"}) {
        SCOPED_TRACE(banner);
        d.reset();
        ads->setBannerAnswer(banner);
        openForSigning();
        const float squeeze = 1.f - std::stof(banner) / 768.f;
        EXPECT_FLOAT_EQ(r->getScaleY(), squeeze);

        const eng::Vec2 path[] = {
            at(r->signBoard) + eng::Vec2{-120.f, -20.f}, at(r->signBoard) + eng::Vec2{-40.f, -40.f},
            at(r->signBoard) + eng::Vec2{30.f, -10.f}, at(r->signBoard) + eng::Vec2{110.f, -50.f}};
        down(path[0]);
        frames(1);
        for (int i = 1; i < 4; ++i) {
            const size_t before = dots().size();
            move(path[i]);
            frames(1);
            const std::vector<eng::Vec2> drawn = dots();
            ASSERT_GT(drawn.size(), before);
            // Each dot of this move lies on the finger's segment, in screen coordinates.
            const eng::Vec2 a = path[i - 1], b = path[i];
            for (size_t k = before; k < drawn.size(); ++k) {
                const eng::Vec2 q = padToScreen(drawn[k]);
                const eng::Vec2 ab = b - a, aq = q - a;
                const float cross = ab.x * aq.y - ab.y * aq.x;
                EXPECT_NEAR(cross / ab.length(), 0.f, 0.05f);
                EXPECT_LE(q.distance(a) + q.distance(b), a.distance(b) + 0.05f);
            }
            EXPECT_NEAR(padToScreen(drawn[before]).distance(b), 0.f, 0.05f);
        }
        up(path[3]);
        frames(1);
    }
}

// The count comes from the travel on the screen: a squeezed pad would otherwise stamp about
// 1/squeeze as many dots for a vertical stroke (69 for 60 units under a banner of 96).
TEST_F(ArrivalPopupTest, TheDotCountFollowsTheTravelOnTheScreenUnderABanner) {
    for (const char* banner : {"0", "96"}) {
        SCOPED_TRACE(banner);
        d.reset();
        ads->setBannerAnswer(banner);
        openForSigning();
        // Whole units, so that the 60 units survive the trip through device pixels exactly.
        const eng::Vec2 board = at(r->signBoard);
        const eng::Vec2 start{std::round(board.x), std::round(board.y) - 40.f};
        down(start);
        frames(1);
        move(start + eng::Vec2{0.f, 60.f});
        frames(1);
        EXPECT_EQ(dots().size(), 60u);
        up(start);
        frames(1);
    }
}

TEST_F(ArrivalPopupTest, PaintSoundStartsAtMostEvery086sAndStopsWithTheFinger) {
    openForSigning();
    const eng::Vec2 start = at(r->signBoard) + eng::Vec2{-100.f, -30.f};
    down(start);
    frames(1);
    for (int i = 1; i <= 120; ++i) {  // a move a frame for 2 s
        move(start + eng::Vec2{static_cast<float>(i) * 1.5f, 0.f});
        frames(1);
    }
    std::vector<uint64_t> startedAt;
    for (const auto& c : eng::Audio::instance().calls()) {
        if (c.op == "play" && c.file == "paint_sound.mp3") startedAt.push_back(c.frame);
    }
    ASSERT_EQ(startedAt.size(), 3u);
    // The 0.86-s delay runs out in the 52nd frame's update; the move of the next frame plays.
    EXPECT_EQ(startedAt[1] - startedAt[0], 53u);
    EXPECT_EQ(startedAt[2] - startedAt[1], 53u);

    // Lifting the finger stops the sound at once; the next stroke starts it again at once.
    const unsigned sound = r->toolSoundId;
    const eng::Vec2 last = start + eng::Vec2{180.f, 0.f};
    up(last);
    frames(1);
    EXPECT_EQ(eng::Audio::instance().calls().back().op, "stop");
    EXPECT_EQ(eng::Audio::instance().calls().back().id, sound);
    EXPECT_EQ(eng::Audio::instance().effectState(sound), eng::Audio::State::None);
    EXPECT_EQ(r->hitBox->getNumberOfRunningActions(), 0);
    EXPECT_EQ(r->touchLock, 0);
    down(start);
    frames(1);
    move(start + eng::Vec2{5.f, 0.f});
    frames(1);
    EXPECT_EQ(playedCount("paint_sound.mp3"), 4);
}

TEST_F(ArrivalPopupTest, DeleteClearsThePadAndDoneIsStillTaken) {
    openForSigning();
    const eng::Vec2 board = at(r->signBoard);
    down(board);
    frames(1);
    move(board + eng::Vec2{50.f, 0.f});
    frames(1);
    up(board + eng::Vec2{50.f, 0.f});
    frames(1);
    ASSERT_FALSE(dots().empty());
    const uint64_t revision = r->signaturePad->revision();

    tap(at(r->deleteButton));
    EXPECT_EQ(played().back(), "xov_eraser.mp3");
    EXPECT_TRUE(dots().empty());
    EXPECT_GT(r->signaturePad->revision(), revision);
    EXPECT_TRUE(r->deleteButton->isVisible());
    EXPECT_TRUE(r->doneButton->isVisible());
    EXPECT_EQ(r->stage, 7);
    EXPECT_EQ(r->touchLock, 0);

    clearRecords();
    tap(at(r->doneButton));
    EXPECT_EQ(r->stage, 8);
    EXPECT_EQ(r->touchLock, 1);
    EXPECT_FALSE(r->doneButton->isVisible());
    EXPECT_EQ(played(), std::vector<std::string>({"right side icon click.mp3"}));
    EXPECT_EQ(r->hitBox->getPosition(), (eng::Vec2{612.957825f, 417.600342f}));
    frames(1);
    EXPECT_EQ(playedCount("tool_complete.mp3"), 1);  // the burst at the board, at once
}

TEST_F(ArrivalPopupTest, DoneClosesThePopupAndPointsAtTheScanner) {
    openForSigning();
    const eng::Vec2 board = at(r->signBoard);
    down(board);
    frames(1);
    move(board + eng::Vec2{20.f, 0.f});
    frames(1);
    up(board + eng::Vec2{20.f, 0.f});
    frames(1);
    tap(at(r->doneButton));
    seconds(0.98);
    EXPECT_EQ(r->popupLayer->getScale(), 1.f);
    EXPECT_EQ(playedCount("popup_close.mp3"), 0);
    frames(2);
    EXPECT_EQ(playedCount("popup_close.mp3"), 1);
    seconds(0.47);
    EXPECT_FALSE(r->lcdPanel->isVisible());
    tap(at(r->scanner));  // 1.5 s after done: the lock still holds
    EXPECT_EQ(r->stage, 8);
    EXPECT_EQ(r->popupLayer->getScale(), 0.f);
    EXPECT_TRUE(r->lcdPanel->isVisible());
    EXPECT_EQ(r->touchLock, 0);
    seconds(0.5);
    expectBobbingAt(Hand_Reception_View->Arrow2[1], r->scanner->getPosition());
    tap(at(r->scanner));
    EXPECT_EQ(r->stage, 9);
}

}  // namespace
}  // namespace arrival_test
