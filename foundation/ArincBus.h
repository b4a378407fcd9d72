// Signal bus between equipment models, kept in the shared block.
//
// Each bus table has a status byte per line-replaceable unit (LRI) and, per
// signal, three source slots. A transmitting unit claims a slot once with
// SetSource and then writes value and status; a receiver reads every valid
// slot (mean of doubles, first valid integer or boolean). A slot is valid while
// its own status and its source unit's status are both set.
#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"
#include "foundation/SimFields.h"

enum ArincSignalType : int {
    ARINC_DOUBLE = 1,
    ARINC_INT32 = 2,
    ARINC_BOOL = 3,
    ARINC_NO_TYPE = 4,
};

#define MAX_BUS_SYMBOLS 127
#define MAX_LRI_ON_BUS 77

struct ArincSignalDef {
    int32_t type;
    char name[40];
};

class ZelkP0001_02_ArincBus : public Zelk_ErrorReport {
public:
    static constexpr int kMaxSignals = kArincMaxSignals;
    static constexpr int kMaxLri = kArincMaxLri;
    static constexpr int kSlots = kArincSlots;
    static constexpr int kBuses = 5;

    // Bus number clamped to 0..4; the table is the bus's table in the block.
    ZelkP0001_02_ArincBus(int busNumber, ArincBusTable* table);
    ~ZelkP0001_02_ArincBus() override;

    // The table of bus 1 to 4 in a block (nullptr for other numbers).
    static ArincBusTable* TableOf(SimBlock* block, int busNumber);

    bool SetSource(int signal, int slot, int lri);
    // Writes the value when the slot is sourced by the unit. False when the
    // signal is not on this bus, the slot belongs to another unit or the type
    // is not 1 to 3: nothing was written then.
    bool SetSignalValue(int signal, const void* value, int type, int lri, int slot);
    bool SetSignalStatus(int signal, int slot, int lri, uint8_t status);
    bool SetSignal(int signal, const void* value, int type, int lri, int slot, uint8_t status);
    // Reads the valid slots; for types 1 to 3 the result is whether any was
    // valid (also kept as LastReadValid).
    bool GetSignalValue(int signal, void* output, int type);

    uint8_t SetLriStatus(uint8_t status, int lri);
    uint8_t GetLriStatus(int lri) const;
    void SetLriSlotStatus(int slot, int lri, uint8_t status);

    bool IsSourcedByLri(int lri, int signal, int slot);
    bool IsSourcedBy(int signal, int slot, int lri);
    bool IsSignalOnThisBus(int signal);
    // The slot record when sourced by a live unit; else the object's all-zero
    // invalid slot.
    const ArincSignalSlot* GetSignalSlot(int lri, int signal, int slot);

    bool SetDiscrete(int signal, int position, uint8_t value, int lri, int slot);
    uint8_t GetDiscrete(int signal, int position, int lri, int slot);
    bool SetDescreteSignal(int signal, int position, uint8_t value, int lri, int slot);
    uint8_t GetDescreteSignal(int signal, int position, int lri, int slot);

    static int GetSignalType(int signal);
    static const char* GetSignalName(int signal);
    int GetBusNumber() const { return m_busNumber; }
    bool LastReadValid() const { return m_lastReadValid != 0; }

private:
    static bool SignalInRange(int signal) { return signal >= 0 && signal < kMaxSignals; }
    static bool SlotInRange(int slot) { return slot >= 0 && slot < kSlots; }
    static bool LriInRange(int lri) { return lri >= 0 && lri < kMaxLri; }
    bool SlotValid(const ArincSignalSlot& s) const;
    bool OnBus(int signal) const;
    bool CheckPosition(const char* function, int position);

    ArincSignalSlot m_invalidSlot;
    ArincBusTable* m_table;
    int32_t m_busNumber;
    const bool* m_carried = nullptr; // by signal number: the signals this bus carries
    uint8_t m_lastReadValid;
};
