/*
 * Carries the steps that system-display pages share, leaving the placing and drawing of items to
 * the derived class. Initialise keeps the canvas, block, scale and origin and then calls Layout;
 * Update later hands the kept page-data pointer to Draw. The geometry helpers rely on the kept
 * scale and origin, so they give useful results only once Initialise has stored them.
 */
#include "displays/ecam/sd_pages/SdPage.h"

#include "foundation/SimBlock.h"
#include "foundation/VersionIdent.h"
#include "simdata/DisplayFields.h"

namespace {
constexpr const char* kPageNames[] = {
    "ENGINE",      "BLEED",       "CAB PRESS",  "ELEC AC",     "ELEC DC",        "HYD",           "C/B",
    "APU",         "COND",        "DOORS",      "WHEEL",       "F/CTL",          "FUEL",          "STATUS",
    "CRUISE",      "ELEC (A320)", "A320 FUEL",  "A320 HYD",    "A320 COND",      "A320 DOOR/OXY", "A320 WHEEL",
    "F/CTL (2ND)", "A320 CRUISE", "A320 BLEED", "A320 ENGINE", "A320 CAB PRESS",
};
// Codes 6 to 31 need 26 names. This checks the count only; the order must follow the enum by hand.
static_assert(sizeof kPageNames / sizeof kPageNames[0] == kSdPageA320CabPress - kSdPageEngine + 1);
} // namespace

const char* SdPageName(int code)
{
    if (code < kSdPageEngine || code > kSdPageA320CabPress)
        return nullptr;
    // Code 10 gives index 4, "ELEC DC".
    return kPageNames[code - kSdPageEngine];
}

// Keeps the three pointers without copying the text, so the strings must outlive the page;
// literals do.
SdPage::SdPage(const char* classIdent, const char* initIdent, const char* updateIdent)
    : m_idents{classIdent, initIdent, updateIdent}
{}

SdPage::~SdPage() = default;

void SdPage::ReportVersions()
{
    for (const char* ident : m_idents)
        ReportVersionIdent(ident);
    m_title.RegisterVersions();
    ReportItemVersions();
}

void SdPlacement::SetPlacement(const DisplayHeadInitRecord& r)
{
    m_canvas = r.canvas;
    m_sim = r.data;
    // The pointer stays in use for every later Update, so the block must outlive the page or be
    // replaced through a new Initialise.
    m_area = m_sim != nullptr ? SdPageData(*m_sim) : nullptr;
    m_scale = r.scale;
    m_originX = r.left;
    m_originY = r.top;
}

void SdPage::Initialise(const DisplayHeadInitRecord& r)
{
    SetPlacement(r);
    // Must follow SetPlacement: a Layout that converts percents before it would work with scale 0.
    Layout();
}

void SdPage::Update()
{
    if (!IsInitialised())
        return;
    ++m_updates;
    Draw(m_area);
}

int SdPage::PercentToPixelX(double percent) const
{
    // The fraction is cut before the origin is added: 33.3 percent at scale 0.5 is 133.2, so 133,
    // and with origin 10 the result is 143.
    return m_originX + static_cast<int>(percent / 100.0 * 800.0 * m_scale);
}

int SdPage::PercentToPixelY(double percent) const
{
    return m_originY + static_cast<int>(percent / 100.0 * 800.0 * m_scale);
}

DisplayBoxRecord SdPlacement::BoxRecord(double width, double height, double left, double top) const
{
    DisplayBoxRecord b;
    b.width = width;
    b.height = height;
    b.left = left;
    b.top = top;
    b.scale = m_scale;
    b.originX = m_originX;
    b.originY = m_originY;
    b.canvas = m_canvas;
    return b;
}

// The origin is not passed on, so the points must already include it, as those from
// PercentToPixelX and PercentToPixelY do.
void SdPlacement::SetPixelLine(SystemLine& line, int x1, int y1, int x2, int y2, bool vertical) const
{
    SystemLinePixelRecord r;
    r.scale = m_scale;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.vertical = vertical ? 1 : 0;
    r.canvas = m_canvas;
    line.SetPoints(r);
}

// Converts nothing: the percents travel with the scale and origin needed to turn them into pixels.
SystemLinePercentRecord SdPage::LineRecord(bool vertical, double x1, double y1, double x2, double y2) const
{
    SystemLinePercentRecord l;
    l.vertical = vertical ? 1 : 0;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.scale = m_scale;
    l.originX = m_originX;
    l.originY = m_originY;
    l.canvas = m_canvas;
    return l;
}
