// Reads the trainer's ini file "Kestro.ini" at start-up: the folders and
// data-file names into text fields of the SimBlock, the font sizes and the
// iteration rate into its int fields, and the main pictures, the cockpit
// layout and the layout question into the reader itself. Every step posts a
// line into the start-up message area. ReadOptionFile reads the simulation
// options of an option file the same way.
#pragma once

#include <memory>
#include <string>

#include "foundation/IniFileReader.h"
#include "foundation/SimFieldTypes.h"
#include "foundation/ViewInitialise.h"

struct SimBlock;

class CIniRead : public Ini_File_Reader {
public:
    static constexpr int kPathSize = 1000;

    // Required-item bits of ReadIniFile.
    enum Required : int {
        kMainPicture = 0x1,
        kFixData = 0x2,
        kCockpitPanelBitMaps = 0x4,
        kSidStar = 0x8,
        kProgramPath = 0x20,
        kHelpFile = 0x40,
        kWaypointAirways = 0x80,
        kCompanyRoutesSounds = 0x100,
        kAirwaysIntercept = 0x200,
        kLogFilePath = 0x400,
        kRunways = 0x800,
        kVorData = 0x1000,
        kNdbData = 0x2000,
        kNavData = 0x4000,
        kAirports = 0x8000,
    };

    CIniRead(SimBlock* sim, const char* iniFileName);
    ~CIniRead() override;

    CIniRead(const CIniRead&) = delete;
    CIniRead& operator=(const CIniRead&) = delete;

    bool ReadIniFile(int requiredItems, int readingDepth);
    // Only "DIRECTORY_PATHS" / "LogFilePath", into the caller's buffer.
    bool ReadIniFile(char* folder, int size);
    bool ReadOptionFile(int unused);

    const char* GetMainPicture() const { return m_mainPicture; }
    const char* GetFoMainPicture() const { return m_foMainPicture; }
    unsigned char GetLayout() const { return m_foLayout; }
    bool AskAtStartUp() const { return !m_dontAsk; }
    int GetReadingDepth() const { return m_readingDepth; }
    const std::string& GetFailureText() const { return m_failure; }

    static bool IsTrueText(const char* text);
    static bool ParseDoubleText(const char* text, double* out);
    static bool ParseIntText(const char* text, int* out);

private:
    struct Request {
        Ini_File_Reader* reader;
        const char* section;
        const char* item;
        char* destination;
        int size;
    };

    bool GetInitData(const Request& request, bool post);
    bool Get(const char* section, const char* item, char* destination, int size, bool post);
    bool BeginPass(const char* heading, const char* source);
    void CloseFile();
    void Post(const char* source, const char* text);
    void Warn(const char* warning, const char* consequence);
    bool ReadIterationRate();

    // Option-file steps.
    void ReadJoystick();
    void ReadCallOuts();
    void SetGpwsDefaults();
    void ReadGpwsThresholds();
    void ReadDisplayOptions();
    bool ReadMainOptionFlag(const char* item, SimField<uint8_t> flag);

    char m_mainPicture[kPathSize];
    char m_foMainPicture[kPathSize];
    char m_message[1024];
    int m_readingDepth = 4;
    unsigned char m_foLayout = 0;
    bool m_dontAsk = false;
    ViewInitialise m_view;
    std::unique_ptr<Ini_File_Reader> m_passReader;
    SimBlock* m_sim = nullptr;
    std::string m_iniName;
    std::string m_failure;
    // A path item whose value does not fit its field was met: the pass ends
    // with the failure text rather than go on with a cut path.
    bool m_pathTooLong = false;
};
