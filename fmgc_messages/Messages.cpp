/*
 * Decides which messages each MCDU scratchpad shows. Some texts are written straight to the side's
 * message slot; the others wait in a queue, filled from a table of records, whose first entry is
 * shown. DoMessages drives this: it checks one group of flight conditions per call, handles the
 * requests left by SetMessage and then shows the head of the queue. The queue belongs to the
 * object, but the table and s_type1Showing are shared by all objects, so a countdown or a cleared
 * mark set for one side also acts on the other. InitialiseMcduManager must succeed first; until
 * then SetMessage, DoMessages and the CLR handlers do nothing.
 */
#include "fmgc_messages/Messages.h"

#include <cmath>
#include <cstring>

#include "fmgc_records/FmcSharedData.h"
#include "fmgc_records/McduPageId.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

constexpr int kTableSize = 25;

// The table as the program starts with it. There is no 1005; two records
// share 1015 and the queue tells messages apart by id only.
constexpr MessageRecord kInitialTable[kTableSize] = {
    {false, true, 10, 0, "A/C POSITION INVALID", 1, 1001, nullptr},
    {false, true, 10, 0, "ALIGN IRS", 1, 1002, nullptr},
    {false, false, 10, 0, "CABIN RATE EXCEEDED", 0, 1003, nullptr},
    {false, false, 100, 0, "CHECK GW", 1, 1004, nullptr},
    {false, false, 10, 0, "CHECK TAKEOFF DATA", 0, 1006, nullptr},
    {false, false, 10, 0, "UNKOWN PROGRAM PIN", 0, 1007, nullptr},
    {false, false, 0, 0, "SELECT DESIRED SYSTEM", 0, 1008, nullptr},
    {false, false, 0, 0, "NEW CRZ ALT\t", 0, 1009, nullptr},
    {false, false, 30, 0, "CRZ FL ABOVE MAX FL", 0, 1010, nullptr},
    {false, true, 10, 0, "ENTER DEST DATA", 1, 1011, nullptr},
    {false, false, 10, 0, "SPD LIM EXCEEDED", 1, 1012, nullptr},
    {false, false, 10, 0, "LAT DISCONT AHEAD", 1, 1013, nullptr},
    {false, false, 100, 0, "INITIALIZE WEIGHTS", 1, 1014, nullptr},
    {false, false, 100, 0, "NO INTERSECTION FOUND", 0, 1015, nullptr},
    {false, false, 100, 0, "STEP DELETED", 0, 1015, nullptr},
    {false, true, 100, 0, "RESET IRS TO NAV", 1, 1016, nullptr},
    {false, false, 0, 0, "FORMAT ERROR", 0, 1017, nullptr},
    {false, false, 0, 0, "ENTRY OUT OF RANGE", 0, 1018, nullptr},
    {false, false, 0, 0, "NOT ALLOWED", 0, 1019, nullptr},
    {false, false, 0, 0, "XXX XXX XXX", 0, 1020, nullptr},
    {false, false, 0, 0, "MORE DRAG", 0, 1021, nullptr},
    {false, false, 0, 0, "SET HOLD SPD", 0, 1022, nullptr},
    {false, false, 0, 0, "SET MNGD SPD", 0, 1023, nullptr},
    {false, false, 0, 0, "SET GREEEN DOT SPD", 0, 1024, nullptr},
    {false, false, 0, 1, "TIME TO EXIT", 1, 1025, nullptr},
};

// The working copy. Countdowns, cleared marks and the texts of 1009 and 1020 change in it, while
// kInitialTable stays as the source for a reset.
MessageRecord s_table[kTableSize];
bool s_tableReady = false;

// A lookup by id stops at the first 1015, so this record can be reached only by its index.
constexpr int kStepDeletedIndex = 14; // the second record with id 1015

