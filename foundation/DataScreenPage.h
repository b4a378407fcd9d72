// The page writer through which a model puts its debug page on the data
// screen: the 20 lines of 24 characters in the shared block, written only
// while the model's page is the selected one.
#pragma once

#include <cstdint>

struct SimBlock;

// The data screen's text area: 20 lines of 24 bytes, then the selected page
// and sub-page. Another program attached to the block selects a page there.
inline constexpr int kDataScreenLines = 20;
inline constexpr int kDataScreenLineSize = 24;

// A writer's set-up, filled by the owning model.
struct DataScreenPageSetup {
    int32_t pageNumber;  // 0: the page is never selected
    int32_t lastSubPage; // highest sub-page index
    char title[40];
    SimBlock* data;
};

// Clears the whole data-screen area, then selects no model page, sub-page 1.
void ResetDataScreenArea(SimBlock& sim);

class CDataScreenPage {
public:
    CDataScreenPage();
    ~CDataScreenPage();

    void Initialise(const DataScreenPageSetup& setup);
    // The same from its parts; the title is cut to the set-up's field.
    void Initialise(SimBlock* sim, int pageNumber, int lastSubPage, const char* title);

    // The sub-page to write, or -1 when this page is not selected. Wraps the
    // sub-page into range in the block and writes the title line.
    int WriteTitle();

    // Line numbers are limited to 0..19; texts are cut to 23 characters.
    void ClearLine(int line);
    void WriteLineText(int line, const char* text);
    void WriteLineInt(int line, const char* format, int32_t value);
    void WriteLineDouble(int line, const char* format, double value);
    void WriteLineString(int line, const char* format, const char* text);
    void WriteLastLine(const char* text);

    static char BoolChar(bool value) { return value ? 'T' : 'F'; }
    // "OPEN" or "CLOSED", valid until the next call on this writer.
    const char* OpenClosedText(bool open);

private:
    char* Line(int line);

    SimBlock* m_sim = nullptr;
    DataScreenPageSetup m_setup;
    char m_titleLine[40];
    char m_valueText[20];
};
