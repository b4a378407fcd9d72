/*
 * Moves signal values, discretes and status bytes between units and the slots of one bus's table.
 * Static tables, shared by all bus objects, say which signals a bus carries and how each signal is
 * defined; the values themselves live in the table given to the constructor. A unit first claims a
 * slot with SetSource, and later writes must name the same unit, or lri, to be accepted. Numeric
 * reads need no unit and look for a valid slot, while discrete reads must name both slot and
 * source.
 */
#include "foundation/ArincBus.h"

#include <cstring>

#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

namespace {

bool g_registered = false;

struct BusTables {
    // The lists as filled in, by place on the bus; onBus is derived from it and indexed by signal
    // number instead.
    int32_t map[ZelkP0001_02_ArincBus::kBuses][ZelkP0001_02_ArincBus::kMaxSignals];
    // The map by signal: every read and write asks whether its bus carries it.
    bool onBus[ZelkP0001_02_ArincBus::kBuses][ZelkP0001_02_ArincBus::kMaxSignals];
    // One definition per signal number, whichever bus carries it.
    ArincSignalDef defs[ZelkP0001_02_ArincBus::kMaxSignals];
    // Whether a signal is of type ARINC_BOOL, asked by every discrete read.
    bool boolean[ZelkP0001_02_ArincBus::kMaxSignals];
};

// Which signals each bus carries. Places not filled hold 0, so signal 0 is on
// every bus.
const int kBus1[] = {21, 22, 20, 24, 25,  26, 27, 28, 30, 40, 41, 42, 43, 44, 45,
                     46, 43, 50, 47, 116, 23, 48, 17, 18, 19, 29, 16, 15, 14, 13};
const int kBus2[] = {80, 81, 76, 78, 79, 87};
const int kBus3[] = {91, 101, 60, 61, 63, 62, 51, 52, 53, 54,  118, 55,  56,  64,  65, 66, 67, 68, 69,
                     92, 93,  92, 92, 94, 95, 97, 98, 99, 100, 102, 103, 119, 120, 70, 71, 72, 73, 74};
// Signals 51 and 52 also stand in kBus3. They share one definition, but each bus has its own
// table, so a value written on one bus does not appear on the other.
const int kBus4[] = {31, 32, 33, 34, 51, 52, 38, 35, 36};

struct DefEntry {
    int signal;
    int type;
    const char* name;
};

// Signal definitions in the order the unit fillers apply them: inertial
// reference, flight controls, air data, fuel management, radio altimeter,
// engines, flaps and slats, landing gear and fuel quantities, flight
// management. A later name for the same signal replaces the earlier.
const DefEntry kDefs[] = {
    {16, 1, "VERT_ACCEL_SIGNAL"},
    {17, 1, "Latitude"},
    {18, 1, "Longitude"},
    {20, 1, "YAW_SIGNAL"},
    {21, 1, "PITCH_SIGNAL"},
    {22, 1, "ROLL_SIGNAL"},
    {23, 1, "Ground Speed"},
    {24, 1, "PITCH_RATE_SIGNAL"},
    {25, 1, "ROLL_RATE_SIGNAL"},
    {26, 1, "YAW_RATE_SIGNAL"},
    {27, 1, "LONG_ACCEL_SIGNAL"},
    {28, 1, "LAT_ACCEL_SIGNAL"},
    {29, 1, "TRACK_SIGNAL"},
    {30, 3, "IRU_DESCRETE_271"},
    {31, 1, "ELEVATOR_SURFACE_SIGNAL"},
    {32, 1, "AILERON_SURFACE_SIGNAL"},
    {33, 1, "RUDDER_SURFACE_SIGNAL"},
    {34, 1, "STAB_POSITION_SIGNAL"},
    {35, 1, "AP Pitch Sync"},
    {36, 1, "AP Roll Sync"},
    {38, 3, "FCC_DESCRETE_270"},
    {51, 1, "FLAP_LEFT_POSITION_SIGNAL"},
    {52, 1, "FLAP_RIGHT_POSITION_SIGNAL"},
    {0, 3, "ADC_270_VALID"},
    {40, 1, "ALTITUDE_SIGNAL"},
    {41, 1, "ALTITUDE_STD_SIGNAL"},
    {42, 1, "BARO_SET_SIGNAL"},
    {43, 1, "MACH_SIGNAL"},
    {44, 1, "VCAS_SIGNAL"},
    {45, 1, "TAT_SIGNAL"},
    {46, 1, "OAT_SIGNAL"},
    {47, 1, "ALT_RATE_SIGNAL"},
    {48, 1, "VTAS_SIGNAL"},
    {101, 3, "FMU_270_DISCRETE"},
    {116, 1, "Radio Altitude"},
    {60, 1, "N1 %"},
    {61, 1, "N2 %"},
    {62, 1, "EGT"},
    {63, 1, "Fuel Flow"},
    {64, 1, "Fuel Used kg"},
    {65, 1, "Vib N1"},
    {66, 1, "Vib N2"},
    {67, 1, "Oil Temperature C"},
    {68, 1, "Oil Pressure Pa"},
    {69, 1, "Oil Qty Ltrs"},
    {70, 1, "N1 Predict"},
    {51, 1, "Flap L"},
    {52, 1, "Flap R"},
    {53, 1, "Slat L"},
    {54, 1, "Slat R"},
    {55, 2, "FLAP_SETTING_SIGNAL"},
    {56, 3, "LG_DESCRETE_272"},
    {91, 1, "TOTAL_FUEL_QUANTITY"},
    {92, 1, "Qty Out L"},
    {93, 1, "Qty Mid L"},
    {94, 1, "Qty Inner L"},
    {95, 1, "Qty center"},
    {97, 1, "Qty Tail"},
    {98, 1, "Qty Out R"},
    {99, 1, "Qty Mid R"},
    {100, 1, "Qty Inner R"},
    {101, 3, "FMU 270"},
    {102, 3, "FMU 271"},
    {103, 3, "FMU 272"},
    {119, 1, "Wieght"},
    {120, 1, "Cg"},
    {76, 1, "FMS_TGT_ALT"},
    {77, 1, "FMS_TGT_SPD"},
    {78, 1, "FMS_TGT_HDG"},
    {79, 1, "FMS_TGT_VS"},
    {80, 1, "FMS::CRS"},
    {81, 1, "FMS::DEV"},
    {87, 3, "FMC_270_DISCRETE"},
};

// Built once, at the first use.
const BusTables& Tables()
{
    // A function-local static is initialised once, even with several threads calling. The steps
    // inside depend on their order: onBus is read from the filled map, and boolean from the
    // finished definitions.
    static const BusTables tables = [] {
        BusTables t;
        std::memset(&t, 0, sizeof t);
        auto fill = [&](int bus, const int* list, size_t n) {
            for (size_t i = 0; i < n; ++i)
                t.map[bus][i] = list[i];
        };
        fill(1, kBus1, std::size(kBus1));
        fill(2, kBus2, std::size(kBus2));
        fill(3, kBus3, std::size(kBus3));
        fill(4, kBus4, std::size(kBus4));
        // The loop also visits the places left at 0. Bus 0 has no list, so it carries signal 0
        // alone. Repeated entries, such as 43 in kBus1, just set the same flag again.
        for (int bus = 0; bus < ZelkP0001_02_ArincBus::kBuses; ++bus)
            for (int32_t signal : t.map[bus])
                if (signal >= 0 && signal < ZelkP0001_02_ArincBus::kMaxSignals)
                    t.onBus[bus][signal] = true;
        // Signals that kDefs does not name, such as 13 on bus 1, keep this type and an empty name.
        for (ArincSignalDef& d : t.defs)
            d.type = ARINC_NO_TYPE;
        for (const DefEntry& e : kDefs) {
            t.defs[e.signal].type = e.type;
            CopyText(t.defs[e.signal].name, e.name, sizeof t.defs[e.signal].name);
        }
        for (int signal = 0; signal < ZelkP0001_02_ArincBus::kMaxSignals; ++signal)
            t.boolean[signal] = t.defs[signal].type == ARINC_BOOL;
        return t;
    }();
    return tables;
}

} // namespace

