// The message line of one MCDU side: type 1 texts of the pages and the queue of advisory messages.
#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"

struct FmcSharedData;
class SimBlock;

// One message: a record of the message table, or a queue entry copied from it
// (a queue entry points back to its table record).
struct MessageRecord {
    bool Cleared;   // cleared by the pilot and of the clear-once kind: never queued again
    bool ClearOnce; // the kind
    int16_t Reload; // evaluations before a message that left the queue may come back
    int16_t Countdown;
    char Text[26];
    int32_t Colour; // 0 white, 1 amber
    int32_t Id;     // -1: an empty queue entry
    MessageRecord* Record;
};

// The message manager of one MCDU side. Two run the conditions and the queue
// in the computer's frame; every page holds one more to post type 1 texts and
// requests. The table of messages is one for the whole program, so cleared
// flags and countdowns are common to both sides.
class CMessages : public Zelk_ErrorReport {
public:
    static constexpr int kQueueSize = 5;
    static constexpr int kSpeedRequests = 5;

    CMessages();
    ~CMessages() override;
    CMessages(const CMessages&) = delete;
    CMessages& operator=(const CMessages&) = delete;

    // Binds the manager to a side (0 left, 1 right: the only sides that have
    // records; any other side is refused with a report) and a shared record.
    bool InitialiseMcduManager(SimBlock* sim, FmcSharedData* shared, int side);
    bool IsInitialised() const { return !m_notInitialised; }

    // A type 1 text; "CLR" goes to the side's message slot as it is.
    void SetMessage(const char* text);
    // A type 1 message in a colour; the four error texts become requests.
    void SetMessage(const char* text, int colour);
    // Empties the side's message slot ("@").
    void ReSetMessage();
    // The per-frame step of the side: conditions, then the queue shown.
    void DoMessages();
    // CLR pressed on this side.
    void SendClrPressedNow();
    // CLR pressed on this side's empty scratchpad. An empty scratchpad shows
    // no message: a text of a page has gone, and a queued message has been put
    // aside (replaced by such a text, or lost on its way) and goes back on the
    // line. True when one did.
    bool SendClrOnEmptyScratchpad();
    void AddMessage(MessageRecord& record);
    void RemoveMessage(MessageRecord& record);
    void RemoveOneMessage();
    // The request record of the autopilot commands; the first is MORE DRAG.
    void SetSpeedRequests(const bool requests[kSpeedRequests]);
    // The state reset of the computer's full reset: latches and counters.
    void ResetState();

    int GetQueueCount() const { return m_queueCount; }
    const MessageRecord& GetQueueEntry(int i) const { return m_queue[i < 0 ? 0 : (i >= kQueueSize ? 0 : i)]; }
    int GetLastClearedId() const { return m_lastClearedId; }

    // The table record of an id (the first one for 1015); null when none.
    static MessageRecord* FindTableRecord(int id);
    // Puts the table back as the program starts with it, for tests.
    static void ResetMessageTable();
    static bool IsType1Showing() { return s_type1Showing; }

private:
    void ShowQueue();
    void RunConditions();
    void RemoveEntry(int index);
    void WriteSlot(const char* text, int colour);
    static MessageRecord& Table(int id);

    MessageRecord m_queue[kQueueSize];
    bool m_speedRequests[kSpeedRequests];
    int m_side = 0;
    bool m_notInitialised = true;
    int m_conditionStep = 0;
    int m_queueCount = 0;
    int m_shownId = -1;
    int m_lastClearedId = -1;
    FmcSharedData* m_shared = nullptr;
    SimBlock* m_sim = nullptr;
    LogFileClass m_log;
    Zelk_Remember m_menuLatch;
    Zelk_Remember m_weightsLatch;
    Zelk_Remember m_irsLatch;
    double m_previousCruiseAltitude = 0.0;
    int m_speedLimitCounter = 0;
    int m_climbCounter = 0;
    bool m_discontinuityLatch = false;

    static bool s_type1Showing;
};