// Fills the table on first use, so no caller depends on an earlier reset. The index is not checked
// and must lie within 0 to 24.
MessageRecord& TableAt(int index)
{
    if (!s_tableReady)
        CMessages::ResetMessageTable();
    return s_table[index];
}

constexpr double kDestDataMinDistance = 1000.0;         // m
constexpr double kDestDataMaxDistance = 333288.744309;  // m (180 NM)
constexpr double kCheckGwDifference = 7000.0;           // kg
constexpr double kSpeedLimitMargin = 5.144456333854638; // m/s (10 kt)
constexpr double kSpeedLimitAltitudeMargin = 45.72;     // m (150 ft)

} // namespace

bool CMessages::s_type1Showing = false;

void CMessages::ResetMessageTable()
{
    for (int i = 0; i < kTableSize; ++i) {
        s_table[i] = kInitialTable[i];
        // Each record points to itself, so that a queued copy can still find its table record when
        // CLR is pressed.
        s_table[i].Record = &s_table[i];
    }
    s_tableReady = true;
    s_type1Showing = false;
}

MessageRecord* CMessages::FindTableRecord(int id)
{
    for (int i = 0; i < kTableSize; ++i)
        if (TableAt(i).Id == id)
            return &s_table[i];
    return nullptr;
}

// An unknown id yields the first record, so the caller always gets a valid reference; a mistyped
// id would act on message 1001.
MessageRecord& CMessages::Table(int id)
{
    MessageRecord* record = FindTableRecord(id);
    return record ? *record : TableAt(0);
}

CMessages::CMessages()
{
    // An id of -1 marks an empty place, and ShowQueue relies on it.
    for (MessageRecord& entry : m_queue)
        entry = MessageRecord{false, false, 0, 0, "", 0, -1, nullptr};
    for (bool& request : m_speedRequests)
        request = false;
}

CMessages::~CMessages() = default;

// Checks every argument before storing anything, so a failed call leaves the object as it was. A
// repeated call starts over with an empty queue but leaves the shared table alone.
bool CMessages::InitialiseMcduManager(SimBlock* sim, FmcSharedData* shared, int side)
{
    constexpr const char* kPlace = "CMessages::InitialiseMcduManager";
    if (side < 0) {
        ReportError(kPlace, "Side Less than zero", side);
        return false;
    }
    // Records exist for the left and the right side only.
    if (side > 1) {
        ReportError(kPlace, "Side > RIGHT", side);
        return false;
    }
    if (!sim) {
        ReportError(kPlace, "Shared Memory pointer is NULL");
        return false;
    }
    if (!shared) {
        ReportError(kPlace, "Route Page data pointer is NULL");
        return false;
    }
    m_side = side;
    m_sim = sim;
    m_shared = shared;
    m_conditionStep = 0;
    m_queueCount = 0;
    m_shownId = -1;
    m_lastClearedId = -1;
    ResetState();
    for (MessageRecord& entry : m_queue)
        entry = MessageRecord{false, false, 0, 0, "", 0, -1, nullptr};
    for (bool& request : m_speedRequests)
        request = false;
    // Cleared last, once the pointers the other methods use without checking are in place.
    m_notInitialised = false;
    return true;
}

void CMessages::ResetState()
{
    m_menuLatch = Zelk_Remember();
    m_weightsLatch = Zelk_Remember();
    m_irsLatch = Zelk_Remember();
    m_previousCruiseAltitude = 0.0;
    m_speedLimitCounter = 0;
    m_discontinuityLatch = false;
    m_climbCounter = 0;
}

void CMessages::SetSpeedRequests(const bool requests[kSpeedRequests])
{
    for (int i = 0; i < kSpeedRequests; ++i)
        m_speedRequests[i] = requests[i];
}

void CMessages::WriteSlot(const char* text, int colour)
{
    FmcMessageSlot& slot = m_shared->MessageSlot[m_side];
    CopyText(slot.Text, text, 25); // 24 characters at most
    slot.New = true;
    slot.Colour = colour;
}

