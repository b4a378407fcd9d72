// Signal bus between equipment models, kept in the shared block.
//
// Each bus table has a status byte per line-replaceable unit (LRI) and, per
// signal, three source slots. A transmitting unit claims a slot once with
// SetSource and then writes value and status; a receiver reads every valid
// slot (mean of doubles, first valid integer or boolean). A slot is valid while
// its own status and its source unit's status are both set.
#pragma once

#include <cstdint>
#include <cstring>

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
    bool SetSignalValue(int signal, const void* value, int type, int lri, int slot)
    {
        // The units write their signals every step: a write to a slot the unit
        // sources is inline, the rest (and every error) out of line.
        if (ArincSignalSlot* s = OwnSlot(signal, value, type, lri, slot)) {
            WriteValue(*s, value, type);
            return true;
        }
        return SetSignalValueChecked(signal, value, type, lri, slot);
    }
    bool SetSignalStatus(int signal, int slot, int lri, uint8_t status)
    {
        if (m_table && OnBus(signal) && SlotInRange(slot) && m_table->slots[signal][slot].source == lri) {
            m_table->slots[signal][slot].status = status;
            return true;
        }
        return SetSignalStatusChecked(signal, slot, lri, status);
    }
    bool SetSignal(int signal, const void* value, int type, int lri, int slot, uint8_t status)
    {
        if (ArincSignalSlot* s = OwnSlot(signal, value, type, lri, slot)) {
            WriteValue(*s, value, type);
            s->status = status;
            return true;
        }
        bool valueSet = SetSignalValueChecked(signal, value, type, lri, slot);
        bool statusSet = SetSignalStatus(signal, slot, lri, status);
        return valueSet && statusSet;
    }
    // Reads the valid slots; for types 1 to 3 the result is whether any was
    // valid (also kept as LastReadValid).
    bool GetSignalValue(int signal, void* output, int type)
    {
        // Every model reads doubles from the buses many times a step: the read
        // of a carried signal is inline, the rest (and every error) out of line.
        if (type == ARINC_DOUBLE && output && m_table && OnBus(signal))
            return ReadDouble(m_table->slots[signal], output);
        return GetSignalValueChecked(signal, output, type);
    }

    uint8_t SetLriStatus(uint8_t status, int lri);
    uint8_t GetLriStatus(int lri) const;
    void SetLriSlotStatus(int slot, int lri, uint8_t status);

    bool IsSourcedByLri(int lri, int signal, int slot);
    bool IsSourcedBy(int signal, int slot, int lri);
    bool IsSignalOnThisBus(int signal);
    // The slot record when sourced by a live unit; else the object's all-zero
    // invalid slot.
    const ArincSignalSlot* GetSignalSlot(int lri, int signal, int slot)
    {
        if (!m_table || !LriInRange(lri) || !SignalInRange(signal) || !SlotInRange(slot))
            return &m_invalidSlot;
        if (m_table->lriStatus[lri] == 0)
            return &m_invalidSlot;
        const ArincSignalSlot& s = m_table->slots[signal][slot];
        if (s.source != lri)
            return &m_invalidSlot;
        return &s;
    }

    bool SetDiscrete(int signal, int position, uint8_t value, int lri, int slot);
    uint8_t GetDiscrete(int signal, int position, int lri, int slot)
    {
        // Discretes are read every step: a read of a boolean signal from the
        // unit's own slot is inline, the rest (and every error) out of line.
        if (m_table && OnBus(signal) && SlotInRange(slot) && position >= 0 && position <= 7 && m_boolean[signal]) {
            const ArincSignalSlot& s = m_table->slots[signal][slot];
            if (s.source == lri)
                return s.value[position];
        }
        return GetDiscreteChecked(signal, position, lri, slot);
    }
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
    bool SlotValid(const ArincSignalSlot& s) const
    {
        return s.status != 0 && LriInRange(s.source) && m_table->lriStatus[s.source] != 0;
    }
    bool OnBus(int signal) const { return SignalInRange(signal) && m_carried[signal]; }
    // The mean of the signal's valid slots, 0 when none is valid.
    bool ReadDouble(const ArincSignalSlot* slots, void* output)
    {
        m_lastReadValid = 1;
        double sum = 0.0;
        int count = 0;
        for (int i = 0; i < kSlots; ++i)
            if (SlotValid(slots[i])) {
                double v;
                std::memcpy(&v, slots[i].value, sizeof v);
                sum += v;
                ++count;
            }
        double result = 0.0;
        if (count > 0)
            result = sum / count;
        else
            m_lastReadValid = 0;
        std::memcpy(output, &result, sizeof result);
        return m_lastReadValid != 0;
    }
    bool GetSignalValueChecked(int signal, void* output, int type);
    // The slot a write of a value of type 1 to 3 goes to when every check
    // passes (the signal on this bus, the slot the unit's), else nullptr.
    ArincSignalSlot* OwnSlot(int signal, const void* value, int type, int lri, int slot)
    {
        if (!value || !m_table || !OnBus(signal) || !SlotInRange(slot) || type < ARINC_DOUBLE || type > ARINC_BOOL)
            return nullptr;
        ArincSignalSlot& s = m_table->slots[signal][slot];
        return s.source == lri ? &s : nullptr;
    }
    static void WriteValue(ArincSignalSlot& s, const void* value, int type)
    {
        if (type == ARINC_DOUBLE)
            std::memcpy(s.value, value, sizeof(double));
        else if (type == ARINC_INT32)
            std::memcpy(s.value, value, sizeof(int32_t));
        else
            std::memcpy(s.value, value, 1);
    }
    bool SetSignalValueChecked(int signal, const void* value, int type, int lri, int slot);
    bool SetSignalStatusChecked(int signal, int slot, int lri, uint8_t status);
    uint8_t GetDiscreteChecked(int signal, int position, int lri, int slot);
    bool CheckPosition(const char* function, int position);

    ArincSignalSlot m_invalidSlot;
    ArincBusTable* m_table;
    int32_t m_busNumber;
    const bool* m_carried = nullptr; // by signal number: the signals this bus carries
    const bool* m_boolean = nullptr; // by signal number: the signals of type ARINC_BOOL
    uint8_t m_lastReadValid;
};
