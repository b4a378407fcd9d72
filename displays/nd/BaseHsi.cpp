/*
 * Gathers what the navigation display's map items need for a frame and keeps it for drawing.
 * ReadFrameData copies the flight management area, passes that copy to the shared route, then
 * takes the values, options and one traffic entry from the record of the selected side. The
 * accessors serve these copies, while the radio data and pointer drawing goes back to the side's
 * record through SideRecord. The simulation block and the side must be set before the read, and
 * the scale before LayoutItems.
 */
#include "displays/nd/BaseHsi.h"

#include <cstring>

#include "display_computers/nd/NdDataRecord.h"
#include "foundation/SimBlock.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"
#include "simdata/FmgcFields.h"

// Copies the bytes out because the type data is a plain byte block with no alignment promised for
// a double. Index 3, the last, covers bytes 24 to 31; any other index outside 0 to 3 gives 0.
double NdRunwayValue(const NdWaypointRecord& r, int i)
{
    double v = 0.0;
    if (i >= 0 && i < 4)
        std::memcpy(&v, r.TypeData + 8 * i, sizeof v);
    return v;
}

// Works like NdRunwayValue with 4-byte floats: index 13, the last, covers bytes 52 to 55.
float NdHoldValue(const NdWaypointRecord& r, int i)
{
    float v = 0.0F;
    if (i >= 0 && i < 14)
        std::memcpy(&v, r.TypeData + 4 * i, sizeof v);
    return v;
}

CBaseHsi::CBaseHsi() : BaseDisplayItem("DisplayBaseHsi.cpp", "BaseHsi.h") {}

CBaseHsi::~CBaseHsi() = default;

void CBaseHsi::RegisterVersions()
{
    BaseDisplayItem::RegisterVersions();
}

// Other values are ignored and the earlier side stays, because ReadFrameData uses m_side as a
// record index without checking it.
void CBaseHsi::SetSide(int side)
{
    if (side == 0 || side == 1)
        m_side = side;
}

void CBaseHsi::SetHsiScale(double scale)
{
    m_hsiScale = scale < 0.0 ? 0.0 : (scale > 1.0 ? 1.0 : scale);
}

// Without a simulation block nothing is touched, so the values of the last read remain.
void CBaseHsi::ReadFrameData()
{
    if (m_sim == nullptr)
        return;
    m_area = m_sim->Record(NdFmsArea);
    if (m_route != nullptr)
        m_route->ReadFrame(m_area);
    const NdDataRecord& r = NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(m_side)]));
    m_headingRaw = r.heading;
    m_groundSpeedKt = static_cast<float>(r.groundSpeed * kKnotsPerMetrePerSecond);
    m_groundSpeedFlag = r.groundSpeedInvalid;
    m_tasKt = static_cast<float>(r.tas * kKnotsPerMetrePerSecond);
    m_tasFlag = r.tasStatus;
    // From here -999.0 marks a value that is not available, and users have to test for it before
    // computing with an angle. m_headingRaw above keeps the heading even when it is flagged
    // invalid.
    m_selectedHeading = r.selectedHeadingHidden != 0 ? -999.0 : r.selectedHeading;
    m_track = r.trackInvalid != 0 ? -999.0 : r.track;
    m_heading = r.headingInvalid != 0 ? -999.0 : r.heading;
    m_crossTrackNm = m_area.ToLateralDistance * kNauticalMilesPerMetre;
    m_approachKind = m_sim->Get(FmsApproachTypeSecond);
    SetMessage(m_area.FixInfoRecord);
    m_lateralNav = r.lateralNavMode;
    m_colourFlag = r.vnavMode;
    m_thirdFlag = r.speedManaged;
    m_mapByte = r.aboveTransition;
    std::memcpy(m_recordHead, reinterpret_cast<const uint8_t*>(&r) + 16, sizeof m_recordHead);
    ReadSideOptions();
}

void CBaseHsi::ReadSideOptions()
{
    const NdDataRecord* r = SideRecord(m_side);
    if (r == nullptr)
        return;
    m_options.trafficSelected = r->tcasHeader[2];
    m_options.trendLines = r->tcasHeader[3];
    m_options.taOnly = r->tcasHeader[4];
    m_options.trafficFilter = r->tcasHeader[5];
    m_options.tcasShown = r->tcasHeader[6];
    m_options.showText = r->tcasHeader[7];
    m_options.displayMode = r->tcasHeader[8];
    std::memcpy(&m_options.trafficValue, r->tcasHeader + 12, sizeof m_options.trafficValue);
    // One intruder per frame, filed by its index.
    const int index = r->tcasTargetIndex;
    // The table fills up over several frames, since each read replaces one entry and leaves the
    // others as they were. An index outside the table is dropped.
    if (index >= 0 && index < kTrafficCount)
        std::memcpy(&m_traffic[index], r->tcasTarget, sizeof m_traffic[index]);
}