ZelkP0001_02_ArincBus::ZelkP0001_02_ArincBus(int busNumber, ArincBusTable* table) : m_table(table), m_lastReadValid(0)
{
    RegisterVersionIdents(g_registered, "Arinc Bus Class ",
                          {"%Z% ZelkP0001_02_ArincBus Zelk1010:04 ArincBus.cpp $Revision: 1.6 $",
                           "%Z% ZelkP0001_02_ArincBus Zelk1010:04 ArincBus.h $Revision: 1.6 $"});
    Tables();
    // A number outside the range is moved to the nearest bus, -1 to 0 for example, so the row
    // lookup below stays within the tables.
    if (busNumber < 0)
        busNumber = 0;
    if (busNumber > kBuses - 1)
        busNumber = kBuses - 1;
    m_busNumber = busNumber;
    // Both members point into the static tables rather than holding copies, so the lookups cost no
    // memory per bus object.
    m_carried = Tables().onBus[busNumber];
    m_boolean = Tables().boolean;
    std::memset(&m_invalidSlot, 0, sizeof m_invalidSlot);
}

ZelkP0001_02_ArincBus::~ZelkP0001_02_ArincBus() = default;

// Buses 1 to 4 use entries 0 to 3 of ArincBusTables, so bus 3 takes entry 2. Other numbers, bus 0
// included, and a null block give a null table, with which the methods refuse their work.
ArincBusTable* ZelkP0001_02_ArincBus::TableOf(SimBlock* block, int busNumber)
{
    if (!block || busNumber < 1 || busNumber > 4)
        return nullptr;
    return &block->Record(ArincBusTables[static_cast<uint32_t>(busNumber - 1)]);
}

