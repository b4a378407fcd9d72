/*
 * Loads the program's start-up settings from the ini file into the shared simulation block and a
 * few members, posting progress and problems as it goes. A pass starts with BeginPass, which makes
 * the reader, runs lookups through Get and GetInitData, and ends in CloseFile on success and on
 * failure alike. GetInitData leaves its reason in m_failure and flags an overlong path in
 * m_pathTooLong; ReadIniFile uses both to decide between stopping, warning and going on. The text
 * parsers at the end use no state.
 */
#include "foundation/IniRead.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

namespace {

// One row for each setting that goes straight into a text field of the block. A row's failure ends
// the pass when its bit is among the required ones or its path is too long.
struct IniItem {
    const char* section;
    const char* item;
    SimText<1000> field;
    // A bit can stand for several rows: SID and STAR share one, so requiring it requires both. 0
    // means the row is not required by any caller.
    int bit;
    // Also posted when an optional item's path is too long.
    const char* requiredMessage;
    const char* warning; // null: nothing when missing and not required
    const char* consequence;
};

// Read from top to bottom, and a failure that stops the pass leaves the later fields as they were.
// "FixData" appears twice on purpose of its two destinations, FixFile and WaypointFile.
const IniItem kIniItems[] = {
    {"DIRECTORY_PATHS", "CockpitPanelBitMaps", CockpitBitmapFolder, CIniRead::kCockpitPanelBitMaps,
     "Cockpit Bit Map path not found in ini file", nullptr, nullptr},
    {"DIRECTORY_PATHS", "ProgramPath", ProgramFolder, CIniRead::kProgramPath, "Program path not found in ini file",
     nullptr, nullptr},
    // 3 and 4, the main pictures, go into the reader (see ReadIniFile).
    {"FILES", "HelpFile", HelpFile, CIniRead::kHelpFile, "Help File name not found in ini file",
     "help file not identified in the Ini file", "No help file available"},
    {"FILES", "FixData", FixFile, CIniRead::kFixData, "Fix Data File name not found in ini file", nullptr, nullptr},
    {"FILES", "VorData", VorFile, CIniRead::kVorData, "Vor Data File name not found in ini file", nullptr, nullptr},
    {"FILES", "NdbData", NdbFile, CIniRead::kNdbData, "Ndb Data File name not found in ini file", nullptr, nullptr},
    {"FILES", "FixData", WaypointFile, CIniRead::kWaypointAirways, "Waypoint Data File name not found in ini file",
     nullptr, nullptr},
    {"FILES", "SID", SidFile, CIniRead::kSidStar, "SID Data File name not found in ini file", nullptr, nullptr},
    {"FILES", "STAR", StarFile, CIniRead::kSidStar, "STAR Data File name not found in ini file", nullptr, nullptr},
    {"FILES", "Runways", RunwayFile, CIniRead::kRunways, "Runway File name not found in ini file", nullptr, nullptr},
    {"FILES", "Airways", AirwaysFile, CIniRead::kWaypointAirways, "Airways Data File name not found in ini file",
     nullptr, nullptr},
    {"FILES", "Airports", AirportFile, CIniRead::kAirports, "Airports Data File name not found in ini file", nullptr,
     nullptr},
    {"DIRECTORY_PATHS", "CompanyRoutes", CompanyRoutesFolder, CIniRead::kCompanyRoutesSounds,
     "Company Routes path not found in ini file", "Company routes file not identified in the Ini file",
     "No company routes available for city pairs"},
    {"FILES", "AirwaysIntercept", AirwaysInterceptFile, CIniRead::kAirwaysIntercept,
     "Airways Intercepts File name not found in ini file", nullptr, nullptr},
    {"FILES", "MAPP", MappFile, 0, nullptr, nullptr, nullptr},
    {"DIRECTORY_PATHS", "NavData", NavDataFolder, CIniRead::kNavData, "Nav Data Path not found in ini file", nullptr,
     nullptr},
    {"DIRECTORY_PATHS", "LogFilePath", LogFileFolder, CIniRead::kLogFilePath, "Log File Path not found in ini file",
     "Log File Path not identified in the Ini file", "No Flight plan printing or log files available"},
};

// Number of the ini items above that come before the two main pictures.
constexpr int kItemsBeforePictures = 2;

// atoi of at most the first 9 characters.
int AtoiOf9(const char* value)
{
    // Nine digits always fit an int; "1234567890" reads as 123456789.
    char nine[10];
    CopyText(nine, value, sizeof nine);
    return std::atoi(nine);
}

// Changes a to z only, whatever the locale; other bytes stay as they are.
void ToUpper(char* text)
{
    for (char* p = text; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 32);
}

// "..\" (or "../") at the start of a value names the program's own folder.
bool IsProgramRelative(const char* v)
{
    return v[0] == '.' && v[1] == '.' && (v[2] == '\\' || v[2] == '/');
}

} // namespace

