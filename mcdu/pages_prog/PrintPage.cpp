/*
 * Shows a menu of three printable flight reports, then builds the chosen one as plain text in the
 * log folder and hands it to the platform's print command. Update redraws the page, passes a fresh
 * key press to ManagePrintFunction and picks the next page. The preflight and in-flight reports
 * are written anew at each request, while the end-of-flight request prints the file that
 * WriteEndOfFlightReport saved earlier. All three share WriteBody, which collects the text in a
 * string so that the file is saved in one go. BindPlan has to succeed before a report can be
 * written.
 */
#include "mcdu/pages_prog/PrintPage.h"

#include "mcdu/pages_prog/FullBlock.h"

#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/SafeFile.h"
#include "platform/Shell.h"

namespace {

// Twelve display lines of at most 24 characters plus terminator. The short and empty ones are
// filled with blanks by SendFullBlock, which wipes what the page before left there.
constexpr char kBlock[12][25] = {
    "AUTO             MANUAL ", " NO", "", "", "", "", "", "", "", "", "                  ACARS ",
    "<RETURN        FUNCTION>"};
constexpr const char* kFailedHelp = "Failed to print file , sorry. ";
constexpr const char* kBlanks57 = "                                                         ";
constexpr int kLineSize = 200;

// The function-local static is built on first use and shared by every instance of the page. While
// it is empty, WriteBody falls back to the system time.
std::function<std::time_t()>& ReportClock()
{
    static std::function<std::time_t()> clock;
    return clock;
}

// Wraps at midnight and drops the odd seconds without rounding: 93784 s is 26 h 03 min 04 s and
// comes out as "02:03".
void FormatHhMm(char* text, int size, int seconds)
{
    FormatText(text, size, "%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60);
}

} // namespace

CPrintPage::CPrintPage()
    : CMcduBasePage("%Z% CPrintPage Zelk_P_0010_44 PrintPage.cpp $Revision: 1.0 $",
                    "%Z% CPrintPage Zelk_P_0010_44 PrintPage.h $Revision: 1.0 $")
{}

CPrintPage::~CPrintPage() = default;

void CPrintPage::SetReportClock(std::function<std::time_t()> clock)
{
    ReportClock() = std::move(clock);
}

// The route manager is kept as a plain pointer and not owned, so it must outlive the page. It may
// be null: WriteBody then leaves out the destination and predicted parts.
bool CPrintPage::BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    return true;
}

// Adds the slash only where the folder text lacks one, so "logs" and "logs/" both give
// "logs/FltReport.txt". With no folder the bare name is returned, which is relative to the working
// directory.
std::string CPrintPage::FolderFile(const char* name) const
{
    std::string folder = m_simBlock ? m_simBlock->GetText(LogFileFolder) : std::string();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + name;
}

// Acts on the change from no key to a key, so a key held over several updates prints once. Without
// bound shared data nothing is drawn and the page stays.
McduPageId CPrintPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    SendTitle(Item("PRINT FUNCTION", kMcduWhite, true, 0, 0));
    // The block covers all twelve lines, so it must go out before ShowPageData puts names and
    // prompts on top of it.
    SendFullBlock(*this, kBlock, kMcduWhite);
    ShowPageData();
    McduPageId next = currentPageId;
    if (m_keyReleased && key != McduKey::kNone) {
        ManagePrintFunction(key);
        if (key == McduKey::kL6)
            next = McduPageId::kAcStatus;
        else if (key == McduKey::kR6)
            next = McduPageId::kAcars;
    }
    TakeScratchpad(scratchpad);
    // Only an update without a key arms the next press. Sliding straight from one key to another
    // therefore does nothing.
    m_keyReleased = key == McduKey::kNone;
    return next;
}