// CLR goes straight to the slot. Other text is left as a request for the next RunConditions, which
// queues it as message 1020. There is room for one request per side, so a second text before that
// replaces the first.
void CMessages::SetMessage(const char* text)
{
    if (m_notInitialised || !text)
        return;
    if (CompareIgnoringSpaces(text, "CLR")) {
        WriteSlot(text, 0);
        return;
    }
    FmcType1Request& request = m_shared->Type1Requests[m_side];
    CopyText(request.Text, text, 25);
    request.TextMessage = true;
    m_log.LogPrintf("CMessages::SetMessage-->Set Type1 message %s", text);
}

// Texts with a table record of their own are turned into requests and later shown in the table's
// colour, not in the one given here. Just the remaining texts are written at once with the given
// colour.
void CMessages::SetMessage(const char* text, int colour)
{
    if (m_notInitialised || !text)
        return;
    m_log.LogPrintf("CMessages::SetMessage(Color)-->Set Type1 message %s", text);
    FmcType1Request& request = m_shared->Type1Requests[m_side];
    if (CompareIgnoringSpaces(text, "FORMAT ERROR")) {
        request.FormatError = true;
    } else if (CompareIgnoringSpaces(text, "OUT OF RANGE") || CompareIgnoringSpaces(text, "ENTRY OUT OF RANGE")) {
        request.EntryOutOfRange = true;
    } else if (CompareIgnoringSpaces(text, "NOT ALLOWED")) {
        request.NotAllowed = true;
    } else if (CompareIgnoringSpaces(text, "TIME TO EXIT")) {
        request.TimeToExit = true;
        // Queued at once, without waiting for RunConditions; the flag is then dropped so that the
        // message isn't added twice.
        AddMessage(Table(1025));
        request.TimeToExit = false;
    } else {
        WriteSlot(text, colour);
        s_type1Showing = true;
    }
}

// Writes "@", which the removal methods use to clear the scratchpad once the queue is empty.
void CMessages::ReSetMessage()
{
    if (m_notInitialised)
        return;
    WriteSlot("@", 0);
    s_type1Showing = false;
    m_log.LogPrintf("CMessages::ReSetMessage-->Set Type1/2 message");
}

void CMessages::DoMessages()
{
    if (m_notInitialised)
        return;
    // Once the scratchpad is empty the direct message is gone. Without this reset
    // SendClrPressedNow would go on ignoring the key and the queue could not be cleared.
    if (s_type1Showing && m_shared->Scratchpad[0] == '\0') {
        m_log.LogPrintf("CMessages::DoMessages-->Clearing Type1Showing as the scratchpad is now empty");
        s_type1Showing = false;
    }
    RunConditions();
    ShowQueue();
}

// Writes the head of the queue to the slot once. m_shownId remembers it, so the slot isn't
// rewritten on every call and a new head is noticed by its different id.
void CMessages::ShowQueue()
{
    bool empty = true;
    for (const MessageRecord& entry : m_queue)
        empty = empty && entry.Id == -1;
    if (empty) {
        m_shownId = -1;
        return;
    }
    const MessageRecord& first = m_queue[0];
    if (first.Id == m_shownId)
        return;
    // One character outside 32 to 123, such as a tab, keeps the text off the display. Messages
    // behind it wait until it leaves, as only the head is looked at.
    for (const char* c = first.Text; *c; ++c)
        if (static_cast<unsigned char>(*c) < 32 || static_cast<unsigned char>(*c) > 123)
            return; // kept in the queue, never shown
    WriteSlot(first.Text, first.Colour);
    m_shownId = first.Id;
}