// The message block is set before any pass can post. A null sim gives a null block, and
// ReadIniFile into the block then refuses to run.
CIniRead::CIniRead(SimBlock* sim, const char* iniFileName) : m_sim(sim), m_iniName(iniFileName ? iniFileName : "")
{
    m_mainPicture[0] = m_foMainPicture[0] = m_message[0] = '\0';
    ViewInitialise::SetMessageBlock(sim ? &sim->Record(StartupMessages) : nullptr);
}

CIniRead::~CIniRead()
{
    CloseFile();
}

void CIniRead::Post(const char* source, const char* text)
{
    if (source)
        m_view.PostInitMessage(source, text);
    else
        m_view.PostInitMessage(text);
}

void CIniRead::Warn(const char* warning, const char* consequence)
{
    m_view.PostInitWarning(warning, m_failure.c_str(), consequence);
}

void CIniRead::CloseFile()
{
    // Does nothing once the pass is closed, so the destructor cannot clear a message block that
    // another object has set since.
    if (!m_passReader)
        return;
    m_passReader.reset();
    ViewInitialise::SetMessageBlock(nullptr);
}

// On false no reader is left behind, so the caller returns without closing. A null heading leaves
// out the announcement.
bool CIniRead::BeginPass(const char* heading, const char* source)
{
    m_passReader = std::make_unique<Ini_File_Reader>();
    if (heading) {
        FormatText(m_message, sizeof m_message, "%s%s", heading, m_iniName.c_str());
        Post(nullptr, m_message);
    }
    if (!m_passReader->OpenFile(m_iniName)) {
        // Copied first because the text comes from the reader that CloseFile destroys.
        CopyText(m_message, m_passReader->GetErrorText(), sizeof m_message);
        Post(source, m_message);
        CloseFile();
        return false;
    }
    return true;
}

// Fetches one item, expands a path relative to the program, and for a section with "FILE" in its
// name also proves that the file opens. False always comes with a reason in m_failure. Values from
// other sections, such as OPTIONS, are cut to the destination without a report.
bool CIniRead::GetInitData(const Request& r, bool post)
{
    m_failure.assign(" ");
    char value[Ini_File_Reader::kLineSize];
    if (!r.reader || !r.reader->LookForValue(r.section, r.item, value, sizeof value)) {
        // Not in the file: nothing, not what a block still holds from an
        // earlier start (a block found still there is attached as it is).
        if (r.destination && r.size > 0)
            r.destination[0] = '\0';
        m_failure.assign("Tag >").append(r.item).append("< not found under Title >").append(r.section);
        m_failure.append("< in initialisation file");
        return false;
    }
    const char* v = SkipSpaces(value);
    std::string path;
    // With the program in /opt/app, "..\Data\Fix.txt" becomes "/opt/app/Data\Fix.txt"; the
    // remaining backslash is left to ResolveFileName when the file is opened.
    if (IsProgramRelative(v)) {
        char folder[1024];
        GetExeFolder(folder, sizeof folder);
        path = std::string(folder) + "/" + (v + 3);
    } else {
        path = v;
    }
    // A folder or file name that does not fit where it goes is refused: a
    // cut one would name another folder or file.
    const bool isPath = std::strcmp(r.section, "DIRECTORY_PATHS") == 0 || std::strstr(r.section, "FILE");
    // The path needs room for its terminator, so size 10 takes 9 characters. A value that fills
    // the line buffer is refused too, since it may already have been cut on reading.
    if (isPath && (static_cast<int>(path.size()) >= r.size || std::strlen(value) >= sizeof value - 1)) {
        m_failure.assign("Tag >").append(r.item).append("< under Title >").append(r.section);
        m_failure.append("< names a path longer than ").append(std::to_string(r.size - 1));
        m_failure.append(" characters; it is not cut to fit and not used");
        // Stays set until the next ReadIniFile into the block, and makes even an optional item end
        // that pass.
        m_pathTooLong = true;
        return false;
    }
    // Stored before the file is tried, so a false return for an unopenable file still leaves its
    // name in the destination.
    CopyText(r.destination, path.c_str(), r.size);

    // Opened only as a test and closed again. Folders from DIRECTORY_PATHS are not tested.
    if (std::strstr(r.section, "FILE")) {
        std::string why;
        FILE* f = OpenRegularFile(path.c_str(), "r", why);
        if (!f) {
            m_failure.assign("Tag >").append(r.item).append("< identifies >").append(path);
            // A name that is there but no file (a FIFO, a folder) says what it is.
            struct stat st {};
            if (::stat(ResolveFileName(path.c_str()).c_str(), &st) != 0)
                m_failure.append("<  but it appears not to exist");
            else
                m_failure.append("< : ").append(why);
            return false;
        }
        std::fclose(f);
    }
    if (post) {
        FormatText(m_message, sizeof m_message, "Using Data File : %s", r.destination ? r.destination : "");
        Post("CIniRead::GetInitData", m_message);
    }
    return true;
}

