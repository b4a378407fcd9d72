// The side's PFD and ND left as drawn when nothing they show changed: two
// sets of screens on the running trainer's block, one leaving unchanged
// screens as drawn and one drawing them at every draw, must show the same
// picture after every frame and every repaint between frames. The
// aircraft's values that jitter at rest, by less than the screens show,
// leave them as drawn as well.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "DialogFixture.h"
#include "cockpit/BaseDisplay.h"
#include "display_computers/nd/NdDataRecord.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/SimulationFields.h"
#include "trainer/DisplayManager.h"
#include "trainer/PfdScreen.h"
#include "trainer/ResourcePictures.h"

namespace {

// The side's screens set up as the trainer sets up its own, drawing into a
// picture of the main picture's size.
struct ScreenSet {
    ScreenSet(SimBlock* sim, bool skipUnchanged)
        : picture(kestro::kMainPictureWidth, kestro::kMainPictureHeight, RGB(40, 40, 40))
    {
        dc.CreatePictureDC(picture);
        canvas.SetDrawingTarget(&dc);
        manager.SetScreen(kestro::DisplayManager::PfdSide1, &pfds[0]);
        manager.SetScreen(kestro::DisplayManager::PfdSide2, &pfds[1]);
        manager.SetScreen(kestro::DisplayManager::NdSide1, &nds[0]);
        manager.SetScreen(kestro::DisplayManager::NdSide2, &nds[1]);
        manager.Prepare();
        manager.Initialise(sim, &canvas);
        manager.SelectNdPictures(136, 136);
        manager.SetNdTerrainPictures(kestro::IDB_TERRAIN_FIRST);
        manager.SetPfdTapeBitmaps(133, 134);
        manager.SetSkipUnchanged(skipUnchanged);
        this->sim = sim;
    }
    void Draw(bool frame)
    {
        if (frame)
            manager.StepFrame();
        canvas.SetDeviceContext(&dc, sim);
        manager.DrawFirstSide(&dc);
    }

    plat::Picture picture;
    CDC dc;
    BaseDisplay canvas;
    kestro::PfdScreen pfds[2];
    kestro::NdScreen nds[2];
    kestro::DisplayManager manager;
    SimBlock* sim = nullptr;
};

bool SamePixels(const plat::Picture& a, const plat::Picture& b, int* firstRow)
{
    const auto* pa = static_cast<const uint8_t*>(a.Bits());
    const auto* pb = static_cast<const uint8_t*>(b.Bits());
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(pa + y * a.Stride(), pb + y * b.Stride(), static_cast<size_t>(a.Width()) * 4) != 0) {
            *firstRow = y;
            return false;
        }
    return true;
}

class ScreenRedraw : public RunningDialogFixture {
protected:
    ScreenRedraw() : RunningDialogFixture("screenredraw", false) {}
};

// What the script writes over the records after the frame's steps, by frame.
void Script(SimBlock& sim, int frame)
{
    PfdOutputRecord& pfd = sim.Record(PfdOutputCaptain);
    NdDataRecord& nd = NdData(sim.Record(NdDataRecords[0]));
    // The clock's second and the fast flash move on at their own pace.
    sim.Set(UniversalTime, static_cast<int32_t>(36000 + frame / 12));
    sim.Set(BlinkPhase30, static_cast<uint8_t>((frame / 5) % 2));
    if (frame >= 20 && frame < 40)
        pfd.lsReminder = 1; // flashes with the fast phase
    if (frame >= 30 && frame < 36)
        pfd.overOuterMarker = 1;
    if (frame >= 45 && frame < 60)
        pfd.altitudeAlert = 1; // the outline's own flash, after frames left as drawn
    if (frame >= 62 && frame < 66)
        pfd.pitch = 0.12f; // the sphere's marks follow the last draw's horizon
    if (frame >= 70 && frame < 73)
        pfd.screensOn = 0;
    if (frame >= 77 && frame < 100) // a flight mode cell's text
        sim.Record(PfdDataRecord2).bytes[0] = static_cast<uint8_t>((frame / 3) % 2 != 0 ? 'A' : 'B');
    if (frame >= 80)
        nd.mode = kNdModeArc; // "MODE CHANGE" for some frames
    if (frame >= 110)
        nd.rangeNm = 40; // "RANGE CHANGE" for some frames
}

} // namespace

