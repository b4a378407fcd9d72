// Drawing of the ELEC DC page from its input record.
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/ElexDc.h"
#include "simdata/EcamRecords.h"

using namespace CanvasColour;

// Works on the raw record that Draw passes on, not on Draw's SdElecDcData copy: bytes 0 and 1 are
// the two charging flags, bytes 4 and 5 the word whose bits switch the other lines.
void CElexDc::DrawFeedLines(const uint8_t* record)
{
    uint16_t word = 0;
    std::memcpy(&word, record + 4, sizeof(word));
    const bool bat1Charging = record[0] != 0;
    const bool bat2Charging = record[1] != 0;

    Line(7).DrawIfBits(Green, word, kEssTrToDcEss);
    Line(11).DrawIfBits(Green, word, kDc1ToDcBat);
    Line(12).DrawIfBits(Green, word, kDc1ToDcBat);
    Line(13).DrawIfBits(Green, word, kDc2ToDcBat);
    Line(14).DrawIfBits(Green, word, kDc2ToDcBat);
    Line(9).DrawIfBits(Green, word, kDcBatToDcEss);
    Line(6).DrawIfBits(Green, word, kTr1ToDc1);
    Line(8).DrawIfBits(Green, word, kTr2ToDc2);
    Line(10).DrawIfBits(Green, word, kApuTrToDcApu);
    Line(3).DrawIfBits(Green, word, kApuBatToDcApu);
    // A battery both discharging and charging ends green with both heads,
    // the upper one amber: the charging line is drawn over the discharging one.
    if (word & kBat1Discharging)
        Line(1).DrawArrowUp(Amber);
    if (bat1Charging)
        Line(1).DrawArrowDown(Green);
    if (word & kBat2Discharging)
        Line(2).DrawArrowUp(Amber);
    if (bat2Charging)
        Line(2).DrawArrowDown(Green);
    if (word & kBat1ToDcEss)
        Line(4).DrawArrowDown(Amber);
    if (word & kBat2ToDcEss)
        Line(5).DrawArrowDown(Amber);
}

void CElexDc::Draw(const uint8_t* record)
{
    SdElecDcData r;
    // Copies sizeof(r) bytes whatever the record holds, so the caller must supply at least that
    // many. Voltages and currents come from the copy, the flags below from fixed byte offsets of
    // the record itself.
    std::memcpy(&r, record, sizeof(r));

    m_title.DrawTitles("ELEC", "DC");
    for (int i = 0; i < 3; ++i) {
        const SdElecDcData::Source& s = r.sources[i];
        m_batteries[i].DrawBattery(s.voltage.value, s.voltage.status, s.current.value, s.current.status);
    }
    DrawFeedLines(record);

    const bool ac1 = record[6] != 0;
    const bool ac2 = record[7] != 0;
    const bool dcEss = record[12] != 0;
    m_buses[kDc1].Draw(record[8] != 0);
    m_buses[kDc2].Draw(record[9] != 0);
    m_buses[kDcEss].Draw(dcEss);
    m_buses[kDcBat].Draw(record[14] != 0);
    m_buses[kDcApu].Draw(record[15] != 0);

    if (m_canvas != nullptr) {
        // One text record serves both captions. Background, font flag and line colour are set
        // once; position, text and colour must be set anew for each, and both captions can show in
        // the same frame.
        DisplayTextRecord t;
        t.background = Black;
        t.flags = DRF_FONT160;
        t.lineColour = White;
        if (record[130] != 0) {
            t.x = m_shedPoint.x;
            t.y = m_shedPoint.y;
            t.text = "SHED";
            t.colour = Amber;
            m_canvas->DrawTextRecord(&t);
        }
        if (record[131] != 0) {
            t.x = m_landingRecoveryPoint.x;
            t.y = m_landingRecoveryPoint.y;
            t.text = "LND RCVRY";
            t.colour = Green;
            m_canvas->DrawTextRecord(&t);
        }
    }

    // The record holds TR 1, TR 2, ESS TR, APU TR; the boxes stand TR 1, ESS TR, TR 2, APU TR.
    static constexpr int kRecordIndex[kRectifierCount] = {0, 2, 1, 3};
    // The table is indexed by box and gives the record entry: box 1 takes entry 2 and box 2 takes
    // entry 1, while 0 and 3 stay in place.
    for (int i : {kTr1, kTr2, kEssTr, kApuTr}) {
        const SdElecRectifier& s = r.rectifiers[kRecordIndex[i]];
        m_rectifiers[i].Draw(s.voltage.value, s.voltage.status, s.current.value, s.current.status, Amber);
    }
    for (int i = 0; i < kRectifierCount; ++i) {
        // Boxes before kTr2 follow the ac1 flag, kTr2 and those after it follow ac2. An unpowered
        // arrow turns amber together with its label.
        const bool powered = i < kTr2 ? ac1 : ac2;
        const COLORREF c = powered ? White : Amber;
        m_acArrows[i].DrawWithLabelColour(c, c);
    }
    // No arrow at all without DC ESS. Green needs both AC flags at zero and byte 132 set; in the
    // other cases it is white.
    if (dcEss)
        m_inverterArrow.Draw(!ac1 && !ac2 && record[132] != 0 ? Green : White);
}