bool CIniRead::Get(const char* section, const char* item, char* destination, int size, bool post)
{
    return GetInitData(Request{m_passReader.get(), section, item, destination, size}, post);
}

// Zero is stored first, so a missing or empty value leaves 0 and not a rate from an earlier start.
// An empty value still counts as found and returns true.
bool CIniRead::ReadIterationRate()
{
    (*m_sim)[IterationRate] = 0;
    char value[10] = "";
    if (!Get("OPTIONS", "IterationRate", value, sizeof value, false))
        return false;
    if (value[0] != '\0')
        (*m_sim)[IterationRate] = AtoiOf9(value);
    return true;
}

// Depth 0 stops after the files, fonts, layout and DONT_ASK; depth 1 adds the iteration rate;
// other depths add the sound folder. Bits in requiredItems turn a missing item from a warning into
// a failure.
bool CIniRead::ReadIniFile(int requiredItems, int readingDepth)
{
    m_readingDepth = readingDepth;
    if (!m_sim)
        return false;
    if (!BeginPass("Reading Ini File ... ", "CIniRead::ReadIniFile"))
        return false;

    // Posts the general message and then the exact reason, and returns false so that callers can
    // return its result directly.
    auto requiredFailure = [this](const char* message) {
        Post("CIniRead::ReadIniFile", message);
        Post(nullptr, m_failure.c_str());
        CloseFile();
        return false;
    };
    m_pathTooLong = false;
    // True means that the pass may go on, not that the item was found.
    auto readItem = [&](const IniItem& it) {
        if (Get(it.section, it.item, m_sim->TextBuffer(it.field), kPathSize, true))
            return true;
        if (m_pathTooLong || (it.bit && (requiredItems & it.bit)))
            return requiredFailure(it.requiredMessage);
        if (it.warning)
            Warn(it.warning, it.consequence);
        return true;
    };

    for (int i = 0; i < kItemsBeforePictures; ++i)
        if (!readItem(kIniItems[i]))
            return false;
    // The two pictures are kept in this object instead of the block, so they are read outside the
    // table, between its second and third rows.
    if (!Get("FILES", "MainPicture", m_mainPicture, kPathSize, true) &&
        (m_pathTooLong || (requiredItems & kMainPicture)))
        return requiredFailure("Main Picture File name not found in ini file");
    // No required bit exists for this one; only an overlong path stops the pass.
    if (!Get("FILES", "FoMainPicture", m_foMainPicture, kPathSize, true) && m_pathTooLong)
        return requiredFailure("First officer's main picture file name too long");
    for (size_t i = kItemsBeforePictures; i < sizeof kIniItems / sizeof kIniItems[0]; ++i)
        if (!readItem(kIniItems[i]))
            return false;

    static const struct {
        const char* item;
        SimField<int32_t> field;
    } fonts[] = {{"LargeFont", LargeFont}, {"SmallFont", SmallFont},       {"TitleFont", TitleFont},
                 {"EcamFont", EcamFont},   {"FmcLargeFont", FmcLargeFont}, {"FmcSmallFont", FmcSmallFont}};
    // Collected so that one message covers all six fonts. A font that is missing or empty leaves
    // its field untouched, while those found are still stored.
    bool fontFailed = false;
    for (const auto& font : fonts) {
        char value[10] = "";
        if (!Get("OPTIONS", font.item, value, sizeof value, false)) {
            fontFailed = true;
            continue;
        }
        if (value[0] != '\0')
            (*m_sim)[font.field] = AtoiOf9(value);
    }
    if (fontFailed)
        Post("CIniRead::ReadIniFile", "No Font Sizes found :: Defaults Used");

    char layout[30] = "";
    bool captain = false;
    if (Get("OPTIONS", "LAYOUT", layout, sizeof layout, false)) {
        // Makes the comparison ignore case, so "fmgs_capt" selects the captain's layout too.
        ToUpper(layout);
        captain = std::strstr(layout, "FMGS_CAPT") != nullptr;
    }
    // A missing LAYOUT item ends up here as well, like any layout without FMGS_CAPT.
    if (!captain)
        m_foLayout = 1;

    char dontAsk[30] = "";
    m_dontAsk = Get("OPTIONS", "DONT_ASK", dontAsk, sizeof dontAsk, false) && IsTrueText(dontAsk);

    if (readingDepth == 0) {
        CloseFile();
        return true;
    }
    // Warn adds m_failure, still set by the lookup that has just failed.
    if (!ReadIterationRate())
        Warn("Iteration rate no specified", "Default value used, if required");
    if (readingDepth == 1) {
        CloseFile();
        return true;
    }
    if (!Get("DIRECTORY_PATHS", "SoundFiles", m_sim->TextBuffer(SoundFolder), kPathSize, true)) {
        // The sound folder shares its bit with the company routes, so requiring one requires both.
        if (requiredItems & kCompanyRoutesSounds) {
            Post("CIniRead::ReadIniFile", m_failure.c_str());
            CloseFile();
            return false;
        }
        Warn("Sound file not identified in the Ini file", "No Sounds available for program");
    }
    CloseFile();
    return true;
}