// Positions are in design units, scaled and then shifted by the origin: at scale 0.5 and y0 = 10
// the top is 10 + 333 = 343. The results are stored by the items, so a new scale takes effect only
// after another call.
void CBaseHsi::LayoutItems(int x0, int y0)
{
    RadioDataBox box;
    box.top = y0 + ScaleUnits(666);
    box.bottom = y0 + ScaleUnits(812);
    box.scale = m_hsiScale;
    box.left = x0 + ScaleUnits(40);
    box.right = x0 + ScaleUnits(75);
    box.side = 0;
    m_radioData.Initialise(box);
    box.left = x0 + ScaleUnits(640);
    box.right = x0 + ScaleUnits(675);
    box.side = 1;
    m_radioData.Initialise(box);
    NavPointerSetup p;
    p.points[0] = POINT{x0 + ScaleUnits(400), y0 + ScaleUnits(600)};
    p.points[1] = POINT{x0 + ScaleUnits(400), y0 + ScaleUnits(358)};
    p.longLength = ScaleUnits(510);
    p.shortLength = ScaleUnits(250);
    p.headLength = ScaleUnits(35);
    p.headWidth = ScaleUnits(38);
    m_pointers.Initialise(p);
}

const NdDataRecord* CBaseHsi::SideRecord(int side) const
{
    if (m_sim == nullptr || (side != 0 && side != 1))
        return nullptr;
    return &NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(side)]));
}

// The bearing blocks sit at a mode's own offsets of the record's tail.
void CBaseHsi::DrawRadioData(BaseDisplay* canvas, int side, int offset1, int offset2)
{
    const NdDataRecord* r = SideRecord(side);
    if (r == nullptr)
        return;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(r);
    NdNavaidRecord blocks[2];
    // The offsets need not match a declared member, so the blocks are copied into locals. The
    // record passed to Draw points at these locals, which live only until this method returns.
    std::memcpy(&blocks[0], bytes + offset1, sizeof blocks[0]);
    std::memcpy(&blocks[1], bytes + offset2, sizeof blocks[1]);
    RadioDataRecord d;
    d.canvas = canvas;
    d.source1 = &blocks[0];
    d.source2 = &blocks[1];
    d.alternativeColour = r->trueRef;
    m_radioData.Draw(d);
}

void CBaseHsi::DrawRadioDataMap(BaseDisplay* canvas)
{
    DrawRadioData(canvas, m_side, 216, 248);
}

void CBaseHsi::DrawRadioDataVor(BaseDisplay* canvas, int side)
{
    DrawRadioData(canvas, side, 252, 284);
}

void CBaseHsi::DrawRadioDataIls(BaseDisplay* canvas, int side)
{
    DrawRadioData(canvas, side, 284, 316);
}

// Works on a copy of the caller's record and replaces its sources and colour choice with those of
// this side; the caller's geometry is kept.
void CBaseHsi::DrawPointersMap(const NavPointerRecord& r)
{
    const NdDataRecord* side = SideRecord(m_side);
    if (side == nullptr)
        return;
    NavPointerRecord p = r;
    p.source1 = &side->navaid[0];
    p.source2 = &side->navaid[1];
    p.alternativeColour = side->trueRef;
    m_pointers.Update(p);
}

bool CBaseHsi::FindWaypointById(int id, NdWaypointRecord* out) const
{
    return m_route != nullptr && m_route->FindWaypointById(id, out);
}

bool CBaseHsi::FindWaypointByType(int type, NdWaypointRecord* out) const
{
    return m_route != nullptr && m_route->FindWaypointByType(type, out);
}

bool CBaseHsi::GetToWaypoint(NdWaypointRecord* out) const
{
    if (out == nullptr || GetRouteCount() < 1)
        return false;
    *out = m_area.ToWaypoint;
    // The texts are fixed arrays that may be filled to the last byte, so a terminator is forced
    // and the last character given up.
    out->Name[sizeof out->Name - 1] = '\0';
    out->EtaText[sizeof out->EtaText - 1] = '\0';
    return true;
}

// Exactly 100 symbols are still accepted and 101 set the flag. It then stays set until
// ClearMapPartial is called.
bool CBaseHsi::CountSymbols(int count)
{
    if (count <= kSymbolLimit)
        return false;
    m_mapPartial = true;
    return true;
}

// Byte 0 selects the slot and the text starts at byte 8, so the message must be at least 40 bytes
// long. Codes 1 and 2 copy 28 bytes and leave the slot's last four alone. Codes not listed change
// nothing, and a filled slot keeps its content until the same code returns.
void CBaseHsi::SetMessage(const uint8_t* message)
{
    const int code = message[0];
    switch (code) {
    case 1:
    case 2: std::memcpy(m_messageSlots[code], message + 8, 28); break;
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19: std::memcpy(m_messageSlots[code], message + 8, 32); break;
    default: break;
    }
}

// A slot that has not been filled comes back as zeros; null is returned only for a code outside 0
// to 19.
const uint8_t* CBaseHsi::GetMessageSlot(int code) const
{
    return code >= 0 && code < 20 ? m_messageSlots[code] : nullptr;
}