// Queues a record once its countdown has run out. With Reload 10, a message that was just removed
// is refused nine times and accepted at the tenth call. A condition checked once every nine
// DoMessages calls therefore has to be found true in ten checks, about 90 calls, before the
// message returns.
void CMessages::AddMessage(MessageRecord& record)
{
    // A full queue leaves the countdown alone, so a condition that persists can try again later. A
    // cleared record stays out until the table is reset.
    if (m_queueCount >= kQueueSize || record.Cleared)
        return;
    --record.Countdown;
    if (record.Countdown >= 1)
        return;
    // An id already waiting isn't added again, and its queued text is a copy that keeps the older
    // wording.
    for (int i = 0; i < m_queueCount; ++i)
        if (m_queue[i].Id == record.Id)
            return;
    MessageRecord& entry = m_queue[m_queueCount];
    entry.Colour = record.Colour;
    entry.Id = record.Id;
    entry.Record = record.Record ? record.Record : &record;
    CopyText(entry.Text, record.Text, sizeof entry.Text);
    m_log.LogPrintf("CMessages::AddMessage-->TypeII message Added to Q %d %s", m_queueCount, record.Text);
    ++m_queueCount;
    record.Countdown = record.Reload;
}

// Closes the gap and keeps the order: removing place 1 of three moves place 2 down and blanks the
// last. The index must lie within the queue, because the count is lowered without a check.
void CMessages::RemoveEntry(int index)
{
    for (int i = index; i < m_queueCount - 1; ++i)
        m_queue[i] = m_queue[i + 1];
    m_queue[m_queueCount - 1] = MessageRecord{false, false, 0, 0, "", 0, -1, nullptr};
    --m_queueCount;
}

// Matches by id. The countdown restarts only if the message was really queued, so counts from a
// condition that came and went before that remain.
void CMessages::RemoveMessage(MessageRecord& record)
{
    for (int i = 0; i < m_queueCount; ++i) {
        if (m_queue[i].Id != record.Id)
            continue;
        RemoveEntry(i);
        record.Countdown = record.Reload;
        // With other messages left no clearing is needed, since ShowQueue writes the new head over
        // the old text.
        if (m_queueCount == 0) {
            m_log.LogPrintf("CMessages::RemoveMessage-->TypeII message Q is now empty, clearing scratchpad");
            ReSetMessage();
        }
        return;
    }
}

void CMessages::RemoveOneMessage()
{
    if (m_queueCount <= 0)
        return;
    RemoveEntry(0);
    if (m_queueCount == 0) {
        m_log.LogPrintf("CMessages::RemoveOneMessage-->Last TypeII message removed, clearing scratchpad");
        ReSetMessage();
        m_queueCount = 0;
    }
}

// CLR takes the head off the queue and shows the next one at once. While a direct message is
// showing, the key concerns that message and the queue stays as it is.
void CMessages::SendClrPressedNow()
{
    if (m_notInitialised || m_queueCount == 0 || s_type1Showing)
        return;
    m_log.LogPrintf("CMessages::SendClrPressedNow--> Clr pressed for a Non Type 1 message");
    // Copied first, because the removal overwrites the head with the entry behind it.
    MessageRecord removed = m_queue[0];
    RemoveOneMessage();
    ShowQueue();
    m_lastClearedId = removed.Id;
    if (removed.Record)
        removed.Record->Cleared = removed.Record->ClearOnce;
}

// Brings the waiting message back after the scratchpad was emptied. The return value is false with
// nothing queued or when the head cannot be displayed.
bool CMessages::SendClrOnEmptyScratchpad()
{
    if (m_notInitialised)
        return false;
    s_type1Showing = false;
    if (m_queueCount == 0)
        return false;
    m_log.LogPrintf("CMessages::SendClrOnEmptyScratchpad--> Clr pressed on an empty scratchpad, showing %s",
                    m_queue[0].Text);
    // Forgetting the shown id makes ShowQueue write the same head again.
    m_shownId = -1;
    ShowQueue();
    return m_shownId != -1;
}