// Fetches just the log folder into the caller's buffer and needs no simulation block. A size of 0
// passes this first test but fails in GetInitData, where no path fits.
bool CIniRead::ReadIniFile(char* folder, int size)
{
    if (size < 0 || !folder) {
        CopyText(m_message, "Given size of path string is too small", sizeof m_message);
        Post("CIniRead::ReadIniFile", m_message);
        return false;
    }
    if (!BeginPass(nullptr, "CIniRead::ReadIniFile"))
        return false;
    if (!Get("DIRECTORY_PATHS", "LogFilePath", folder, size, true)) {
        CopyText(m_message, m_passReader->GetErrorText(), sizeof m_message);
        Post("CIniRead::ReadIniFile", m_message);
        CloseFile();
        return false;
    }
    CloseFile();
    return true;
}

// Takes 1 to 10 characters with "True", "true" or "TRUE" anywhere in them. Unlike the reader's
// flag lookup, "1" is not true here.
bool CIniRead::IsTrueText(const char* text)
{
    if (!text)
        return false;
    // Looks at 11 characters at most, enough to tell that a text is too long without reading all
    // of it.
    const size_t n = strnlen(text, 11);
    if (n < 1 || n > 10)
        return false;
    return std::strstr(text, "True") || std::strstr(text, "true") || std::strstr(text, "TRUE");
}

// Accepts 2 to 20 characters, so "5" is refused and "5.0" taken. The length is the only check:
// other text stores 0 and returns true. On false, out is unchanged.
bool CIniRead::ParseDoubleText(const char* text, double* out)
{
    if (!text || !out)
        return false;
    const size_t n = strnlen(text, 21);
    if (n < 2 || n > 20)
        return false;
    *out = std::atof(text);
    return true;
}

// Same pattern with 1 to 20 characters, so a single digit is accepted; "12abc" gives 12.
bool CIniRead::ParseIntText(const char* text, int* out)
{
    if (!text || !out)
        return false;
    const size_t n = strnlen(text, 21);
    if (n < 1 || n > 20)
        return false;
    *out = std::atoi(text);
    return true;
}
