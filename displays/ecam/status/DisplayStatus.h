// The STATUS page of the system display: limitations, procedures,
// information and cancelled cautions on the left, the inoperative systems on
// the right, drawn from the last block of each kind the STATUS data step wrote.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cockpit/DisplayEcamLine.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"

// The block the SD data area carries after its type word (at offset 8).
inline constexpr int kStatusBlockInop = 0;
inline constexpr int kStatusBlockText = 1;
inline constexpr size_t kStatusBlockOffset = 8;

struct StatusInopHeading {
    int32_t key; // 0: no heading
    char text[16];
    int32_t colourCode; // 1 red, 2 amber, other cyan
};
struct StatusInopEntry {
    int32_t spare;
    int32_t key; // non-zero: the entry is used
    char text[16];
};
struct StatusInopBlock {
    uint16_t listCount; // entries in the whole list
    uint16_t pageCount;
    uint16_t pageAsked;
    uint16_t pageShown;
    uint16_t lastPage;
    uint16_t spare10;
    StatusInopHeading heading;
    StatusInopEntry entries[16];
};
static_assert(sizeof(StatusInopBlock) == 420 && offsetof(StatusInopBlock, pageShown) == 6 &&
              offsetof(StatusInopBlock, lastPage) == 8 && offsetof(StatusInopBlock, heading) == 12 &&
              offsetof(StatusInopBlock, entries) == 36);

// Which procedure lines the crew still has to see.
struct StatusProcedureProgress {
    int32_t procedureCode; // the procedure the flags belong to
    uint8_t maskValid;
    uint8_t shown[12]; // per procedure record 1..12
    uint8_t spare[3];
};
struct StatusTextBlock {
    char cautions[5][24]; // cancelled cautions; an empty one has a zero first byte
    int32_t limitationCode;
    int32_t procedureCode;
    int32_t informationCode;
    int32_t spare132;
    int32_t approachCapability; // 1, 2, 3; other: none
    StatusProcedureProgress progress;
    uint8_t alternateLaw;
    uint8_t protectionsLost;
    uint8_t informationShown[5]; // per information record 1..5
    uint8_t spare167[41];
};
static_assert(sizeof(StatusTextBlock) == 208 && offsetof(StatusTextBlock, limitationCode) == 120 &&
              offsetof(StatusTextBlock, approachCapability) == 136 && offsetof(StatusTextBlock, progress) == 140 &&
              offsetof(StatusTextBlock, alternateLaw) == 160 && offsetof(StatusTextBlock, informationShown) == 162);

class CDisplayStatus : public SdPage {
public:
    static constexpr int kLineItems = 22;
    static constexpr int kColumnLines = 21;
    static constexpr int kInopEntries = 16;
    // One position more than a page holds: with a heading the 16th entry
    // moves one line down instead of being lost.
    static constexpr int kInopPositions = kInopEntries + 1;
    static constexpr int kBufferRecords = 22;

    CDisplayStatus();
    ~CDisplayStatus() override;

    // The line buffer a section fills: records 1..n at [0..n-1].
    void SelectLimitations(int code);
    void SelectProcedure(int code);
    void SelectInformation(int code);
    void SetMaxSpeedLimitation(int knots);
    void ClearBuffer();
    const EcamLineRecord& BufferRecord(int position) const { return m_buffer[position - 1]; }

    // Read access for the container's owner and tests.
    int GetLineCount() const { return m_lineCount; }
    bool ProcedureLabelWanted() const { return m_labelWanted; }
    bool ProceduresMasked() const { return m_proceduresMasked; }
    bool InformationMasked() const { return m_informationMasked; }
    int GetHeadingShift() const { return m_headingShift; }
    POINT GetInopPoint(int i) const { return m_inopPoints[i < 0 || i >= kInopPositions ? 0 : i]; }
    POINT GetInopTitlePoint() const { return m_inopTitle; }
    const StatusInopBlock& InopCopy() const { return m_inop; }
    const StatusTextBlock& TextCopy() const { return m_text; }
    const DisplayEcamLine& LineItem(int i) const { return m_lines[i < 0 || i >= kLineItems ? 0 : i]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* area) override;

private:
    void InitialiseTitle();
    void InitialiseInopColumn();
    void InitialiseLines();
    void InitialiseMoreArrow();
    void CopyBlock(const uint8_t* area);
    void DrawInopHeading();
    void DrawInopList();
    void DrawInopText(POINT at, const char* text, size_t width, COLORREF colour);
    void AppendLine(const EcamLineRecord& r);
    void AppendBuffer(int first, int last);
    void AppendText(const char* text);
    void DrawLimitations(const StatusTextBlock& b);
    void DrawProcedures(const StatusTextBlock& b);
    void DrawInformation(const StatusTextBlock& b);
    void DrawCancelledCautions();

    bool m_inopDrawn = false;
    StatusInopBlock m_inop{};
    StatusTextBlock m_text{};
    SystemLine m_separator;
    POINT m_inopPoints[kInopPositions]{};
    POINT m_inopTitle{};
    POINT m_underline[2]{};
    int m_headingShift = 0;
    bool m_labelWanted = false;
    bool m_proceduresMasked = false;
    bool m_informationMasked = false;
    EcamLineRecord m_buffer[kBufferRecords]{};
    int m_lineCount = 0;
    DisplayEcamLine m_lines[kLineItems];
    SystemTriangle m_arrow;
    POINT m_shaft[2]{};
    int m_shaftWidth = 1;
};