TEST_F(ScreenRedraw, LeftAsDrawnShowsWhatADrawingWould)
{
    // Ten seconds at the gate: the screens show their instruments.
    for (int step = 0; step < 600; ++step)
        dlg->DoModelStep(1.0 / 60.0);
    ScreenSet kept(sim, true);
    ScreenSet drawn(sim, false);
    int keptFrames = 0;
    for (int frame = 0; frame < 150; ++frame) {
        // Only the script's values change (the model's jitter at rest, which
        // the screens are left as drawn through, is the next test's), so the
        // screens have frames to be left as drawn.
        Script(*sim, frame);
        // Repaints between frames, before and after the frame's draw.
        const bool repaintBefore = frame % 7 == 3;
        const bool repaintAfter = frame % 5 == 1;
        for (int draw = 0; draw < 3; ++draw) {
            if ((draw == 0 && !repaintBefore) || (draw == 2 && !repaintAfter))
                continue;
            kept.Draw(draw == 1);
            drawn.Draw(draw == 1);
            if (draw == 1 && !kept.manager.WasDrawn(kestro::DisplayManager::PfdSide1))
                ++keptFrames;
            int row = -1;
            ASSERT_TRUE(SamePixels(kept.picture, drawn.picture, &row))
                << "frame " << frame << (draw == 1 ? "" : " repaint") << ", row " << row;
        }
    }
    EXPECT_GT(keptFrames, 20) << "the PFD was left as drawn on few frames: the comparison shows little";
}

// At rest at the gate the aircraft's attitude, altitudes, speeds and position
// jitter in their last digits: the screens stay as drawn through it, and
// draw again as soon as something moves by what they show.
TEST_F(ScreenRedraw, JitterAtRestLeavesTheScreensAsDrawn)
{
    // A minute at the gate: the aircraft has settled on its gear.
    for (int step = 0; step < 3600; ++step)
        dlg->DoModelStep(1.0 / 60.0);
    ScreenSet kept(sim, true);
    ScreenSet drawn(sim, false);
    kept.Draw(true);
    drawn.Draw(true);
    int pfdDraws = 0, ndDraws = 0;
    for (int frame = 0; frame < 150; ++frame) {
        dlg->DoModelStep(1.0 / 60.0);
        dlg->DoModelStep(1.0 / 60.0);
        kept.Draw(true);
        drawn.Draw(true);
        pfdDraws += kept.manager.WasDrawn(kestro::DisplayManager::PfdSide1) ? 1 : 0;
        ndDraws += kept.manager.WasDrawn(kestro::DisplayManager::NdSide1) ? 1 : 0;
    }
    // Left as drawn on most frames: drawn again only when a value has crept
    // by what the screen shows (the position and the weight's speeds do).
    EXPECT_LE(pfdDraws, 30);
    EXPECT_LE(ndDraws, 30);
    // A pitch, a heading and a position that move by what the screens show.
    PfdOutputRecord& pfd = sim->Record(PfdOutputCaptain);
    NdDataRecord& nd = NdData(sim->Record(NdDataRecords[0]));
    pfd.pitch += 0.5F;
    nd.heading += 1.0F;
    nd.latitude += 0.01;
    kept.Draw(true);
    EXPECT_TRUE(kept.manager.WasDrawn(kestro::DisplayManager::PfdSide1));
    EXPECT_TRUE(kept.manager.WasDrawn(kestro::DisplayManager::NdSide1));
    drawn.Draw(true);
    int row = -1;
    EXPECT_TRUE(SamePixels(kept.picture, drawn.picture, &row)) << "row " << row;
}

// The time-based state counts frames: repaints between frames and frames left
// as drawn neither add steps nor lose them.
TEST_F(ScreenRedraw, FlashAndChangeTitlesCountFramesNotDraws)
{
    for (int step = 0; step < 600; ++step)
        dlg->DoModelStep(1.0 / 60.0);
    for (const bool skipUnchanged : {true, false}) {
        ScreenSet set(sim, skipUnchanged);
        const CAltitudeTape& tape = set.pfds[0].Display().GetAltitudeTape();
        const CNavDisplay& nd = set.nds[0].Display();
        set.Draw(true);
        const int flash = tape.GetFlash();
        NdDataRecord& record = NdData(sim->Record(NdDataRecords[0]));
        record.mode = record.mode == kNdModeArc ? kNdModeNav : kNdModeArc;
        int titleFrames = 0;
        for (int frame = 1; frame <= 40; ++frame) {
            set.Draw(false);
            set.Draw(true);
            set.Draw(false);
            if (nd.GetModeChangeCount() > 0)
                ++titleFrames;
        }
        EXPECT_EQ(titleFrames, CNavDisplay::kModeChangeFrames - 1) << skipUnchanged;
        EXPECT_EQ(tape.GetFlash(), (flash + 40) % 17) << skipUnchanged;
    }
}
