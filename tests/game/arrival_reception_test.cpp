// The reception check-in: stage order, luggage, passport, key and the lock windows.
#include <algorithm>
#include <functional>
#include <set>

#include "arrival_support.h"
#include "game/services/Hand_Indication.h"

namespace arrival_test {
namespace {

using ArrivalReceptionTest = ArrivalTest;

constexpr eng::Vec2 kNowhere{700.f, 650.f};  // on screen, on no item of the desk

// An opacity of exactly 254 is what tells a piece this party brought from the rest, so a change of
// that value in the view empties every set compared here. The result is an ordered set, so tests
// compare it without regard to which draw gave which piece.
std::set<int> chosenPieces(const ReceptionView* r) {
    std::set<int> out;
    for (int k = 1; k <= 4; ++k) {
        if (r->luggagePieces[k]->getOpacity() == 254) out.insert(k);
    }
    return out;
}

TEST_F(ArrivalReceptionTest, SingleGuestGoesThroughEveryStageInOrder) {
    bareEngine();
    party(1, 1);
    // Pins the draw over 1..4 to 2, so the lone guest brings piece 2 and the presses below can
    // name it. One piece also means luggageCount starts at 5 - 1 = 4.
    pin(1, 4, 2);
    run(&ReceptionView::createScene);
    ReceptionView* r = reception();
    EXPECT_EQ(r->stage, 0);
    EXPECT_EQ(r->touchLock, 1);
    EXPECT_EQ(r->luggageCount, 4);
    EXPECT_EQ(chosenPieces(r), (std::set<int>{2}));
    EXPECT_EQ(r->luggagePieces[2]->getPosition(), (eng::Vec2{383.098541f, 507.600372f}));
    EXPECT_EQ(r->luggagePieces[1]->getPosition(), (eng::Vec2{1389.521118f, 393.600342f}));

    // Each stage is noted right after the input that should cause it, so a skipped, repeated or
    // late stage changes the list. Stage 3 is missing from the expected list because scanPassport
    // picks up and drops the passport between two notes.
    std::vector<int> stages;
    auto note = [&] { stages.push_back(r->stage); };
    seconds(3.8);
    down(at(r->luggagePieces[2]));
    frames(1);
    note();  // 1
    // The same hitBox is the drop target for the luggage, the passport and the key, and the view
    // moves it as the stages pass. Its location therefore has to be read again at each drop; a
    // value saved from an earlier stage could point to the wrong place.
    move(at(r->hitBox));
    frames(1);
    // The stage is already 2 before the finger is lifted: an item lands in the frame in which a
    // move brings it onto its target, and the release adds nothing. The same holds for stages 11
    // and 14.
    note();  // 2
    up(at(r->hitBox));
    frames(1);
    // Waits out the 2 s lock that follows the last piece; the passport cannot be taken sooner. The
    // later waits serve the same purpose, such as 0.5 s after the scanner tap and 1.6 s after the
    // passport reaches the guest.
    seconds(2.0);
    scanPassport();
    note();  // 4
    openPopup();
    note();  // 5
    tap(at(r->singleBedButton));
    note();  // 6
    seconds(3.4);
    tap(at(r->deluxeButton));
    note();  // 7
    seconds(3.4);
    signAndFinish();
    note();  // 8
    tap(at(r->scanner));
    note();  // 9
    seconds(0.5);
    down(at(r->scannerPassport));
    frames(1);
    note();  // 10
    move(at(r->hitBox));
    frames(1);
    note();  // 11
    up(at(r->hitBox));
    frames(1);
    seconds(1.6);
    tap(at(r->printerFront));
    note();  // 12
    seconds(1.5);
    down(at(r->roomKey));
    frames(1);
    note();  // 13
    move(at(r->hitBox));
    frames(1);
    note();  // 14
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // The tag of this lead is shown from the moment the scene is built, so finding it hidden here
    // proves that a later step put it away.
    EXPECT_FALSE(r->nameTags[1]->isVisible());
    EXPECT_EQ(Which_Room, 1);
    EXPECT_EQ(Which_bed, 1);

    // Nothing is taken once the key is handed over; the lift doors come exactly 4 s later.
    up(at(r->hitBox));
    seconds(1.0);
    tap(at(r->scanner));
    tap(at(r->printerFront));
    EXPECT_EQ(r->stage, 14);
    EXPECT_EQ(r->touchLock, 1);
    // Counted from the drop: 60 frames, one for each of the two taps and these 177 make 239, one
    // short of the 240 frames in 4 s. The next single frame must bring the change, which pins the
    // delay to the exact frame.
    frames(177);  // 3.983 s after the drop
    EXPECT_EQ(screen(), "ReceptionView");
    frames(1);
    EXPECT_EQ(screen(), "LiftView");
    EXPECT_EQ(changes.back(), "replace LiftView 1");
}

TEST_F(ArrivalReceptionTest, NothingIsTakenBeforeTheLeadHasArrived) {
    bareEngine();
    party(1, 3);
    pin(1, 4, 1);
    run(&ReceptionView::createScene);
    ReceptionView* r = reception();
    const eng::Vec2 piece = at(r->luggagePieces[1]);
    // Just short of the 3.8 s the lead needs to arrive. The refused tap must leave no trace: same
    // stage, same tag and no sound.
    seconds(3.75);
    tap(piece);
    EXPECT_EQ(r->stage, 0);
    EXPECT_EQ(r->luggagePieces[1]->getTag(), 0);
    EXPECT_EQ(playedCount("tapbutton.mp3"), 0);
    seconds(0.05);
    EXPECT_EQ(r->touchLock, 0);
    down(piece);
    frames(1);
    EXPECT_EQ(r->stage, 1);
    EXPECT_EQ(r->pickedPiece, 1);
    // The tag follows a piece through its life: 0 while it waits, 1 while it is held and 2 once it
    // is on the trolley. A wrong drop sets it back to 0.
    EXPECT_EQ(r->luggagePieces[1]->getTag(), 1);
    EXPECT_EQ(r->touchLock, 1);
    EXPECT_EQ(played().back(), "tapbutton.mp3");
    // The arrow marks the trolley.
    expectBobbingAt(Hand_Reception_View->Arrow2[1], at(r->hitBox));
}

TEST_F(ArrivalReceptionTest, EachPartyLoadsItsOwnLuggage) {
    struct Case {
        int kind;
        int first;   // draw over 1..4 (single and couple)
        int second;  // the couple's draw over its range
        std::set<int> pieces;
    };
    const Case cases[] = {
        {1, 3, 0, {3}},    {2, 1, 4, {1, 4}}, {2, 2, 3, {2, 3}},
        {2, 3, 2, {2, 3}}, {2, 4, 1, {1, 4}}, {3, 0, 0, {1, 2, 3, 4}},
    };
    // Indexed by the first draw minus 1, this gives the range of the second draw. No range
    // contains the first draw, so a couple cannot get the same piece twice. With a first draw of 3
    // the range is {1, 2}, and a second draw of 2 gives pieces {2, 3}.
    const std::pair<int, int> coupleRange[4] = {{2, 4}, {3, 4}, {1, 2}, {1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " first " << c.first);
        d.reset();
        // Pinned answers and recorded ranges outlive a case unless cleared. An old pin could steer
        // the next party's draw, and an old range could satisfy the search in asked below without
        // the view having asked for it.
        answers.clear();
        asked.clear();
        bareEngine();
        party(c.kind, 1);
        pin(1, 4, c.first);
        if (c.kind == 2)
            pin(coupleRange[c.first - 1].first, coupleRange[c.first - 1].second, c.second);
        run(&ReceptionView::createScene);
        // Companions need about 1 s to appear and a family's luggage is not counted before that,
        // so the checks wait a little longer. Together with the 2.7 s below this makes the 3.8 s
        // after which luggage can be taken.
        seconds(1.1);
        ReceptionView* r = reception();
        EXPECT_EQ(chosenPieces(r), c.pieces);
        if (c.kind == 2) {
            EXPECT_NE(std::find(asked.begin(), asked.end(), coupleRange[c.first - 1]), asked.end());
        }
        // The counter starts at 5 minus the number of pieces: 4 for a single guest, 3 for a couple
        // and 1 for a family. It is back at 0 once the last piece has landed.
        EXPECT_EQ(r->luggageCount, 5 - static_cast<int>(c.pieces.size()));

        // Every piece but the last sends the player back to the luggage; the last brings the
        // passport 0.5 s after it lands.
        seconds(2.7);
        int loaded = 0;
        for (int k : c.pieces) {
            drag(at(r->luggagePieces[k]), at(r->hitBox));
            ++loaded;
            EXPECT_EQ(r->luggagePieces[k]->getTag(), 2);
            EXPECT_EQ(r->loadedCount, loaded);
            seconds(0.5);
            if (loaded < static_cast<int>(c.pieces.size())) {
                EXPECT_EQ(r->stage, 0);
                EXPECT_EQ(r->touchLock, 0);
            }
        }
        // The stage stays at 2 after the last piece instead of returning to 0, and the lock is
        // still on at 0.5 s because the passport has yet to appear.
        EXPECT_EQ(r->stage, 2);
        EXPECT_EQ(r->luggageCount, 0);
        EXPECT_EQ(r->touchLock, 1);
    }
}

TEST_F(ArrivalReceptionTest, FamilyCountsItsLuggageOnlyOnceItsCompanionsAreThere) {
    bareEngine();
    party(3, 2);
    run(&ReceptionView::createScene);
    EXPECT_EQ(reception()->luggageCount, 0);
    // The two waits bracket the 1 s mark: nothing is counted at 0.98 s, and by 1.03 s the count is
    // 1, the starting value for four pieces.
    seconds(0.98);
    EXPECT_EQ(reception()->luggageCount, 0);
    seconds(0.05);
    EXPECT_EQ(reception()->luggageCount, 1);
}

TEST_F(ArrivalReceptionTest, TheNthLoadedPieceShowsInSlotNWithItsOwnPicture) {
    bareEngine();
    party(3, 1);
    run(&ReceptionView::createScene);
    ReceptionView* r = reception();
    seconds(3.8);
    // A shuffled order keeps the slot number and the piece number apart. Piece 3 goes first and
    // must appear in slot 1, piece 1 in slot 2, piece 4 in slot 3 and piece 2 in slot 4.
    const int order[4] = {3, 1, 4, 2};
    for (int n = 0; n < 4; ++n) {
        drag(at(r->luggagePieces[order[n]]), at(r->hitBox));
        eng::Sprite* slot = r->trolleySlots[n + 1];
        EXPECT_EQ(slot->getTexture()->name(),
                  "RCVL_Default_Luggage_" + std::to_string(order[n]) + "_use.png");
        // The slot gets its picture at the drop but stays hidden while the piece travels to it.
        // After 0.5 s the two swap at the same position, so the player sees one piece throughout;
        // showing the slot early would show it twice.
        EXPECT_FALSE(slot->isVisible());
        seconds(0.5);
        EXPECT_EQ(r->luggagePieces[order[n]]->getPosition(), slot->getPosition());
        EXPECT_TRUE(slot->isVisible());
        EXPECT_FALSE(r->luggagePieces[order[n]]->isVisible());
    }
}

TEST_F(ArrivalReceptionTest, TheOverlappedPieceWithTheLowestNumberIsPickedFirst) {
    bareEngine();
    party(3, 1);
    run(&ReceptionView::createScene);
    ReceptionView* r = reception();
    r->luggagePieces[3]->setPosition(at(r->luggagePieces[1]));  // piece 3 drawn on top of 1
    seconds(3.8);
    down(at(r->luggagePieces[1]));
    frames(1);
    // Drawing order does not decide the pick: piece 3 lies on top at this point, yet the lower
    // number wins.
    EXPECT_EQ(r->pickedPiece, 1);
}

// A drag released away from its target: the item goes home in 0.5 s with "return_tool.mp3", the
// stage returns to its wait, the hint shows again and the lock clears 0.5 s after the release.
TEST_F(ArrivalReceptionTest, EveryWrongDropSnapsBack) {
    struct Case {
        const char* what;
        int heldStage;
        int waitStage;
    };
    const Case cases[] = {{"luggage", 1, 0},
                          {"passport to scanner", 3, 2},
                          {"passport to guest", 10, 9},
                          {"key", 13, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.reset();
        bareEngine();
        party(1, 1);
        pin(1, 4, 4);
        run(&ReceptionView::createScene);
        ReceptionView* r = reception();
        seconds(3.8);
        eng::Sprite* item = r->luggagePieces[4];
        // The setup is cumulative: a case that starts at a later stage runs through all the blocks
        // before its own, and item ends up as whatever is dragged there. The key case, for
        // example, loads luggage, checks in, returns the passport and then prints.
        if (c.heldStage >= 3) {
            loadLuggage();
            item = r->guestPassport;
        }
        if (c.heldStage >= 10) {
            scanPassport();
            openPopup();
            chooseRoom(false, false);
            signAndFinish();
            tap(at(r->scanner));
            seconds(0.5);
            item = r->scannerPassport;
        }
        if (c.heldStage == 13) {
            down(at(r->scannerPassport));
            frames(1);
            move(at(r->hitBox));
            frames(1);
            up(at(r->hitBox));
            seconds(1.6);
            tap(at(r->printerFront));
            seconds(1.5);
            item = r->roomKey;
        }
        const eng::Vec2 home = at(item);
        const int depth = item->getLocalZOrder();
        down(home);
        frames(1);
        ASSERT_EQ(r->stage, c.heldStage);
        // At stage 10 the press lands on the passport in the scanner, but the sprite that follows
        // the finger is guestPassport. Home is still the scanner's spot, where the two swap back
        // after the return.
        eng::Sprite* carried = c.heldStage == 10 ? r->guestPassport : item;
        move(kNowhere);
        frames(1);
        EXPECT_EQ(carried->getPosition(), kNowhere);
        // Cleared just before the release, so the pick-up sound is gone and the list must hold the
        // return sound alone.
        clearRecords();
        up(kNowhere);
        frames(1);
        EXPECT_EQ(r->stage, c.waitStage);
        EXPECT_EQ(played(), std::vector<std::string>({"return_tool.mp3"}));
        EXPECT_EQ(r->touchLock, 1);
        seconds(0.5);
        EXPECT_EQ(carried->getPosition(), home);
        EXPECT_EQ(r->touchLock, 0);
        if (c.heldStage == 1) {
            EXPECT_EQ(item->getTag(), 0);
            EXPECT_EQ(item->getLocalZOrder(), depth);
        }
        if (c.heldStage == 3) {
            EXPECT_EQ(r->scanner->getTexture()->name(), "RCVL_Scanner_Close.png");
        }
        if (c.heldStage == 10) {
            // Back in the scanner, which stays open.
            EXPECT_FALSE(r->guestPassport->isVisible());
            EXPECT_TRUE(r->scannerPassport->isVisible());
            EXPECT_EQ(r->scanner->getTexture()->name(), "RCVL_Scanner_Open.png");
        }
        // The hint of the stage shows again: the hand drags from the item.
        EXPECT_NEAR(Hand_Reception_View->Hand->getPositionY(), home.y, 1.f);
        // And the item can be taken again.
        down(home);
        frames(1);
        EXPECT_EQ(r->stage, c.heldStage);
        up(home);
        frames(1);
    }
}

// The locks without a test of their own: each holds the next item through its whole window
// (counted in frames from the one that set it) and lets it be taken as soon as it has passed.
TEST_F(ArrivalReceptionTest, EachLockWindowHoldsTheNextItemUntilItHasPassed) {
    struct Case {
        const char* what;
        int kind;
        // At 60 frames a second the windows are 0.5 s, 2 s, 0.5 s and 1.6 s.
        int window;                                    // frames
        std::function<uint64_t(ReceptionView*)> lock;  // returns the frame that set the lock
        // Both lock and next are functions of the view because the table is built before any scene
        // exists, and each case creates a new view with its own sprites.
        std::function<eng::Sprite*(ReceptionView*)> next;
        int waiting, taken;  // the stage once the lock has gone, and after the take
    };
    // A drop onto the drop target; the lock starts in the frame of the move that lands it.
    auto dropOn = [this](eng::Node* item, eng::Node* target) {
        down(at(item));
        frames(1);
        move(at(target));
        frames(1);
        // Read between the move and the release, since the release takes a frame of its own and
        // would make the window look one frame shorter.
        const uint64_t landed = d.frameCount();
        up(at(target));
        frames(1);
        return landed;
    };
    const Case cases[] = {
        {"a piece that is not the last", 3, 30,
         [&](ReceptionView* r) {
             seconds(3.8);
             return dropOn(r->luggagePieces[1], r->hitBox);
         },
         [](ReceptionView* r) { return r->luggagePieces[2]; }, 0, 1},
        {"the passport after the last piece", 1, 120,
         [&](ReceptionView* r) {
             seconds(3.8);
             return dropOn(r->luggagePieces[1], r->hitBox);
         },
         [](ReceptionView* r) { return r->guestPassport; }, 2, 3},
        {"the scanner tap", 1, 30,
         [&](ReceptionView* r) {
             upToTheSignature();
             signAndFinish();
             tap(at(r->scanner));
             return d.frameCount();
         },
         [](ReceptionView* r) { return r->scannerPassport; }, 9, 10},
        {"the passport at the guest", 1, 96,
         [&](ReceptionView* r) {
             upToTheSignature();
             signAndFinish();
             tap(at(r->scanner));
             seconds(0.5);
             return dropOn(r->scannerPassport, r->hitBox);
         },
         [](ReceptionView* r) { return r->printerFront; }, 11, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.reset();
        answers.clear();
        bareEngine();
        party(c.kind, 1);
        pin(1, 4, 1);
        run(&ReceptionView::createScene);
        ReceptionView* r = reception();
        const uint64_t locked = c.lock(r);
        // Stops one frame before the window's last. After a drop with a window of 30, the release
        // has used frame 1, so 28 more run and the press below falls in frame 30. After the
        // scanner tap nothing has been used yet, so 29 run.
        frames(static_cast<int>(locked + c.window - 1 - d.frameCount()));
        const eng::Vec2 p = at(c.next(r));
        down(p, 1);  // in the window's last frame: refused, and the lock goes in that frame
        frames(1);
        EXPECT_EQ(r->stage, c.waiting);
        EXPECT_EQ(r->touchLock, 0);
        up(p, 1);
        down(p);  // the frame after
        frames(1);
        EXPECT_EQ(r->stage, c.taken);
    }
}

TEST_F(ArrivalReceptionTest, PassportFadesInAfterTheLastPieceAndIsTakenFromTwoSecondsOn) {
    bareEngine();
    party(1, 1);
    run(&ReceptionView::createScene);
    ReceptionView* r = reception();
    seconds(3.8);
    drag(at(r->luggagePieces[1]), at(r->hitBox));
    // Counting from the landing, the release takes 1 frame and this wait 88, which leaves the
    // passport one frame short of its entry at 1.5 s. With the 2 and 28 frames below, 119 have
    // passed and the tap falls in frame 120, the last one locked.
    seconds(1.47);  // 1.5 s after the landing
    EXPECT_EQ(r->guestPassport->getScale(), 0.f);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), 0);
    frames(2);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), 1);
    frames(28);
    tap(at(r->guestPassport));  // 2 s after the landing, as the lock clears
    EXPECT_EQ(r->stage, 2);
    EXPECT_EQ(r->guestPassport->getScale(), 1.f);
    EXPECT_EQ(r->guestPassport->getOpacity(), 255);
    down(at(r->guestPassport));
    frames(1);
    EXPECT_EQ(r->stage, 3);
    // Picking the passport up is what opens the scanner's lid; a wrong drop closes it again.
    EXPECT_EQ(r->scanner->getTexture()->name(), "RCVL_Scanner_Open.png");
}

