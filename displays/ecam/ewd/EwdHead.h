// Shared bases of the E/WD screen, its message area and its engine sections:
// the screen set-up with its clearing frame and item placement on the screen;
// for the engine sections also the N1 gauge and EGT dial records and the
// flashing "IDLE" legend's timing.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayHead.h"
#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/ewd/DisplayN1Data.h"
#include "displays/ecam/ewd/EgtDial.h"
#include "simdata/DisplayFields.h"

class EwdHead : public BaseDisplayHead {
protected:
    // Canvas and rectangle from the record; the clearing frame takes in the
    // screen's 2-pixel border.
    void SetUpScreen(const DisplayHeadInitRecord& r)
    {
        SetScreen(r.canvas, r.left, r.top, r.right, r.bottom);
        m_frame = RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
    }

    // Places an item on the record's screen; sizes and offsets in percent.
    static void Place(const DisplayHeadInitRecord& r, BaseDisplayItem& item, double width, double height, double left,
                      double top)
    {
        item.InitialiseBox(BoxOnScreen(r, width, height, left, top));
    }
};

// What the A320-family and the generic engine sections share.
class EwdEngineSection : public EwdHead {
public:
    // The IDLE legend flashes this many frame counts after it appears.
    static constexpr uint32_t kIdleFlashCounts = 600;

protected:
    // The N1 gauge's record of engine i; the gauge holds wild values to the
    // invalid form itself.
    static N1GaugeRecord MakeN1Record(const EwdOutputRecord& e, int i, bool availAllowed, bool eprEngine)
    {
        N1GaugeRecord r;
        r.n1 = e.n1[i].value;
        r.state = e.n1[i].status;
        r.command = e.thrustCommand[i].status == 0 ? e.thrustCommand[i].value : 0.0;
        r.amberLimit = e.n1Max;
        r.transient = e.n1Transient[i];
        r.avail = availAllowed ? e.engineAvail[i] : 0;
        r.eprEngine = eprEngine ? 1 : 0;
        return r;
    }
    static EgtDialRecord EgtRecord(const EwdOutputRecord& e, int i)
    {
        return EgtDialRecord{e.egtAmberLimit[i], e.egtRedLimit[i], e.egt[i].value, e.egt[i].status};
    }

    // Whether the IDLE legend shows this frame: while idle, it flashes with
    // the slow flash for kIdleFlashCounts frame counts, then stays.
    bool IdleShown(bool idle)
    {
        const uint32_t now = GetFrameCount();
        if (!idle) {
            m_idleDeadline = now + kIdleFlashCounts;
            return false;
        }
        return !(now < m_idleDeadline && GetSlowFlash());
    }

private:
    uint32_t m_idleDeadline = 0;
};
