// The STATUS page's own vocabulary: the lines each limitation, procedure and
// information code shows. Blanks inside the texts are significant.
#include <cstring>
#include <iterator>

#include "displays/ecam/status/DisplayStatus.h"
#include "foundation/TextFunctions.h"

namespace {

// The numbers are stored as colourCode, and DisplayStatus.cpp writes the same ones as literals: 4
// in AppendText and 5 in kWhiteCode. Renumbering here means changing them there too.
enum Colour : int8_t { R = 1, A = 2, C = 3, G = 4, W = 5 };
// DrawProcedures passes the value of Under as a literal 2 for its label, so these numbers also
// have to stay in step with that call.
enum Attribute : uint8_t { Plain = 0, Indent = 1, Under = 2 };

// One record of a code: its buffer position (1 = first), text, colour and
// attribute. A text of blanks keeps its position but never takes a line.
struct StatusText {
    // Repeated on each row of the code. Fill compares it row by row, so the rows of one code need
    // not stand together.
    int16_t code;
    // Counted from 1, so position 3 goes to m_buffer[2]. Fill drops rows outside 1 to 22, but the
    // drawing reads less than that: five records for limitations and information, twelve for
    // procedures. A row beyond those would be stored and not shown.
    int8_t position;
    int8_t colour;
    uint8_t attribute;
    // Points at a string literal, which lives for the whole program. Fill copies the characters
    // into the record, so nothing has to be freed.
    const char* text;
};

// One blank is enough: AppendLine skips leading blanks, meets the terminator and returns without
// taking a line.
constexpr const char* kBlank = " ";

// Code 12 fills four records but shows two lines, as positions 3 and 4 are blank and the next
// section moves up. Codes 22, 23, 24, 27 and 29 have no rows here because SelectLimitations prints
// their speed instead, and a row added for one of them would not be reached. Keep new texts within
// the 24 characters that InitialiseLines sets for a line.
constexpr StatusText kLimitations[] = {
    {2, 1, G, Plain, "TEST STATUS LIMIT L1"},
    {2, 2, C, Plain, "TEST STATUS LIMIT L2"},
    {2, 3, R, Plain, "TEST STATUS LIMIT L3"},
    {2, 4, W, Plain, "TEST STATUS LIMIT L4"},
    {4, 1, C, Plain, "SPD BRAKE... DO NOT USE"},
    {4, 2, C, Plain, "MAX SPD  ... 330/.82"},
    {5, 1, C, Plain, "GEN 1 ... KEEP ON"},
    {5, 2, C, Plain, kBlank},
    {6, 1, C, Plain, "GEN 2 ... KEEP ON"},
    {6, 2, C, Plain, kBlank},
    {7, 1, G, Plain, "ENG 1 APPR IDLE ONLY"},
    {8, 1, G, Plain, "ENG 2 APPR IDLE ONLY"},
    {11, 1, A, Under, "MAN.CAB.PRESS.CTL"},
    {11, 2, W, Plain, "TGT V/S: "},
    {11, 3, C, Indent, "CLIMB 500 FT/MIN"},
    {11, 4, C, Indent, "DESC  300 FT/MIN"},
    {12, 1, W, Plain, "WHEN PACK OVHT OUT:"},
    {12, 2, W, Plain, "PACK 1 ... ON"},
    {12, 3, W, Plain, kBlank},
    {12, 4, W, Plain, kBlank},
    {13, 1, W, Plain, "WHEN PACK OVHT OUT:"},
    {13, 2, W, Plain, "PACK 2 ... ON"},
    {13, 3, W, Plain, kBlank},
    {13, 4, W, Plain, kBlank},
    {14, 1, G, Plain, "ONE PACK ONLY IF WAI ON"},
    {14, 2, G, Plain, kBlank},
    {14, 3, G, Plain, kBlank},
    {14, 4, G, Plain, kBlank},
    {14, 5, G, Plain, kBlank},
    {15, 1, C, Plain, "MAX SPD  ... 305/.82"},
    {15, 2, W, Indent, "IF TRIM LKD >8 UP: "},
    {15, 3, C, Plain, "MAX SPD  ... 180 KTS"},
    {15, 4, C, Plain, "MANEUVER WITH CARE"},
    {16, 1, C, Plain, "MAX SPEED ... 320/.77"},
    {16, 2, C, Plain, "MANEUVER WITH CARE"},
    {17, 1, C, Plain, "MAX SPEED ... 320/.77"},
    {17, 2, C, Plain, "MANEUVER WITH CARE"},
    {17, 3, C, Indent, "SPD BRAKE... DO NOT USE"},
    {18, 1, C, Plain, "MAX SPEED ... 320/.77"},
    {18, 2, C, Plain, "MAX BRK PR... 1000PSI"},
    {18, 3, C, Plain, "MANEUVER WITH CARE"},
    {20, 1, C, Plain, "MAX FL ... 100/MEA"},
    {20, 2, C, Plain, kBlank},
    {20, 3, C, Plain, kBlank},
    {20, 4, C, Plain, kBlank},
    {20, 5, C, Plain, kBlank},
    {21, 1, G, Plain, "MAX SPD  ... 240 KTS"},
    {25, 1, G, Plain, "MAX SPD  ... 196 KTS"},
    {26, 1, G, Plain, "MAX SPD  ... 188 KTS"},
    {28, 1, G, Plain, "MAX SPD  ... 182 KTS"},
    {30, 1, G, Plain, "CTR TK FUEL UNUSABLE"},
    {30, 2, G, Plain, kBlank},
    {30, 3, G, Plain, kBlank},
    {30, 4, G, Plain, kBlank},
    {30, 5, G, Plain, kBlank},
    {32, 1, C, Plain, "MIN RAT SPD  ...140 KTS"},
    {32, 2, C, Plain, "MAX SPD  ... 320 KTS"},
    {32, 3, C, Plain, "MAX BRK PRS ...1000 PSI"},
    {32, 4, C, Plain, "FUEL GRVTY FEED"},
    {32, 5, C, Plain, "AVOID NEGATIVE G FACTOR"},
};

// The limitation codes whose speed is printed into the line.
struct SpeedLimitation {
    // Looked up before kLimitations, so a code listed here takes precedence over rows in that
    // table.
    int code;
    // Printed as a plain decimal number with no padding. Three digits give the same layout as the
    // fixed speed lines, such as the 240 KTS of code 21.
    int knots;
};
// Code 24, for example, becomes the single line "MAX SPD  ... 200 KTS" in the first record.
constexpr SpeedLimitation kSpeedLimitations[] = {{22, 230}, {23, 215}, {24, 200}, {27, 185}, {29, 177}};

// The position has a second meaning for the procedures in kMaskedProcedures: record n is shown or
// hidden by shown[n - 1] of the progress block. In code 21, position 8 is "APPR SPD ... VREF+10"
// and follows shown[7], so moving a row to another position also ties it to another flag. Codes 1
// and 3 show how blanks work: code 1 draws one line, " NORMAL ", and code 3 draws none. The
// highest position in use is 11, within the twelve that DrawProcedures reads.
constexpr StatusText kProcedures[] = {
    {1, 1, G, Plain, kBlank},
    {1, 2, G, Plain, kBlank},
    {1, 3, G, Plain, kBlank},
    {1, 4, G, Plain, kBlank},
    {1, 5, G, Plain, " NORMAL "},
    {1, 6, G, Plain, kBlank},
    {1, 7, G, Plain, kBlank},
    {1, 8, G, Plain, kBlank},
    {2, 1, G, Plain, "TEST STATUS PROC L1"},
    {2, 2, C, Plain, "TEST STATUS PROC L2"},
    {2, 3, R, Plain, "TEST STATUS PROC L3"},
    {2, 4, W, Under, "TEST STATUS PROC L4"},
    {2, 5, W, Plain, "TEST STATUS PROC L5"},
    {2, 6, C, Indent, "TEST STATUS PROC L6"},
    {2, 7, W, Plain, "TEST STATUS ... L7"},
    {2, 8, C, Plain, "TEST STATUS PROC L8"},
    {3, 1, W, Plain, kBlank},
    {3, 2, W, Plain, kBlank},
    {3, 3, W, Plain, kBlank},
    {3, 4, W, Plain, kBlank},
    {3, 5, W, Plain, kBlank},
    {3, 6, W, Plain, kBlank},
    {3, 7, W, Plain, kBlank},
    {3, 8, W, Plain, kBlank},
    {4, 1, C, Plain, "APP SPD VREF+10\t     "},
    {4, 2, C, Plain, "LDG DIST PROC ... APPLY"},
    {4, 3, C, Plain, kBlank},
    {5, 1, A, Plain, "~9HYD G LO PR"},
    {5, 2, W, Indent, "IF GREEN OVHT OUT :"},
    {5, 3, C, Indent, "GREEN ENG1 PUMP ... ON"},
    {5, 4, C, Indent, "GREEN ENG2 PUMP ... ON"},
    {5, 5, W, Indent, "IF HYD NOT RECOVERED :"},
    {5, 6, W, Indent, "L/G GRAVITY EXT ... DN"},
    {5, 7, W, Plain, "MAX SPEED ... 200KTS"},
    {5, 8, W, Plain, "LDG DIST PROC ... APPLY"},
    {6, 1, A, Plain, "~9HYD G LO PR"},
    {6, 2, W, Indent, "IF GREEN OVHT OUT :"},
    {6, 3, C, Indent, "GREEN ENG1 PUMP ... ON"},
    {6, 4, C, Indent, "PTU... AUTO"},
    {6, 5, W, Indent, "IF HYD NOT RECOVERED :"},
    {6, 6, W, Indent, "L/G GRAVITY EXT ... DN"},
    {6, 7, W, Plain, "MAX SPEED ... 200KTS"},
    {6, 8, W, Plain, "LDG DIST PROC ... APPLY"},
    {7, 1, A, Plain, "~9HYD B LO PR "},
    {7, 2, C, Plain, "LDG DIST PROC ... APPLY"},
    {9, 1, A, Plain, "~9HYD Y LO PR"},
    {9, 2, C, Plain, "LDG DIST PROC ... APPLY"},
    {10, 1, A, Plain, "~9HYD Y LO PR "},
    {10, 2, W, Indent, "IF YELLOW OVHT OUT :"},
    {10, 3, C, Indent, "YELLOW ENG2 PUMP ... ON"},
    {10, 4, C, Indent, "PTU ... AUTO"},
    {10, 5, W, Plain, kBlank},
    {10, 6, W, Plain, "LDG DIST PROC ... APPLY"},
    {11, 1, A, Plain, "~9 HYD B OVHT"},
    {11, 2, W, Indent, "IF BLUE OVHT OUT"},
    {11, 3, C, Plain, "BLUE ELEC PUMP ... AUTO"},
    {11, 4, C, Plain, "LDG DIST PROC ... APPLY"},
    {12, 1, A, Plain, "~9 HYD G OVHT"},
    {12, 2, W, Indent, "IF GREEN OVHT OUT"},
    {12, 3, C, Plain, "GREEN ENG 1 PUMP ... ON"},
    {12, 4, C, Plain, "PTU ... AUTO"},
    {12, 5, W, Indent, "IF HYD NOT RECOVERED"},
    {12, 6, C, Plain, "L/G...GRVTY EXTND"},
    {12, 7, C, Plain, "LDG DIST PROC ... APPLY"},
    {13, 1, A, Plain, "~9HYD Y OVHT"},
    {13, 2, W, Indent, "IF YELLOW OVHT OUT"},
    {13, 3, C, Plain, "YELLOW ENG 2 PUMP... ON"},
    {13, 4, C, Plain, "PTU ... AUTO"},
    {13, 5, C, Plain, "LDG DIST PROC ... APPLY"},
    {14, 1, A, Plain, "~9HYD G LO PR"},
    {14, 2, C, Plain, "L/G...GRVTY EXT"},
    {14, 3, C, Plain, "LDG DIST PROC ... APPLY"},
    {15, 1, R, Plain, "~9 ELEC EMER CNFG"},
    {15, 2, W, Indent, "FOR SLAT EXTENSION:"},
    {15, 3, C, Plain, "LAND RECOVERY ... ON"},
    {15, 4, W, Indent, "FOR GO AROUND :"},
    {15, 5, C, Plain, "S/F JAM PROC ...APPLY"},
    {15, 6, C, Plain, "FOR LDG ... USE FLAP 3"},
    {15, 7, W, Indent, "L/G GRAVITY EXT ... DN"},
    {15, 8, W, Plain, "MAX SPEED ... 200KTS"},
    {15, 9, W, Plain, "LDG DIST PROC ... APPLY"},
    {15, 10, W, Indent, "WHEN L/G DN"},
    {15, 11, C, Plain, "MAN PITCH TRIM ... USE"},
    {16, 1, A, Plain, "~9APU"},
    {16, 2, W, Plain, "~9 FOR APU START : "},
    {16, 3, C, Indent, "APU BAT ... ON"},
    {17, 1, W, Plain, "A/C FL      CAN ALT TGT"},
    {17, 2, W, Plain, kBlank},
    {17, 3, C, Plain, " 410          8000 "},
    {17, 4, C, Plain, " 350          6500 "},
    {17, 5, C, Plain, " 300          5000 "},
    {17, 6, C, Plain, " 250          2500 "},
    {17, 7, C, Plain, "<200             0 "},
    {17, 8, W, Indent, "DURING FINAL APP "},
    {17, 9, C, Plain, "MAN V/S CTL ... UP "},
    {18, 1, C, Indent, "L/G...GRVTY EXTN"},
    {19, 1, W, Under, "~9 "},
    {19, 2, C, Indent, "GPWS FLAP MODE ... OFF"},
    {19, 3, G, Plain, "FLAPS SLOW"},
    {19, 4, G, Plain, kBlank},
    {19, 5, G, Plain, kBlank},
    {19, 6, G, Plain, kBlank},
    {19, 7, G, Plain, kBlank},
    {19, 8, G, Plain, kBlank},
    {19, 9, G, Plain, kBlank},
    {19, 10, G, Plain, kBlank},
    {19, 11, G, Plain, kBlank},
    {20, 1, W, Under, "IF PERFORMANCE PERMITS"},
    {20, 2, C, Indent, "-X BLEED...OPEN"},
    {20, 3, C, Plain, kBlank},
    {21, 1, W, Under, "~9 "},
    {21, 2, C, Indent, "FOR LANDING...FLAP 3"},
    {21, 3, C, Indent, "CTR TK PUMPS...OFF"},
    {21, 4, C, Indent, "GPWS LDG FLAP 3...ON"},
    {21, 5, C, Indent, "GPWS FLAP MODE...OFF"},
    {21, 6, C, Plain, kBlank},
    {21, 7, C, Plain, "APPR SPD ... VREF+25"},
    {21, 8, C, Plain, "APPR SPD ... VREF+10"},
    {21, 9, C, Plain, "LDG DIST PROC ... APPLY"},
    {21, 10, C, Plain, kBlank},
    {22, 1, C, Indent, "GPWS FLAP MODE ... OFF"},
    {22, 2, W, Indent, "FOR GO AROUND"},
    {22, 3, C, Plain, "S/F JAMMED PROC APPLY"},
    {22, 4, W, Indent, "FOR LANDING"},
    {22, 5, C, Plain, "USE FLAP 2"},
    {22, 6, C, Plain, kBlank},
    {22, 7, C, Indent, "LDG DIST PROC ... APPLY"},
    {22, 8, C, Plain, kBlank},
    {23, 1, W, Plain, "A/C FL      CAN ALT TGT"},
    {23, 2, W, Plain, kBlank},
    {23, 3, C, Plain, " 390          8000 "},
    {23, 4, C, Plain, " 350          6500 "},
    {23, 5, C, Plain, " 300          5000 "},
    {23, 6, C, Plain, " 250          2500 "},
    {23, 7, C, Plain, "<200             0 "},
    {23, 8, W, Indent, "DURING FINAL APP "},
    {23, 9, C, Plain, "MAN V/S CTL ... UP "},
    {24, 1, W, Under, "IF PERFORMANCE PERMITS"},
    {24, 2, C, Indent, "-X BLEED...OPEN"},
    {24, 3, W, Plain, "IF NO ENG 2 DMAGE"},
    {24, 4, G, Plain, "CONSIDER ENG 2 RELIGHT"},
    {24, 5, G, Plain, "ONE PACK ONLY IF WAI ON"},
    {24, 6, G, Plain, kBlank},
    {25, 1, W, Under, "IF PERFORMANCE PERMITS"},
    {25, 2, C, Indent, "-X BLEED...OPEN"},
    {25, 3, W, Plain, "IF NO ENG 1 DMAGE"},
    {25, 4, G, Plain, "CONSIDER ENG 1 RELIGHT"},
    {25, 5, G, Plain, "ONE PACK ONLY IF WAI ON"},
    {25, 6, G, Plain, kBlank},
    {26, 1, R, Plain, "~9DUAL HYD LO PR"},
    {26, 2, C, Plain, "GPWS FLAP MODE ... OFF"},
    {26, 3, C, Indent, "FOR LDG ... USE FLAP 2"},
    {26, 4, W, Indent, "FOR LDG GRAVITY EXT :"},
    {26, 5, C, Plain, "MAX SPEED ... 200KTS"},
    {26, 6, C, Plain, "L/G GRAVITY EXT ... DN"},
    {26, 7, W, Indent, "WHEN L/G DOWN/LOCKED:"},
    {26, 8, C, Plain, "L/G ... DOWN"},
    {26, 9, C, Plain, "APPP SPD ...VLS + 10KTS"},
    {26, 10, C, Plain, "LDG DIST PROC ... APPLY"},
    {27, 1, C, Plain, "MAX SPEED ... 320/.77"},
    {27, 2, C, Plain, "MANEUVER WITH CARE"},
    {27, 3, C, Indent, "SPD BRK ...DO NOT USE"},
    {27, 4, C, Indent, "A/THR ...OFF"},
    {27, 5, C, Indent, "FOR LDG ...USE FLAP 3"},
    {27, 6, C, Plain, "GPWS LDG FLAP 3 ...ON"},
    {27, 7, W, Plain, "WHEN SPD 200 KTS:"},
    {27, 8, C, Indent, "L/G...GRVTY EXTND"},
    {27, 9, C, Plain, "APPP SPD...VREF + 25KTS"},
    {27, 10, C, Plain, "LDG DIST PROC ... APPLY"},
    {28, 1, R, Plain, "~9DUAL HYD LO PR"},
    {28, 2, W, Indent, "IF YELLOW OVHT OUT :"},
    {28, 3, C, Indent, "YELLOW ENG2 PUMP ... ON"},
    {28, 4, C, Plain, "LDG DIST PROC ... APPLY"},
    {29, 1, R, Plain, "~9DUAL HYD LO PR"},
    {29, 2, W, Indent, "IF GREEN OVHT OUT :"},
    {29, 3, C, Indent, "GREEN ENG1 PUMP ... ON"},
    {29, 4, C, Indent, "A/THR ...OFF"},
    {29, 5, C, Indent, "FOR LDG ...USE FLAP 3"},
    {29, 6, C, Indent, "GPWS LDG FLAP 3 ...ON"},
    {29, 7, C, Indent, "L/G...GRVTY EXTND"},
    {29, 8, C, Plain, "APPP SPD...VREF + 25KTS"},
    {29, 9, C, Plain, "LDG DIST PROC ... APPLY"},
    {30, 1, R, Plain, "~9DUAL HYD LO PR"},
    {30, 2, C, Plain, "GREEN ENG\t1 PUMP ...ON"},
    {30, 3, C, Plain, "YELLOW ENG 2 PUMP ...ON"},
    {30, 4, C, Plain, "PTU ...AUTO"},
    {30, 5, W, Indent, "IF HYD NOT RECOVERED:"},
    {30, 6, C, Indent, "FOR LDG ...USE FLAP 3"},
    {30, 7, C, Indent, "GPWS FLAP MODE ...OFF"},
    {30, 8, W, Plain, "WHEN CONF 3 AND VAPP"},
    {30, 9, C, Indent, "L/G...GRVTY EXTND"},
    {30, 10, C, Plain, "APPP SPD...VREF + 25KTS"},
    {30, 11, C, Plain, "LDG DIST PROC ... APPLY"},
    {32, 1, C, Indent, "-FOR LDG...USE FLAP 3"},
    {32, 2, C, Plain, kBlank},
    {32, 3, C, Indent, "APP SPD:VREF+10"},
    {32, 4, C, Indent, "LDG DIST PROC ...APPLY"},
    {32, 5, C, Plain, kBlank},
};

// Procedures with the "APP_PROC" label, and those whose lines the crew ticks off.
constexpr int kLabelledProcedures[] = {5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 19, 21, 26, 28, 29, 30};
// Being listed here is not enough to hide lines. DrawProcedures also wants a valid mask for the
// same procedure code, and otherwise shows every record that is not blank. All four codes are in
// the labelled list as well, so their label appears in either case.
constexpr int kMaskedProcedures[] = {21, 28, 29, 30};

// The positions stay within the five records that DrawInformation reads. Lines for the approach
// capability and the alternate law flag do not come from this table; DrawInformation appends them
// after the rows chosen here.
constexpr StatusText kInformation[] = {
    {2, 1, G, Plain, "TEST STATUS INFO L1"},
    {2, 2, C, Plain, "TEST STATUS INFO L2"},
    {3, 1, G, Plain, "PACK 1 AT FIXED TEMP"},
    {3, 2, G, Plain, "PACK 2 AT FIXED TEMP"},
    {3, 3, G, Plain, "PACK 3 AT FIXED TEMP"},
    {3, 4, G, Plain, "PACKS  AT FIXED TEMP"},
    {4, 1, G, Plain, "CTR TK FEED: MAN ONLY"},
    {4, 2, G, Plain, "INCREASED FUEL COMPSUMP"},
    {7, 1, G, Plain, "L/G CONTROL NOT AVAIL"},
    {7, 2, G, Plain, "ENG 1 APPR IDLE ONLY"},
    {7, 3, G, Plain, "ENG 2 APPR IDLE ONLY"},
    {8, 1, G, Plain, "SLATS / FLAPS SLOW"},
    {9, 1, G, Plain, "ONE PACK ONLY IF WAI ON"},
    {9, 2, G, Plain, kBlank},
    {10, 1, G, Plain, "SLATS SLOW"},
    {11, 1, G, Plain, "FLAPS SLOW"},
    {12, 1, G, Plain, "ALTN Y BRK WITH A/SKID"},
    {12, 2, G, Plain, "SLATS / FLAPS SLOW"},
    {13, 1, G, Plain, "ALTN LAW : PROT LOST"},
    {13, 2, G, Plain, "WHEN L/G DN:DIRECT LAW"},
    {13, 3, G, Plain, kBlank},
    {14, 1, G, Plain, "DIR LAW : PROT LOST"},
    {14, 2, G, Plain, "USE MANUAL STAB"},
    {14, 3, G, Plain, kBlank},
    {15, 1, G, Plain, "ALTN LAW : PROT LOST"},
    {15, 2, G, Plain, "WHEN L/G DN:DIRECT LAW "},
    {15, 3, C, Plain, "FUEL CONSUMPT INCRSD"},
    {15, 4, G, Plain, "FLAPS SLOW"},
    {16, 1, G, Plain, "SLATS / FLAPS SLOW"},
    {17, 1, G, Plain, "FLAPS SLOW"},
    {18, 1, G, Plain, "BRK Y ACCUM PR ONLY"},
    {18, 2, G, Plain, "SLATS SLOW"},
    {20, 1, G, Plain, "SLATS / FLAPS SLOW"},
};

// For code 3 each pack line depends on its own flag: position 1, "PACK 1 AT FIXED TEMP", on
// informationShown[0], and position 4, the line for the packs together, on informationShown[3].
// Other codes ignore the flags and show all their lines. There is no validity mark as there is for
// procedures, so with all flags zero code 3 adds no table lines.
constexpr int kMaskedInformation[] = {3};

// The length N is deduced from the array, so a code can be added to a list without keeping a
// count. It accepts a real array and not a pointer, which would have lost its length.
template <size_t N> bool Listed(const int (&codes)[N], int code)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// Copies the rows of one code into the buffer at their positions. It does not clear anything, so
// the caller empties the buffer first, and a code without rows leaves it as it was. For code 4 in
// kLimitations, two rows match and fill buffer[0] and buffer[1], while the other records stay
// empty.
void Fill(EcamLineRecord* buffer, int records, const StatusText* table, size_t rows, int code)
{
    // Runs through the whole table without stopping after a match, since a code usually has
    // several rows. If two rows share a code and a position, the later one wins.
    for (size_t i = 0; i < rows; ++i) {
        const StatusText& t = table[i];
        // The position test protects the index below: 0 would give buffer[-1], and records + 1
        // would land one past the end.
        if (t.code != code || t.position < 1 || t.position > records)
            continue;
        EcamLineRecord& r = buffer[t.position - 1];
        // The text goes in as an argument to "%s" and not as the format itself, so a percent sign
        // in a table text would be copied and not interpreted. The sizeof gives the room in the
        // record, as text is an array member.
        FormatText(r.text, sizeof r.text, "%s", t.text);
        // Text, attribute and colour are the fields set here. Any other field keeps what the
        // buffer held, which is zero after ClearBuffer.
        r.attributes = t.attribute;
        r.colourCode = t.colour;
    }
}

} // namespace