// Checks one group of conditions per call, so each group comes round every nine calls; steps 2, 4
// and 8 have nothing to check. The requests at the end are handled on every call.
void CMessages::RunConditions()
{
    FmcSharedData& data = *m_shared;
    const FmsInputBlock& in = data.FmsInputs;
    const int step = m_conditionStep;
    m_conditionStep = m_conditionStep >= 8 ? 0 : m_conditionStep + 1;
    const FmgsPof phase = FromUnderlying<FmgsPof>(data.FmsInputs.PhaseOfFlight);
    if (phase == FmgsPof::Climb)
        ++m_climbCounter;
    const bool cruise = phase == FmgsPof::Cruise;
    const bool descent = phase >= FmgsPof::Descent && phase <= FmgsPof::GoAround;
    const bool inAir = phase == FmgsPof::Climb || cruise || descent;
    const auto page = FromUnderlying<McduPageId>(data.CurrentPage[m_side]);

    switch (step) {
    case 0: {
        if (cruise) {
            bool add = data.DistanceToDestination >= kDestDataMinDistance &&
                       data.DistanceToDestination <= kDestDataMaxDistance && !data.QnhEntered;
            add ? AddMessage(Table(1011)) : RemoveMessage(Table(1011));
        } else if (data.QnhEntered) {
            // Raised in the cruise, it stays while the data is missing and
            // goes once the pilot enters it on PERF APPR in the descent.
            RemoveMessage(Table(1011));
        }
        // One IRS in navigation is enough to withdraw the message.
        bool navigating = in.Irs[0].InNavigation || in.Irs[1].InNavigation || in.Irs[2].InNavigation;
        (in.GroundSpeed > 2.0f && !navigating) ? AddMessage(Table(1001)) : RemoveMessage(Table(1001));
        break;
    }
    case 1: {
        if (inAir) {
            if (data.LateralDiscontinuityAhead) {
                // The latch limits this to one attempt per discontinuity, so the message isn't
                // raised again after CLR until the discontinuity has gone and another one appears.
                if (!m_discontinuityLatch && data.TimeToTo < 30.0) {
                    AddMessage(Table(1013));
                    m_discontinuityLatch = true;
                }
            } else {
                RemoveMessage(Table(1013));
                m_discontinuityLatch = false;
            }
        }
        bool aligning = in.Irs[0].Aligning || in.Irs[1].Aligning || in.Irs[2].Aligning;
        (aligning && page != McduPageId::kInitA && page != McduPageId::kRouteSelection) ? AddMessage(Table(1002))
                                                                                        : RemoveMessage(Table(1002));
        break;
    }
    case 3: {
        // In flight only: before the phase is known (the first steps after a
        // start) the weights are not yet the pilot's either.
        if (phase > FmgsPof::Preflight && phase < FmgsPof::Done && !data.SuppressCheckGw) {
            (std::fabs(data.GrossWeight - in.Weight) > kCheckGwDifference) ? AddMessage(Table(1004))
                                                                           : RemoveMessage(Table(1004));
        }
        const bool fuelUsed = in.FuelFlow > 1.0f;
        // One value below 100 is enough: a zero fuel weight of 60,000 with no block fuel still
        // counts as missing.
        const bool missing =
            phase >= FmgsPof::TakeOff && phase <= FmgsPof::GoAround && !(data.Zfw >= 100.0 && data.BlockFuel >= 100.0);
        // Set runs on each pass, with or without weights entered, so the latch follows the fuel
        // flow and the edge marks only its rise above 1.0.
        const bool edge = m_weightsLatch.Set(fuelUsed).BecameSet();
        if (edge && missing)
            AddMessage(Table(1014));
        else if (!missing)
            RemoveMessage(Table(1014));
        break;
    }
    case 5: {
        if (data.CruiseAltitude != m_previousCruiseAltitude) {
            MessageRecord& newCruise = Table(1009);
            char level[26];
            CopyText(level, data.CruiseLevelText.Text, sizeof level);
            // The level has to be in the record before AddMessage, which copies the text.
            FormatText(newCruise.Text, sizeof newCruise.Text, "NEW CRZ ALT %s", level);
            if (phase != FmgsPof::Undetermined && phase != FmgsPof::Done) {
                AddMessage(newCruise);
                // The 10 ft allowance keeps rounding from raising the message at the limit itself:
                // for a maximum of 390 it starts above 39,010 ft, about 11,890 m. A maximum of 0
                // skips the check.
                if (data.MaxFlightLevel > 0 &&
                    data.CruiseAltitude > (data.MaxFlightLevel * 100.0 + 10.0) * kMetresPerFoot)
                    AddMessage(Table(1010));
            }
            // Stored even when the phase forbids the message, so a change made then is not
            // announced later.
            m_previousCruiseAltitude = data.CruiseAltitude;
        }
        if (data.StepDeleted) {
            AddMessage(TableAt(kStepDeletedIndex));
            data.StepDeleted = false;
        }
        break;
    }
    case 6: {
        const bool irsEdge = m_irsLatch.Set(data.FromTo.Entered).BecameSet();
        // The first route entry before a flight raises nothing, as no climb has been counted yet.
        if (irsEdge && m_climbCounter > 0 && in.Irs[0].InNavigation && in.Irs[1].InNavigation)
            AddMessage(Table(1016));
        const bool onMenu = page == McduPageId::kMcduMenu;
        if (m_menuLatch.Set(onMenu).BecameSet()) {
            // A negative countdown passes AddMessage at once, so the prompt appears on reaching
            // the menu without a delay.
            Table(1008).Countdown = -1;
            AddMessage(Table(1008));
        }
        if (!onMenu)
            RemoveMessage(Table(1008));
        // MORE DRAG tells the pilot what to do now: it goes once the aircraft is back near its path.
        m_speedRequests[0] ? AddMessage(Table(1021)) : RemoveMessage(Table(1021));
        break;
    }
    case 7: {
        const bool climb = phase == FmgsPof::Climb;
        const double limitSpeed = climb ? data.ClimbSpeedLimitSpeed : data.DescentSpeedLimitSpeed;
        const double limitAltitude = climb ? data.ClimbSpeedLimitAltitude : data.DescentSpeedLimitAltitude;
        // A limit of 250 kt at 10,000 ft is checked up to 9,850 ft and exceeded above 260 kt.
        // Higher up, the message and the counter are left as they are.
        if (in.StandardAltitude <= limitAltitude - kSpeedLimitAltitudeMargin) {
            if (in.CalibratedAirspeed > limitSpeed + kSpeedLimitMargin) {
                // Offered on the first pass over the limit and once more 100 passes later, so a
                // message removed with CLR isn't raised again at every check.
                if (m_speedLimitCounter == 0 || m_speedLimitCounter == 100)
                    AddMessage(Table(1012));
                ++m_speedLimitCounter;
            } else {
                RemoveMessage(Table(1012));
                m_speedLimitCounter = 0;
            }
        }
        break;
    }
    default: break;
    }

    // Each request is dropped after a single AddMessage call, even if the queue was full or the
    // countdown had not run out.
    FmcType1Request& request = data.Type1Requests[m_side];
    if (request.FormatError) {
        AddMessage(Table(1017));
        request.FormatError = false;
    }
    if (request.EntryOutOfRange) {
        AddMessage(Table(1018));
        request.EntryOutOfRange = false;
    }
    if (request.NotAllowed) {
        AddMessage(Table(1019));
        request.NotAllowed = false;
    }
    if (request.TimeToExit) {
        AddMessage(Table(1025));
        request.TimeToExit = false;
    }
    if (request.TextMessage) {
        // Free texts share record 1020, so while one is queued another is not added.
        MessageRecord& text = Table(1020);
        CopyText(text.Text, request.Text, sizeof text.Text);
        AddMessage(text);
        request.TextMessage = false;
    }
}
