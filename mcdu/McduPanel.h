// The drawn MCDU of one side: 75 keys and four lamps on the bezel, the screen
// drawn from the side's screen record, the scratchpad; it writes keys and the
// scratchpad into the side's key record for the page manager.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplay.h"
#include "cockpit/BasePanel.h"
#include "cockpit/ButtonClass.h"
#include "cockpit/CockpitMcdu.h"
#include "cockpit/InputPrint.h"
#include "cockpit/LightClass.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"
#include "mcdu/McduKeyCodes.h"
#include "simdata/McduFields.h"

class CMcduPanel : public BasePanel, public kestro::CockpitMcdu {
public:
    static constexpr int kLineKeys = 12;
    static constexpr int kSlewKeys = 4;
    static constexpr int kPageKeys = 13;
    static constexpr int kCharacterKeys = 41;
    static constexpr int kOverflyIndex = 28;
    static constexpr int kLights = 4;
    // What the key record can carry: the pilot sees what the page gets.
    static constexpr int kScratchpadLimit = 24;
    static constexpr int kHoldDownLimit = 22;

    CMcduPanel();
    ~CMcduPanel() override;

    // ---- Panel slots ----
    void RegisterVersions() override;
    void UpdateIndications() override {}
    void SetAircraftFit(int fit) override { BasePanel::SetAircraftFit(fit); }
    bool IsAircraftFitValid() override;

    // ---- Cockpit manager ----
    // folder: the cockpit bitmap folder; top and left in the main picture;
    // side 0 or 1 (another side is refused).
    bool Initialise(const char* folder, int yOffset, int xOffset, int side, double scale);
    bool Initialise(const char* folder, int yOffset, int xOffset, int side) override
    {
        return Initialise(folder, yOffset, xOffset, side, 1.0);
    }
    const char* GetErrorText() override { return m_report.GetErrorText(); }
    void SetScreenLinePositions() override;
    void PlaceScreen(const kestro::McduScreenPlacement& placement) override;
    void RefreshScreenCopy() override;
    void Update(const CockpitMouseRecord* mouse) override;
    // A character typed on the keyboard; '&' is CLR.
    void TypeCharacter(char c) override;
    void Draw(CDC* dc) override;
    // Draws the panel unless what it shows is what it was last drawn with
    // into the same picture; true when drawn.
    bool DrawIfChanged(CDC* dc) override;
    void ForgetShown() override { m_drawn = DrawnPrint{}; }

    // ---- Screen ----
    // Takes the screen's copy (and the message it carries), then draws it.
    void DrawScreen(CDC* dc);

    // ---- State, for the cockpit and the tests ----
    int GetSide() const { return m_side; }
    bool IsPlaced() const { return m_placed; }
    const char* GetScratchpad() const { return m_scratchpad; }
    bool IsScratchpadShown() const { return m_scratchpadShown; }
    bool IsMessageShown() const { return m_messageFlag; }
    int GetMessageColour() const { return m_messageColour; }
    bool GetLampState(int lamp) const { return m_lampStates[lamp < 0 || lamp >= kLights ? 0 : lamp]; }
    int GetClearHoldState() const { return m_clrHoldState; }
    const CButtonClass& GetLineKey(int i) const { return m_lineKeys[i]; }
    const CButtonClass& GetSlewKey(int i) const { return m_slewKeys[i]; }
    const CButtonClass& GetPageKey(int i) const { return m_pageKeys[i]; }
    const CButtonClass& GetCharacterKey(int i) const { return m_characterKeys[i]; }
    const CButtonClass& GetClearKey() const { return m_clearKey; }
    const LightClass& GetLight(int i) const { return m_lights[i]; }
    McduInputRecord* GetInputRecord() const { return m_input; }

    struct Geometry {
        int left, top, right, bottom;
        int width, height;
        int titleHeight, linePitch, columnWidth;
        int largeHeight, smallHeight, heightDifference, boxSize;
        // Rows of a box or bracket below its text's top, in the large and
        // the small font; where a label line's text starts above its data
        // line's cells, and a data line's small text below them (on the
        // large text's baseline).
        int boxTop, boxBottom, smallBoxTop, smallBoxBottom;
        int labelOffset, smallDataOffset;
        int scratchpadY;
    };
    const Geometry& GetGeometry() const { return m_geometry; }
    POINT GetCell(int row, int column) const { return m_cells[row][column]; }
    // The left edge of a column of the screen (0..24).
    int ColumnX(int column) const { return m_geometry.left + static_cast<int>(column * m_columnPitch); }

private:
    bool InitialiseLights(const char* folder);
    bool InitialiseKeys(const char* folder);
    bool InitialiseKey(CButtonClass& key, int id, const char* folder, const char* name, int x, int y);