// Expects a cleared buffer, as DrawLimitations provides. An unknown code matches neither table,
// writes nothing and so leaves the section without lines.
void CDisplayStatus::SelectLimitations(int code)
{
    // The speed codes are tried first, and a match returns at once. Code 22 finds 230 knots,
    // writes one record and does not go on to kLimitations.
    for (const SpeedLimitation& s : kSpeedLimitations)
        if (s.code == code) {
            SetMaxSpeedLimitation(s.knots);
            return;
        }
    // std::size takes the row count from the array, so rows can be added to the table without
    // changing this call.
    Fill(m_buffer, kBufferRecords, kLimitations, std::size(kLimitations), code);
}

// Works on the first record alone and leaves the others untouched, so lines from an earlier
// selection remain unless the buffer was cleared.
void CDisplayStatus::SetMaxSpeedLimitation(int knots)
{
    EcamLineRecord& r = m_buffer[0];
    // The two blanks before the dots match the fixed speed lines in kLimitations. With 230 knots
    // the text is 20 characters long.
    FormatText(r.text, sizeof r.text, "MAX SPD  ... %d KTS", knots);
    // Set explicitly, so the record is plain and green even when an earlier selection had left an
    // underlined or coloured line here.
    r.attributes = Plain;
    r.colourCode = G;
}

// Fills the buffer and may raise two flags that DrawProcedures reads afterwards. It does not reset
// them: calling it for 21 and then for 4 without a reset would leave both raised, although code 4
// is in neither list.
void CDisplayStatus::SelectProcedure(int code)
{
    Fill(m_buffer, kBufferRecords, kProcedures, std::size(kProcedures), code);
    // Checked apart from the rows, so a code in the list would get its label even if the table had
    // no lines for it. Code 16 is labelled but not masked, and all its lines are shown.
    if (Listed(kLabelledProcedures, code))
        m_labelWanted = true;
    // Code 28 raises both flags, after which the progress block decides which of its four lines
    // appear.
    if (Listed(kMaskedProcedures, code))
        m_proceduresMasked = true;
}

// Follows the same pattern as SelectProcedure with one flag: the caller clears the buffer and
// lowers m_informationMasked, and this method fills the records and can only raise the flag.
void CDisplayStatus::SelectInformation(int code)
{
    Fill(m_buffer, kBufferRecords, kInformation, std::size(kInformation), code);
    // Has to be settled before DrawInformation starts its loop, which tests the flag for every
    // record.
    if (Listed(kMaskedInformation, code))
        m_informationMasked = true;
}