void CPrintPage::ShowPageData()
{
    // The stars follow the same conditions as GetPrintRequest. Change both together, or a starred
    // prompt will ignore its key. In preflight, for example, the third row gets its star only once
    // m_reportCount is above zero.
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_fmcSharedData->FmsInputs.PhaseOfFlight);
    const bool preflight = phase == FmgsPof::Preflight;
    const bool done = phase == FmgsPof::Done;
    // A blank where the star goes, so that a prompt that loses its star shows it at once.
    const char* prompts[3] = {preflight ? "PRINT*" : "PRINT ", preflight || done ? "PRINT " : "PRINT*",
                              done || (preflight && m_reportCount > 0) ? "PRINT*" : "PRINT "};
    const char* names[3] = {"F-PLN INIT", "F-PLN INFLT", "F-PLN RPT"};
    for (int row = 0; row < 3; ++row) {
        SendText(Item(names[row], kMcduWhite, false, row, 7));
        SendText(Item(prompts[row], kMcduAmber, true, row, 18));
    }
}

// Maps a right-hand key to a report for the current phase. Preflight offers R1, and R3 if a flight
// was already reported; Done offers R3; each remaining phase offers R2 alone. So R1 in cruise
// gives kNone and the press has no effect.
int CPrintPage::GetPrintRequest(McduKey key) const
{
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_fmcSharedData->FmsInputs.PhaseOfFlight);
    if (phase == FmgsPof::Preflight) {
        if (key == McduKey::kR1)
            return kPreflight;
        if (key == McduKey::kR3 && m_reportCount > 0)
            return kEndOfFlight;
        return kNone;
    }
    if (phase == FmgsPof::Done)
        return key == McduKey::kR3 ? kEndOfFlight : kNone;
    return key == McduKey::kR2 ? kInFlight : kNone;
}

void CPrintPage::ManagePrintFunction(McduKey key)
{
    const int request = GetPrintRequest(key);
    if (request == kNone)
        return;
    std::string path;
    if (request == kEndOfFlight) {
        // Nothing is written here: this file holds the values as they stood when
        // WriteEndOfFlightReport ran, not those of the moment of printing.
        path = FolderFile("EndFltReport.txt");
    } else {
        path = FolderFile("FltReport.txt");
        // Preflight and in-flight reports share one file name, so each request replaces the report
        // before it. If the save fails, the return keeps an older FltReport.txt from being printed
        // as if it were new.
        if (!WriteReport(request, path)) {
            SetHelpMessage(kFailedHelp);
            ShowScratchpadMessage("PRINTER NOT AVAILABLE", 0);
            return;
        }
    }
    // On failure OnPrintIt leaves its reason in m_printError, which the log line below reads. The
    // pilot gets only the short scratchpad message.
    if (!OnPrintIt(path)) {
        SetHelpMessage(kFailedHelp);
        char line[kLineSize + 100];
        FormatText(line, sizeof line, "CPrintPage::ManagePrintFunction print error recived was : %s",
                   m_printError.c_str());
        LogPageLine(line);
        ShowScratchpadMessage("PRINTER NOT AVAILABLE", 0);
    }
}

// Returns either a literal or the caller's buffer, so the result is good only as long as that
// buffer. An unlisted code such as 7 gives "Unknown Error 7".
const char* CPrintPage::PrintErrorText(int code, char* buffer, int size)
{
    switch (code) {
    case 2: return "File Not Found for printing";
    case 3: return "Path Not Found for printing";
    case 5: return "Access denied for the file to print";
    case 6: return "Invalid Windows handle";
    case 8: return "not enough memory to complete the operation";
    case 26: return "A sharing violation occurred";
    case 28: return "the request timed out";
    case 29: return "The DDE transaction failed";
    case 31: return ".txt is not one for printing";
    case 32: return "specified DLL was not found";
    default: FormatText(buffer, size, "Unknown Error %d", code); return buffer;
    }
}

bool CPrintPage::OnPrintIt(const std::string& path)
{
    // Cleared first so that GetPrintError is empty after a print that worked.
    m_printError.clear();
    // The platform hands the path to the print spooler as one argument; no shell.
    const HANDLE result = ShellExecuteA(nullptr, "print", path.c_str(), nullptr, nullptr, 0);
    // ShellExecuteA returns a status number dressed as a handle: above 32 means success, so 33
    // passes and 32 is still an error. It must not be closed or used as a handle.
    const int code = static_cast<int>(reinterpret_cast<intptr_t>(result));
    if (code > 32)
        return true;
    // The buffer lives only in this function, which is why the text is copied into m_printError
    // straight away.
    char buffer[40];
    m_printError = PrintErrorText(code, buffer, sizeof buffer);
    char line[kLineSize];
    FormatText(line, sizeof line, "CPrintPage::OnPrintIt->%s", m_printError.c_str());
    LogPageLine(line);
    return false;
}

