/*
 * Draws one character cell of a readout by copying a small picture onto the panel. The pictures
 * sit in one table shared by all cells: the first Initialise loads it, and later ones only read
 * the width of entry 0 to place themselves. SetCharacter finds the table entry with EntryOf, and
 * DrawImage copies it through a shared memory DC. Initialise must run before drawing, as it sets
 * the cell's position. DrawTextCharacter is a separate path that writes with a font and leaves the
 * remembered character alone.
 */
#include "cockpit/DisplaySegment.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/FileHelpers.h"
#include "foundation/TextFunctions.h"

namespace {
const char* kSourceIdent = "$Id: DisplaySegment.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: DisplaySegment.h kestro 1.0 $";

// The index is the entry number that EntryOf returns, so the order of both must stay in step.
// Entries 34 and 37 have no picture, and EntryOf returns neither.
const char* const kFiles[CDisplaySegment::kEntries] = {
    "zero.bmp",  "one.bmp",   "two.bmp", "three.bmp", "four.bmp", "five.bmp", "six.bmp",    "seven.bmp",
    "eight.bmp", "nine.bmp",  "s.bmp",   "t.bmp",     "d.bmp",    "dash.bmp", "blank.bmp",  "o.bmp",
    "plus.bmp",  "point.bmp", "Q1.bmp",  "Q2.bmp",    "Q3.bmp",   "Q4.bmp",   "u.bmp",      "L.bmp",
    "R.bmp",     "W.bmp",     "N.bmp",   "E.bmp",     "H.bmp",    "BigT.bmp", "K.bmp",      "C.bmp",
    "G.bmp",     "I.bmp",     nullptr,   "A.bmp",     "P.bmp",    nullptr,    "zeropnt.bmp"};

struct CharacterTable {
    bool loaded = false;
    struct Entry {
        int width = 0;
        int height = 0;
        CBitmap bitmap;
    } entries[CDisplaySegment::kEntries];
    std::unique_ptr<CDC> memory;
};
CharacterTable& Table()
{
    static CharacterTable table;
    return table;
}
} // namespace

CDisplaySegment::CDisplaySegment() : CBaseCockpitControl(kSourceIdent, kHeaderIdent) {}

CDisplaySegment::~CDisplaySegment()
{
    if (m_fontCreated)
        m_font.DeleteObject();
}

bool CDisplaySegment::TableLoaded()
{
    return Table().loaded;
}

int CDisplaySegment::EntryWidth(int entry)
{
    if (entry < 0 || entry >= kEntries)
        return 0;
    return Table().entries[entry].width;
}

void CDisplaySegment::ResetTable()
{
    CharacterTable& t = Table();
    for (auto& e : t.entries) {
        e.bitmap.DeleteObject();
        e.width = 0;
        e.height = 0;
    }
    t.memory.reset();
    t.loaded = false;
}

int CDisplaySegment::EntryOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    switch (c) {
    case 'D':
    case 'O': return 0;
    case 'B': return 8;
    case 'S': return 10;
    case 't': return 11;
    case 'd': return 12;
    case '-': return 13;
    case 'o': return 15;
    case '+': return 16;
    case '.': return 17;
    case '#': return 18;
    case '%': return 19;
    case '^': return 20;
    case '&': return 21;
    case 'U': return 22;
    case 'L': return 23;
    case 'R': return 24;
    case 'W': return 25;
    case 'N': return 26;
    case 'E': return 27;
    case 'H': return 28;
    case 'T': return 29;
    case 'K': return 30;
    case 'C': return 31;
    case 'G': return 32;
    case 'I': return 33;
    case 'A': return 35;
    case 'P': return 36;
    case '@': return 38;
    default: return 14;
    }
}

bool CDisplaySegment::Initialise(const DisplaySegmentRecord& s)
{
    m_folder = s.folder != nullptr ? s.folder : "";
    bool result = true;
    // Must come before the cell position is worked out, since the width of entry 0 is 0 until the
    // table is loaded.
    if (!Table().loaded)
        result = LoadAllBitMaps();
    // With x 52, index 2 and digits 13 pixels wide, the cell starts at 52 + 2 * 13 = 78.
    m_cellX = s.x + s.index * Table().entries[0].width;
    m_cellY = s.y;
    m_x = m_cellX;
    m_y = m_cellY;
    m_fontCreated = false;
    return result;
}

bool CDisplaySegment::LoadAllBitMaps()
{
    bool all = true;
    for (int n = 0; n < kEntries; ++n) {
        if (kFiles[n] == nullptr)
            continue;
        const std::string path = m_folder + "\\DigitalDisplay\\" + kFiles[n];
        if (!LoadBitMap(path.c_str(), n))
            all = false;
    }
    // Set even when a picture failed, so later cells do not load the table again and only the cell
    // that loaded it reports the failure.
    Table().loaded = true;
    return all;
}

bool CDisplaySegment::LoadBitMap(const char* path, int entry)
{
    if (path == nullptr || entry < 0 || entry >= kEntries)
        return false;
    auto& e = Table().entries[entry];
    e.bitmap.DeleteObject();
    const std::string resolved = ResolveFileName(path);
    if (!e.bitmap.LoadBitmap(resolved.c_str())) {
        std::string reason;
        // Opening the file here only finds the reason: if it opens, the file is there but its
        // content could not be loaded as a picture.
        if (FILE* f = OpenRegularFile(resolved.c_str(), "rb", reason)) {
            std::fclose(f);
            reason = "not a readable picture";
        }
        std::string text = std::string("CDisplaySegment::LoadBitMap\n") + path + "\n" + reason;
        m_report.SetErrorText(text);
        return false;
    }
    BITMAP bm{};
    e.bitmap.GetBitmap(&bm);
    e.width = bm.bmWidth;
    e.height = bm.bmHeight;
    return true;
}

bool CDisplaySegment::SetCharacter(char c, CDC* dc)
{
    if (c == m_current)
        return true;
    m_current = c;
    return DrawImage(EntryOf(c), dc);
}

bool CDisplaySegment::DrawImage(int entry, CDC* dc)
{
    if (entry < 0 || entry >= kEntries)
        return false;
    auto& e = Table().entries[entry];
    // An entry without a picture, or no DC, counts as success with nothing drawn; only an entry
    // out of range fails.
    if (dc == nullptr || e.bitmap.GetSafeHandle() == nullptr)
        return true;
    CharacterTable& t = Table();
    if (!t.memory) {
        t.memory = std::make_unique<CDC>();
        t.memory->CreateCompatibleDC(dc);
    }
    t.memory->SelectObject(&e.bitmap);
    dc->BitBlt(m_cellX, m_cellY, e.width, e.height, t.memory.get(), 0, 0, SRCCOPY);
    return true;
}

bool CDisplaySegment::DrawTextCharacter(char c, CDC* dc)
{
    if (dc == nullptr)
        return true;
    if (!m_fontCreated) {
        // The size is in tenths of a point, so 100 is 10 points. The font is made with the first
        // DC passed in and kept for later calls.
        m_font.CreatePointFont(100, "Arial", dc);
        m_fontCreated = true;
        m_textPoint = POINT{m_cellX + 5, m_cellY + 8};
    }
    dc->SelectObject(&m_font);
    // A COLORREF holds blue, green and red from the high byte down: red 251, green 141, blue 45,
    // an orange.
    dc->SetTextColor(0x2D8DFB);
    if (c == ' ' || (c >= '0' && c <= '9')) {
        char text[2];
        FormatText(text, sizeof text, "%c", c);
        dc->TextOut(m_textPoint.x, m_textPoint.y, text, 1);
    }
    return true;
}