TEST_F(ArrivalReceptionTest, ScannerTakesThePassportAndClosesItsLid) {
    bareEngine();
    party(1, 1);
    run(&ReceptionView::createScene);
    ReceptionView* r = reception();
    seconds(3.8);
    loadLuggage();
    // The hidden scannerPassport marks the drop spot. After 0.5 s it replaces the guest's passport
    // there, 0.3 s later the lid closes over it, and the lock goes within another 0.3 s.
    drag(at(r->guestPassport), at(r->scannerPassport));
    EXPECT_EQ(r->stage, 4);
    seconds(0.5);
    EXPECT_TRUE(r->scannerPassport->isVisible());
    EXPECT_FALSE(r->guestPassport->isVisible());
    EXPECT_EQ(r->guestPassport->getPosition(), at(r->scannerPassport));
    seconds(0.3);
    EXPECT_FALSE(r->scannerPassport->isVisible());
    EXPECT_EQ(r->scanner->getTexture()->name(), "RCVL_Scanner_Close.png");
    EXPECT_EQ(played().back(), "machine_button.mp3");
    EXPECT_EQ(r->touchLock, 1);
    seconds(0.3);
    EXPECT_EQ(r->touchLock, 0);
}

TEST_F(ArrivalReceptionTest, PrinterSlidesTheKeyOutWhileItsSoundLoops) {
    bareEngine();
    party(1, 1);
    run(&ReceptionView::createScene);
    ReceptionView* r = reception();
    seconds(3.8);
    loadLuggage();
    scanPassport();
    openPopup();
    chooseRoom(false, true);
    signAndFinish();
    returnPassport();

    tap(at(r->printerFront));
    // The id is copied because toolSoundId is shared with the pen's paint sound and names
    // whichever tool sounded last. The copy still identifies the printer's loop when its end is
    // checked.
    const unsigned printer = r->toolSoundId;
    EXPECT_EQ(eng::Audio::instance().effectFile(printer), "Printer.mp3");
    EXPECT_EQ(eng::Audio::instance().effectState(printer), eng::Audio::State::Playing);
    EXPECT_EQ(r->hitBox->getPosition(), (eng::Vec2{533.f, 414.f}));
    // The printer's front has to be drawn over the key, so that the key seems to come out from
    // behind it.
    EXPECT_GT(r->printerFront->getLocalZOrder(), r->roomKey->getLocalZOrder());
    frames(1);
    EXPECT_TRUE(r->printLabel->isVisible());
    seconds(1.47);
    EXPECT_EQ(r->touchLock, 1);
    EXPECT_TRUE(r->printLabel->isVisible());
    // Frame 90 after the tap, 1.5 s in. The label, the sound and the lock must all end in this one
    // frame, with the key at its final place.
    frames(1);
    EXPECT_FALSE(r->printLabel->isVisible());
    EXPECT_EQ(r->roomKey->getPosition(), (eng::Vec2{127.99984f, 30.000183f}));
    EXPECT_EQ(r->touchLock, 0);
    EXPECT_EQ(eng::Audio::instance().effectState(printer), eng::Audio::State::None);
}

TEST_F(ArrivalReceptionTest, TheLeadsNameTagShowsOnThePopup) {
    struct Case {
        int kind, lead, tag;
    };
    // The tag depends on the kind of party as well as the lead: lead 2 has tag 8 when alone but
    // tag 6 in a couple or family.
    const Case cases[] = {{1, 1, 1}, {1, 2, 8}, {1, 3, 4}, {1, 4, 5}, {1, 5, 6},
                          {1, 6, 7}, {2, 1, 1}, {2, 2, 6}, {3, 1, 1}, {3, 2, 6}};
    for (const Case& c : cases) {
        d.reset();
        bareEngine();
        party(c.kind, c.lead);
        run(&ReceptionView::createScene);
        ReceptionView* r = reception();
        // All eight tags are checked, so a second tag left visible fails just as a missing one
        // does. No time passes first, which means the tag must be set while the scene is built.
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(r->nameTags[k]->isVisible(), k == c.tag)
                << "kind " << c.kind << " lead " << c.lead << " tag " << k;
        }
    }
}

}  // namespace
}  // namespace arrival_test