// Called from CProgPageSet::EndOfFlight. It saves the report without printing it; the pilot prints
// it later with R3.
void CPrintPage::WriteEndOfFlightReport()
{
    if (!m_fmcSharedData)
        return;
    // Raised before the heading is formatted, so the first report is No. 1. The same count opens
    // the third prompt in the next preflight.
    ++m_reportCount;
    const std::string path = FolderFile("EndFltReport.txt");
    std::string file;
    char line[kLineSize];
    FormatText(line, sizeof line, "Report No. %d\n", m_reportCount);
    WriteLine(file, line);
    WriteLine(file, "FM FLIGHT REPORT\n");
    WriteBody(file);
    // The report written before stays whole when this one cannot be saved.
    std::string why;
    if (!plat::WriteFileSafely(path, file, &why)) {
        LogPageLine("Unable to create end of flight file ");
        LogPageLine(why.c_str());
    }
}

// Needs a bound page, because WriteBody uses the shared data and the sim block without testing
// them. Any request other than kPreflight gets the in-flight heading.
bool CPrintPage::WriteReport(int request, const std::string& path)
{
    std::string file;
    WriteLine(file, request == kPreflight ? "FM PREFLIGHT REPORT\n" : "FM IN-FLIGHT REPORT\n");
    WriteBody(file);
    std::string why;
    if (plat::WriteFileSafely(path, file, &why))
        return true;
    LogPageLine(why.c_str());
    return false;
}

// Adds no line end; each caller's text has to bring its own newline.
void CPrintPage::WriteLine(std::string& file, const char* text)
{
    file += text;
}

// The widths pad short texts to 18 characters but do not cut long ones, so a longer value pushes
// the columns after it to the right.
void CPrintPage::WriteFourColumnLine(std::string& file, const char* a, const char* b, const char* c, const char* d)
{
    char line[kLineSize];
    FormatText(line, sizeof line, "%-18s :%-18s %-18s :%-18s\n", a, b, c, d);
    WriteLine(file, line);
}

void CPrintPage::WriteTwoColumnLine(std::string& file, const char* a, const char* b)
{
    char line[kLineSize];
    FormatText(line, sizeof line, "%-18s :%-18s\n", a, b);
    WriteLine(file, line);
}

const char* CPrintPage::EntryText(const FmcTextEntry& entry)
{
    return entry.Entered ? entry.Text : "---";
}