    void UpdateMessageAcknowledge(bool raise);
    void AcknowledgeMessage();
    void TakeMessage();
    void UpdateLights();
    void AllLightsOff();
    int ScanLineSelectKeys(const CockpitMouseRecord* mouse);
    void SendLineSelectKey(int id);
    bool ScanPageKeys(const CockpitMouseRecord* mouse);
    bool ScanCharacterKeys(const CockpitMouseRecord* mouse);
    bool ScanClearKey(const CockpitMouseRecord* mouse);
    void ClearHoldDown();
    void SetClearRequest(bool on);
    void SetClearWithText();
    void RaiseClearFlag();
    void AddScratchpadCharacter(char c);
    void AppendToScratchpad(char c);
    void RemoveScratchpadCharacter();
    void ClearScratchpad();
    bool IsScratchpadEmpty() const { return m_scratchpad[0] == '\0'; }
    void CopyScratchpadToInput();
    void LogLineSelectKey(McduKey code);
    void LogFunctionKey(McduFunctionKey code);

    void SetUpCharacterPositions();
    // The screen's 14 lines of text top to bottom: the title, a label and a
    // data line per row, the scratchpad. A line's rows, first and past the
    // last: those of its capitals, and those its drawing is held to.
    static constexpr int kScreenLines = 14;
    struct LineBand {
        int top, bottom;
    };
    LineBand CapitalsOfLine(int line) const;
    // The rows without ink between a line and the next: at least one row of
    // the picture the screen is drawn into, at every scale.
    LineBand PartingBelow(int line) const;
    LineBand BandOfLine(int line) const;
    // While it lives, the canvas draws only inside a line's band.
    class ClippedLine {
    public:
        ClippedLine(const CMcduPanel& panel, int line);
        ~ClippedLine();
        ClippedLine(const ClippedLine&) = delete;
        ClippedLine& operator=(const ClippedLine&) = delete;

    private:
        CDC* m_dc;
        int m_saved = 0;
    };
    void DrawTitle(const McduScreenRecord& screen);
    void DrawDataLines(const McduScreenRecord& screen);
    void DrawLabelLines(const McduScreenRecord& screen);
    bool DrawScratchpad();
    void ClearMissWrite();
    void DrawAttributedCharacter(char c, int x, int y, bool large, int colourBits);
    void DrawCharacter(int x, int y, char c, COLORREF colour, bool large);

    int m_linePositions[6] = {};
    bool m_useLinePositions = false;
    bool m_slewSwap = true;
    BaseDisplay* m_canvas = nullptr;
    bool m_placed = false;
    int m_side = 0;
    CButtonClass m_lineKeys[kLineKeys];
    CButtonClass m_slewKeys[kSlewKeys];
    CButtonClass m_pageKeys[kPageKeys];
    CButtonClass m_characterKeys[kCharacterKeys];
    CButtonClass m_clearKey;
    LightClass m_lights[kLights];
    Zelk_Remember m_keyLatch;
    McduInputRecord* m_input = nullptr;
    McduScreenRecord* m_screen = nullptr;
    McduScreenRecord m_copy{};
    bool m_scratchpadShown = false;
    char m_scratchpad[kScratchpadLimit + 2] = {};
    bool m_messageFlag = false;
    int m_messageColour = 0;
    DrawnPrint m_drawn;
    bool DrawPanel(CDC* dc, bool always);
    // The screen's copy and the message taken over, ahead of the draw.
    void TakeScreen();
    void AddScreenPrint(InputPrint& print) const;
    // Draws the copy TakeScreen took; false when a scratchpad it could not
    // draw was cleared (the next draw is not skipped).
    bool DrawTakenScreen();
    Geometry m_geometry{};
    double m_columnPitch = 0.0; // the screen's width over its 24 columns
    POINT m_cells[6][25] = {};
    int m_pressedKey = -1;
    bool m_ready = false;
    int m_clrHoldState = 0;
    int m_clrHoldCount = 0;
    int m_stepCount = 0;
    bool m_clrHeld = false;
    bool m_characterRemoved = false;
    int m_acknowledgeCount = 0;
    bool m_logArmed = false;
    bool m_typedClear = false; // a typed CLR's flag stays up until the turn after next
    Zelk_Remember m_pageKeyLatch;
    LogFileClass m_log;
    Zelk_Remember m_clrLatch;
    Zelk_Remember m_lampLatches[kLights];
    bool m_lampStates[kLights] = {};
};
