// Fields of the shared simulation block that the display system owns: the
// display output records with their common header, and the supply word of
// the electrical bus records that the display computers follow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"

// A display output record: a common header (12 bytes, the data-valid byte
// and the screens-on mask) followed by the display's own data.
template <uint32_t N> struct DisplayOutputRecord {
    uint8_t header[12];
    uint8_t validData; // 1 while the display computer feeding this display delivers valid data
    uint8_t screensOn; // ScreenOnBits of all six screens, the same in every record
    uint8_t body[N - 14];

    uint8_t* Bytes() { return header; }
};

// Bits of the screens-on mask.
enum ScreenOnBits : uint8_t {
    kPfdLOn = 1,
    kPfdROn = 2,
    kNdLOn = 4,
    kNdROn = 8,
    kEwdOn = 16,
    kSdOn = 32,
};

using EwdOutputRecord = DisplayOutputRecord<244>;
using PfdOutputRecord = DisplayOutputRecord<268>;
using NdOutputRecord = DisplayOutputRecord<488>;
using SdOutputRecord = DisplayOutputRecord<488>;
static_assert(sizeof(EwdOutputRecord) == 244 && sizeof(PfdOutputRecord) == 268 && sizeof(NdOutputRecord) == 488);
static_assert(offsetof(PfdOutputRecord, validData) == 12 && offsetof(PfdOutputRecord, screensOn) == 13);

// The display output area, back to back from 67504: E/WD, the PFDs of the
// captain and the first officer (4 spare bytes behind), their NDs, the SD.
inline constexpr uint32_t kDisplayOutputArea = 67504;
inline constexpr SimRecord<EwdOutputRecord> EwdOutput{kDisplayOutputArea};
inline constexpr SimRecord<PfdOutputRecord> PfdOutputCaptain{kDisplayOutputArea + 244};
inline constexpr SimRecord<PfdOutputRecord> PfdOutputFirstOfficer{kDisplayOutputArea + 512};
inline constexpr SimRecordArray<NdOutputRecord, 2> NdDataRecords{kDisplayOutputArea +
                                                                 784}; // captain's, first officer's
inline constexpr SimRecord<SdOutputRecord> SdOutput{kDisplayOutputArea + 1760};

// The supply-source word of each A320 electrical bus record: which source
// feeds the bus. Nothing in this program writes it yet; 0 means no change.
inline constexpr uint32_t kBusSupplyWordOffset = 4;
inline constexpr SimField<int32_t> BusSupplyWord(int bus)
{
    return SimField<int32_t>{ElectricalBuses12.offset + static_cast<uint32_t>(bus) * 56u + kBusSupplyWordOffset};
}
inline constexpr SimField<int32_t> BusSupplyWord0 = BusSupplyWord(0);
inline constexpr SimField<int32_t> BusSupplyWord1 = BusSupplyWord(1);
inline constexpr SimField<int32_t> BusSupplyWord4 = BusSupplyWord(4);

inline constexpr SimFieldInfo kDisplaysSimFields[] = {
    SIM_FIELD_INFO(EwdOutput),
    SIM_FIELD_INFO(PfdOutputCaptain),
    SIM_FIELD_INFO(PfdOutputFirstOfficer),
    SIM_FIELD_INFO(NdDataRecords),
    SIM_FIELD_INFO(SdOutput),
    SIM_INNER_FIELD_INFO(BusSupplyWord0, ElectricalBuses12),
    SIM_INNER_FIELD_INFO(BusSupplyWord1, ElectricalBuses12),
    SIM_INNER_FIELD_INFO(BusSupplyWord4, ElectricalBuses12),
};