// Appends the part common to all reports: date, aircraft, entries, destination and alternate, then
// the actual and predicted waypoint rows. Parts without data are left out rather than printed
// empty, apart from single entries, which show dashes.
void CPrintPage::WriteBody(std::string& file)
{
    const FmcSharedData& d = *m_fmcSharedData;
    char line[kLineSize];
    const std::time_t now = ReportClock() ? ReportClock()() : std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    // tm counts months from 0 and years from 1900, hence the two additions: a tm_mon of 2 prints
    // as 03.
    FormatText(line, sizeof line, "%sDATE:%02d %02d %02d\n", kBlanks57, tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    WriteLine(file, line);
    FormatText(line, sizeof line, "%sTIME:%02d %02d\n", kBlanks57, tm.tm_hour, tm.tm_min);
    WriteLine(file, line);
    const int aircraft = m_simBlock->Get(AircraftType);
    const bool a320 = aircraft == 10 || aircraft == 13;
    WriteFourColumnLine(file, "A/C TYPE", a320 ? "A320" : "A330-200", "DATABASE", a320 ? "ZelkP014" : "ZelkP0005");
    static constexpr const char* kEngines[7] = {"TRENT-700", "CF6-80E1", "PW-4001", "CF6-80E1",
                                                "V2507",     "CFM-56",   "PW6022"};
    const int engine = m_simBlock->Get(EngineType);
    // The range test guards the index into kEngines. Outside 0 to 6 the whole line is skipped, the
    // navigation data cycle included.
    if (engine >= 0 && engine < 7) {
        // One byte more than the field, so that a completely filled field still has room for a
        // terminator.
        char cycle[sizeof d.NavDataBasePeriod + 1];
        CopyText(cycle, d.NavDataBasePeriod, sizeof cycle);
        WriteFourColumnLine(file, "ENG TYPE", kEngines[engine], "CYCLE", cycle);
    }
    WriteFourColumnLine(file, "FLT NUMBER", EntryText(d.FltNbr), "FROM/TO", EntryText(d.FromTo));
    WriteFourColumnLine(file, "CO ROUTE", EntryText(d.CoRte), "ALTN", EntryText(d.Altn));
    char costIndex[20];
    FormatText(costIndex, sizeof costIndex, "%d", d.CostIndex);
    WriteFourColumnLine(file, "PERF FACTOR", "+0.0", "COST INDEX", d.CostIndexEntered ? costIndex : "---");
    WriteTwoColumnLine(file, "CRZ FL 1", EntryText(d.CruiseLevelText));
    for (const FmcStepEntry& step : d.Steps) {
        if (!step.Entered)
            continue;
        char level[7];
        // Altitudes are held in metres and the cast drops the fraction: 10700 m is about 35105 ft,
        // or 351.05 hundreds, and prints as "FL351".
        FormatText(level, sizeof level, "FL%d", static_cast<int>(step.Altitude * kFeetPerMetre / 100.0));
        WriteTwoColumnLine(file, "STEP ", level);
    }
    WriteLine(file, "FLIGHTPLAN DATA\n");
    WriteLine(file, "                  DIST   TIME   CRZ FL\n");
    // Starts out zeroed, so an empty name means that no destination was found by either way below,
    // and the block that depends on it is skipped.
    waypoint destination{};
    if (m_routeManager) {
        m_routeManager->GetEndWayPointData(destination);
        // A plan built slot by slot names its destination only in its slots.
        if (!destination.Name[0])
            if (CWayPoint* end = m_routeManager->GetDestinationWaypoint())
                end->GetWayPointData(destination);
    }
    if (m_routeManager && destination.Name[0]) {
        char time[8];
        // A time of zero or less counts as not predicted and prints as dashes.
        if (destination.Eta > 0)
            FormatHhMm(time, sizeof time, destination.Eta);
        else
            CopyText(time, "--:--", sizeof time);
        FormatText(line, sizeof line, "%s %-16s :%-7.0f nm     %s   %s\n", "DEST-", destination.Name,
                   d.CityPairDistance * kNauticalMilesPerMetre, time, EntryText(d.CruiseLevelText));
        WriteLine(file, line);
        const int n = m_routeManager->GetNumberOfWayPoints();
        // Searches backwards and stops at the first hit, so only the alternate nearest the end of
        // the plan is printed. Slots that yield no data are passed over.
        for (int slot = n - 1; slot >= 0; --slot) {
            waypoint alternate{};
            if (!m_routeManager->GetWayPointData(slot, alternate) || alternate.Type != ALTERNATE_WAYPOINT)
                continue;
            char eta[8];
            if (alternate.Eta > 0)
                FormatHhMm(eta, sizeof eta, alternate.Eta);
            else
                CopyText(eta, "--:--", sizeof eta);
            FormatText(line, sizeof line, "%s %-16s :%-7.0f     %s   FL250\n", "ALTN-", alternate.Name,
                       alternate.LegDistance * kNauticalMilesPerMetre, eta);
            WriteLine(file, line);
            break;
        }
        // The departure lines belong to every plan with a destination, alternate or not.
        FormatText(line, sizeof line, "%s :%s\n", "DEP RWY", d.DepartureRunway);
        WriteLine(file, line);
        FormatText(line, sizeof line, "%s  :%s\n", "DEP PRC", "xxx");
        WriteLine(file, line);
    }
    WriteLine(file, "WPT      TIME     SPD/ALT     FOB    T.WIND    TAS    SAT   CRS   DIST\n");
    WriteLine(file, "=========================================================================\n");
    if (d.ReportCount > 0) {
        WriteLine(file, "ACTUAL VALUES\n");
        // ReportCount may run past the array, so the loop is held to the kFmcRouteSlots entries
        // that exist.
        const int count = d.ReportCount < kFmcRouteSlots ? d.ReportCount : kFmcRouteSlots;
        for (int i = 0; i < count; ++i)
            WriteActualRow(file, d.ReportEntries[i]);
    }
    const int n = m_routeManager ? m_routeManager->WayPointCount() : 0;
    // The last slot is left out: five waypoints give rows for slots 0 to 3. With one waypoint or
    // none the heading is dropped too.
    if (n - 1 > 0) {
        WriteLine(file, "PREDICTED VALUES\n");
        for (int slot = 0; slot < n - 1; ++slot)
            WritePredictedRow(file, slot);
    }
}

// Uses the same column layout as WritePredictedRow, so both kinds of row line up under the one
// heading. A change to one format string belongs in the other as well.
void CPrintPage::WriteActualRow(std::string& file, const FmcReportEntry& e)
{
    char name[sizeof e.Name + 1];
    CopyText(name, e.Name, sizeof name);
    char time[8];
    FormatHhMm(time, sizeof time, e.Time);
    char speed[8];
    CopyText(speed, FormatSpeedOrMach(e.TrueAirspeed, e.Altitude), sizeof speed);
    // The fraction is dropped before the label is chosen: 10 m/s gives 19 kt and "TL/019", while a
    // headwind of 0.3 m/s becomes 0 and reads "TL/000".
    const int knots = static_cast<int>(e.AlongTrackWind * kKnotsPerMetrePerSecond);
    char wind[12];
    FormatText(wind, sizeof wind, knots < 0 ? "HD/%03d" : "TL/%03d", knots);
    char line[kLineSize];
    FormatText(line, sizeof line, "%-8s %-8s %3s/%-7.0f %-4.1f   %s    %-3d    %+3d   %03d    %-6d\n", name, time,
               speed, e.Altitude * kFeetPerMetre, e.Fuel / 1000.0, wind,
               static_cast<int>(e.TrueAirspeed * kKnotsPerMetrePerSecond), static_cast<int>(e.Temperature),
               static_cast<int>(e.Course), static_cast<int>(e.Distance * kNauticalMilesPerMetre));
    WriteLine(file, line);
}

// Takes the name, time text and target speed from the copied slot data, and altitude, fuel, course
// and leg distance from the waypoint object found by its id. If either lookup fails, the row is
// left out.
void CPrintPage::WritePredictedRow(std::string& file, int slot)
{
    waypoint w{};
    if (!m_routeManager->GetWayPointData(slot, w))
        return;
    CWayPoint* point = m_routeManager->AcquireWayPoint(w.UniqueId);
    if (!point)
        return;
    const double altitude = point->GetAltAtWpt();
    double tas = w.TgtVtas;
    // A target between 0 and 1 is a Mach number, anything else is already a speed in m/s. Mach
    // 0.78 at 11000 m becomes about 230 m/s, shown as 447 in the TAS column.
    if (tas > 0.0 && tas < 1.0)
        tas = m_atmosphere.MachToTas(tas, altitude);
    char name[sizeof w.Name + 1];
    CopyText(name, w.Name, sizeof name);
    char eta[sizeof w.EtaText + 1];
    CopyText(eta, w.EtaText, sizeof eta);
    char speed[8];
    CopyText(speed, FormatSpeedOrMach(tas, altitude), sizeof speed);
    double distance = point->GetLegDistance() * kNauticalMilesPerMetre;
    // Held between 0 and 50000 NM so that the cast to int below stays in range whatever the leg
    // holds.
    distance = distance < 0.0 ? 0.0 : distance > 50000.0 ? 50000.0 : distance;
    char line[kLineSize];
    // Fuel is divided by 1000, so 6400 prints as 6.4. The temperature is that of the standard
    // atmosphere, turned from kelvin to Celsius and cut to whole degrees: 216.65 K gives -56.
    FormatText(line, sizeof line, "%-8s %-8s %3s/%-7.0f %-4.1f   %s    %-3d    %+3d   %03d    %-6d\n", name, eta, speed,
               altitude * kFeetPerMetre, point->GetPredFuel() / 1000.0, "HD/---",
               static_cast<int>(tas * kKnotsPerMetrePerSecond),
               static_cast<int>(m_atmosphere.IsaTemperature(altitude) - 273.15),
               static_cast<int>(point->GetLegCourse()), static_cast<int>(distance));
    WriteLine(file, line);
}
