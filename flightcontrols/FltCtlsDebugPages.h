// The flight-control system's debug pages on the data screen.
#pragma once

#include <cstdint>

#include "foundation/DataScreenPage.h"

class CA320FltCtls;

// The data-screen page writer with the short names the page functions use.
class FltCtlsPageWriter : public CDataScreenPage {
public:
    void Initialise(SimBlock* sim, int pageGroup, int lastSubPage, const char* title);

    void Clear(int line) { ClearLine(line); }
    void Text(int line, const char* text) { WriteLineText(line, text); }
    void Double(int line, const char* format, double value) { WriteLineDouble(line, format, value); }
    void Char(int line, const char* format, char value) { WriteLineInt(line, format, value); }
    void String(int line, const char* format, const char* text) { WriteLineString(line, format, text); }
    void Bool(int line, const char* format, bool value) { Char(line, format, value ? 'T' : 'F'); }
};

// The 28 pages: group 2, sub-pages 0 to 27, 28 the title alone.
inline constexpr int kFltCtlsPageGroup = 2;
inline constexpr int kFltCtlsLastSubPage = 28;

// Writes the selected page of the system, if any.
void WriteFltCtlsDebugPage(CA320FltCtls& system, FltCtlsPageWriter& writer);

// The pages' texts of the codes.
const char* LawText(int law);
const char* FlapText(int configuration);
const char* ServoModeText(int mode);
const char* ControllerText(int controller);
const char* PitchModeText(int mode);
const char* StatusText(int status);
