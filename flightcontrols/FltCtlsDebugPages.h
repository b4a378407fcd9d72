// The flight-control system's debug pages on the data screen.
#pragma once

#include <cstdint>

class SimBlock;
class CA320FltCtls;

// Writes a model's page into the data screen's text area while its page
// group is the selected one: 20 lines of 24 characters, line 0 the title.
class FltCtlsPageWriter {
public:
    void Initialise(SimBlock* sim, int pageGroup, int lastSubPage, const char* title);
    // The sub-page to write, or -1 when the group is not selected; brings the
    // selected sub-page into range (below 0 the last, beyond it 0).
    int WriteTitle();

    void Clear(int line);
    void Text(int line, const char* text);
    void Double(int line, const char* format, double value);
    void Char(int line, const char* format, char value);
    void String(int line, const char* format, const char* text);
    void Bool(int line, const char* format, bool value) { Char(line, format, value ? 'T' : 'F'); }

private:
    char* Line(int line);

    SimBlock* m_sim = nullptr;
    int m_pageGroup = 0;
    int m_lastSubPage = 0;
    const char* m_title = "";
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