// Claims a slot of a signal for a unit. Only the source field changes: value and status stay as
// they were, and a later claim replaces an earlier one. Whether the bus carries the signal is not
// asked here but when the value is written.
bool ZelkP0001_02_ArincBus::SetSource(int signal, int slot, int lri)
{
    static const char fn[] = "ZelkP0001_02_ArincBus::SetSource";
    if (signal > kMaxSignals - 1) {
        ReportError(fn, "Signal > MAX_BUS_SYMBOLS", signal);
        return false;
    }
    if (signal < 0) {
        ReportError(fn, "Signal < 0", signal);
        return false;
    }
    if (lri < 0) {
        ReportError(fn, "Lri < 0", lri);
        return false;
    }
    if (lri > kMaxLri - 1) {
        ReportError(fn, "Lri > MAX_LRI_ON_BUS", lri);
        return false;
    }
    if (!SlotInRange(slot) || !m_table)
        return false;
    m_table->slots[signal][slot].source = lri;
    return true;
}

// Stores the value only; the slot's status is set separately, by SetSignalStatusChecked or
// SetLriSlotStatus.
bool ZelkP0001_02_ArincBus::SetSignalValueChecked(int signal, const void* value, int type, int lri, int slot)
{
    if (!IsSignalOnThisBus(signal))
        return false;
    if (!value || !m_table || !SignalInRange(signal) || !SlotInRange(slot))
        return false;
    // A slot claimed by another unit is not written, and the caller learns it.
    if (!IsSourcedBy(signal, slot, lri))
        return false;
    ArincSignalSlot& s = m_table->slots[signal][slot];
    // The caller's type, not the signal's definition, decides how many bytes are copied.
    // ARINC_BOOL writes the first byte alone, which is discrete position 0, and leaves positions 1
    // to 7 untouched.
    switch (type) {
    case ARINC_DOUBLE: std::memcpy(s.value, value, sizeof(double)); return true;
    case ARINC_INT32: std::memcpy(s.value, value, sizeof(int32_t)); return true;
    case ARINC_BOOL: std::memcpy(s.value, value, 1); return true;
    default: return false;
    }
}

bool ZelkP0001_02_ArincBus::SetSignalStatusChecked(int signal, int slot, int lri, uint8_t status)
{
    if (!IsSignalOnThisBus(signal))
        return false;
    if (!m_table || !SignalInRange(signal) || !SlotInRange(slot))
        return false;
    if (!IsSourcedBy(signal, slot, lri))
        return false;
    m_table->slots[signal][slot].status = status;
    return true;
}

// A refused request returns before output or the last-read flag is touched, so the caller must
// check the result before using output.
bool ZelkP0001_02_ArincBus::GetSignalValueChecked(int signal, void* output, int type)
{
    if (!IsSignalOnThisBus(signal))
        return false;
    if (!output || !m_table || !SignalInRange(signal))
        return false;
    const ArincSignalSlot* slots = m_table->slots[signal];
    switch (type) {
    case ARINC_DOUBLE: return ReadDouble(slots, output);
    case ARINC_INT32:
    case ARINC_BOOL: {
        m_lastReadValid = 1;
        const size_t n = type == ARINC_INT32 ? sizeof(int32_t) : 1;
        // The lowest valid slot wins: with slot 0 invalid and slot 1 valid, slot 1 is read. If
        // none is valid, output is zeroed for the size of the type and the last-read flag is
        // cleared.
        for (int i = 0; i < kSlots; ++i)
            if (SlotValid(slots[i])) {
                std::memcpy(output, slots[i].value, n);
                return true;
            }
        m_lastReadValid = 0;
        std::memset(output, 0, n);
        return false;
    }
    default: return true;
    }
}

// Returns the status it stored, or 0 when refused, so a return of 0 after storing 0 does not tell
// the two apart.
uint8_t ZelkP0001_02_ArincBus::SetLriStatus(uint8_t status, int lri)
{
    if (!LriInRange(lri) || !m_table)
        return 0;
    m_table->lriStatus[lri] = status;
    return status;
}

uint8_t ZelkP0001_02_ArincBus::GetLriStatus(int lri) const
{
    if (!LriInRange(lri) || !m_table)
        return 0;
    return m_table->lriStatus[lri];
}

