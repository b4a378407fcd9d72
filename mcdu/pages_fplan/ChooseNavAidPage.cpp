/*
 * Lists the data base points that share an ident and returns the one picked with a line key.
 * SetPosition comes first: it stores the reference position and makes the next Update read and
 * sort the candidates. Later calls only scroll, draw and test the keys. With a valid position the
 * rows come from the table sorted by distance, otherwise from the one in the caller's order. A
 * latitude below -90 marks an empty slot in both tables.
 */
#include "mcdu/pages_fplan/ChooseNavAidPage.h"

#include <cstdio>

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {
// Larger than any distance on Earth, where half the circumference is about 20 million metres.
constexpr double kNoDistance = 100000000.0; // m
constexpr int kFixKind = 20;
} // namespace

CChooseNavAidPage::CChooseNavAidPage()
    : CMcduBasePage("%Z% CChooseNavAidPage Zelk_P_0010_93 ChooseNavAid.cpp $Revision: 1.0 $",
                    "%Z% CChooseNavAidPage Zelk_P_0010_93 ChooseNavAidPage.h $Revision: 1.0 $")
{}

CChooseNavAidPage::~CChooseNavAidPage() = default;

void CChooseNavAidPage::SetPosition(double latitude, double longitude)
{
    m_latitude = latitude;
    m_longitude = longitude;
    // The list of values is read for sorting only after this reset, so a new list needs a new
    // SetPosition call.
    m_sorted = false;
    // A latitude such as the initial -99 means no position.
    m_positionValid = latitude > -90.0;
}

void CChooseNavAidPage::SortByDistance(WayPointManager* wayPoints, const int values[kCandidates])
{
    int found = 0;
    for (int i = 0; i < kCandidates; ++i) {
        Candidate& c = m_candidates[i];
        // Clears the slot in both tables, so nothing of an earlier ident remains.
        c = Candidate{};
        m_sortedCandidates[i] = Candidate{};
        m_sortedCandidates[i].Point.latitude = -99.0;
        c.Value = values[i];
        c.Rank = -1;
        if (values[i] >= 0 && wayPoints && wayPoints->GetDataBasePoint(values[i], c.Point)) {
            LonLatPosition a{m_longitude, m_latitude, 0.0};
            LonLatPosition b{c.Point.longitude, c.Point.latitude, 0.0};
            c.Distance = GreatCircleDistance(a, b);
            ++found;
        } else {
            c.Point.latitude = -99.0;
            c.Distance = kNoDistance;
        }
    }
    m_count = found;
    // Repeated selection: equal distances keep their database order.
    int next = 0;
    // Each pass ranks the nearest candidate that has no rank yet. Distances of 30, 10 and 10 get
    // ranks 2, 0 and 1: the strict comparison lets the earlier of two equals win.
    for (int pass = 0; pass < m_count; ++pass) {
        int best = -1;
        for (int i = 0; i < kCandidates; ++i) {
            const Candidate& c = m_candidates[i];
            if (c.Rank == -1 && c.Point.latitude >= -90.0 && c.Distance < kNoDistance &&
                (best < 0 || c.Distance < m_candidates[best].Distance))
                best = i;
        }
        if (best < 0)
            break;
        m_candidates[best].Rank = next++;
    }
    // Ranks run from 0 without gaps, so the sorted table is filled from its start and the rest
    // stays marked empty.
    for (const Candidate& c : m_candidates)
        if (c.Rank >= 0)
            m_sortedCandidates[c.Rank] = c;
    m_selectedRow = -1;
    m_firstRow = 0;
}

int CChooseNavAidPage::Update(McduKey key, WayPointManager* wayPoints, const int values[kCandidates])
{
    if (!m_sorted) {
        SortByDistance(wayPoints, values);
        m_sorted = true;
    }
    int count = kCandidates;
    for (int i = kCandidates - 1; i >= 0; --i)
        if (values[i] != -1) {
            // This is the index of the last used value, not a number of entries.
            count = i;
            break;
        }
    if (key == McduKey::kArrowDown)
        ++m_firstRow;
    else if (key == McduKey::kArrowUp)
        --m_firstRow;
    // Keeps the last entry on the fifth row: with the last index at 7, scrolling stops at first
    // row 3, which shows 3 to 7.
    if (m_firstRow > count - 4)
        m_firstRow = count - 4;
    if (m_firstRow < 0)
        m_firstRow = 0;
    // The flag is set when more than five entries exist, that is, more than one screen holds.
    if (m_fmcSharedData)
        m_fmcSharedData->ScreenFlag[GetSide()] = count > 4;

    SendTitle(Item("DUPLICATE NAMES", kMcduWhite, true, 0, 0));
    char blank[12][25];
    for (auto& line : blank)
        CopyText(line, "                        ", sizeof line);
    SendTextBlock(blank, kMcduWhite);
    SendText(
        Item(m_positionValid ? "     NM  LAT/LONG  FREQ" : "         LAT/LONG  FREQ", kMcduWhite, false, 0, 0, true));
    const Candidate* table = m_positionValid ? m_sortedCandidates : m_candidates;
    for (int row = 0; row < 5; ++row) {
        const int index = m_firstRow + row;
        if (index < kCandidates)
            ShowCandidate(row, table[index]);
    }
    SendText(Item("<RETURN               ", kMcduWhite, true, 5, 0));

    // The choice holds for this call only.
    m_selectedRow = -1;
    if (key >= McduKey::kL1 && key <= McduKey::kL5) {
        const int index = m_firstRow + KeyRow(key);
        // A key beside an empty row chooses nothing, and kNone is returned.
        if (index < kCandidates && table[index].Point.latitude >= -90.0) {
            m_selectedRow = KeyRow(key);
            // The caller gets back its own value from the list, not the row or the rank.
            return table[index].Value;
        }
    } else if (key == McduKey::kL6) {
        m_selectedRow = 5;
        LogPageLine("CChooseNavAidPage::Update->Selection Canceled");
        return kReturn;
    }
    return kNone;
}

void CChooseNavAidPage::ShowCandidate(int row, const Candidate& c)
{
    if (c.Point.latitude < -90.0)
        return;
    SendText(Item(c.Point.type == kFixKind ? c.Point.name : c.Point.ident, kMcduCyan, true, row, 0));
    char buffer[16];
    char text[24];
    // The latitude is copied into text before the same buffer is used again for the longitude.
    std::snprintf(text, sizeof text, "%s/", FormatLatLongDegrees(buffer, c.Point.latitude, 0));
    SendText(Item(text, kMcduGreen, true, row, 8));
    SendText(Item(FormatLatLongDegrees(buffer, c.Point.longitude, 1), kMcduGreen, true, row, 12));
    // Points without a frequency leave the column blank; 11030 shows as 110.30.
    if (c.Point.frequency > 0) {
        std::snprintf(text, sizeof text, "%5.2f", c.Point.frequency / 100.0);
        SendText(Item(text, kMcduGreen, true, row, 18));
    }
    // Without a position the distance means nothing, and Update drops the NM heading as well.
    if (m_positionValid) {
        std::snprintf(text, sizeof text, "%5.0f", c.Distance * kNauticalMilesPerMetre);
        SendText(Item(text, kMcduGreen, true, row, 0, true));
    }
}