// Sets the status of every signal this unit sources in the slot; signals claimed by other units
// keep theirs.
void ZelkP0001_02_ArincBus::SetLriSlotStatus(int slot, int lri, uint8_t status)
{
    if (!SlotInRange(slot) || !LriInRange(lri) || !m_table)
        return;
    // A unit's status is set every step: one pass down the slot's column,
    // through a local pointer (the status bytes could alias the table pointer).
    ArincSignalSlot* s = &m_table->slots[0][slot];
    // Slots of one signal lie next to each other, so a step of kSlots reaches the same slot of the
    // next signal.
    for (int signal = 0; signal < kMaxSignals; ++signal, s += kSlots)
        if (s->source == lri)
            s->status = status;
}

// Takes lri first, while IsSourcedBy takes it last. All the arguments are int, so the compiler
// does not notice a swapped order.
bool ZelkP0001_02_ArincBus::IsSourcedByLri(int lri, int signal, int slot)
{
    if (!LriInRange(lri))
        return false;
    return IsSourcedBy(signal, slot, lri);
}

// The gate for writes and for discrete reads. Success also means that the table exists and that
// signal and slot are in range, which callers rely on when they index afterwards.
bool ZelkP0001_02_ArincBus::IsSourcedBy(int signal, int slot, int lri)
{
    if (!m_table || !SignalInRange(signal) || !SlotInRange(slot))
        return false;
    if (m_table->slots[signal][slot].source == lri)
        return true;
    ReportError("ZelkP0001_02_ArincBus::IsSourcedBy", "Signal not sourced by this Lri", signal);
    return false;
}

bool ZelkP0001_02_ArincBus::IsSignalOnThisBus(int signal)
{
    if (OnBus(signal))
        return true;
    ReportError("ZelkP0001_02_ArincBus::IsSignalOnThisBus", "Signal not on this bus", signal);
    return false;
}

bool ZelkP0001_02_ArincBus::SetDiscrete(int signal, int position, uint8_t value, int lri, int slot)
{
    if (!IsSignalOnThisBus(signal))
        return false;
    return SetDescreteSignal(signal, position, value, lri, slot);
}

uint8_t ZelkP0001_02_ArincBus::GetDiscreteChecked(int signal, int position, int lri, int slot)
{
    if (!IsSignalOnThisBus(signal))
        return 0;
    return GetDescreteSignal(signal, position, lri, slot);
}

// Each logical position is one byte of the slot's value, hence 0 to 7. A double written to the
// same slot covers all eight.
bool ZelkP0001_02_ArincBus::CheckPosition(const char* function, int position)
{
    if (position < 0) {
        ReportError(function, "Logical Position < 0", position);
        return false;
    }
    if (position > 7) {
        ReportError(function, "Logical Position > 7", position);
        return false;
    }
    return true;
}

bool ZelkP0001_02_ArincBus::SetDescreteSignal(int signal, int position, uint8_t value, int lri, int slot)
{
    static const char fn[] = "ZelkP0001_02_ArincBus::SetDescreteSignal";
    // Must come first: it proves the signal is in range before m_boolean and the table are indexed
    // with it. The bus is not checked here; SetDiscrete adds that.
    if (!IsSourcedBy(signal, slot, lri))
        return false;
    if (!CheckPosition(fn, position))
        return false;
    if (!m_boolean[signal]) {
        ReportError(fn, "Signal not of type ARINC_BOOL");
        return false;
    }
    m_table->slots[signal][slot].value[position] = value;
    return true;
}

// Returns 0 on refusal, the same as a stored 0, and does not look at the slot's status. Unlike the
// setter, it reports nothing when the signal is not of type ARINC_BOOL.
uint8_t ZelkP0001_02_ArincBus::GetDescreteSignal(int signal, int position, int lri, int slot)
{
    if (!IsSourcedBy(signal, slot, lri))
        return 0;
    if (!CheckPosition("ZelkP0001_02_ArincBus::GetDescreteSignal", position))
        return 0;
    if (!m_boolean[signal])
        return 0;
    return m_table->slots[signal][slot].value[position];
}

// Answers from the shared definitions, even for a signal this bus does not carry.
int ZelkP0001_02_ArincBus::GetSignalType(int signal)
{
    if (!SignalInRange(signal))
        return ARINC_NO_TYPE;
    return Tables().defs[signal].type;
}

const char* ZelkP0001_02_ArincBus::GetSignalName(int signal)
{
    if (!SignalInRange(signal))
        return "";
    // Points into the static tables, so the caller must not free it and may keep it after this
    // object is gone.
    return Tables().defs[signal].name;
}
