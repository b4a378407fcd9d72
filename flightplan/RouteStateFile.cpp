// One plan with the pilot's entries written as a scenario-file section, and rebuilt from one.
#include "flightplan/RouteStateFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "flightplan/RouteAlternates.h"
#include "flightplan/RouteEditor.h"
#include "flightplan/RouteFrameUpdate.h"
#include "flightplan/RouteLegs.h"
#include "flightplan/RoutePlan.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/IniFileReader.h"
#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"

namespace {

// Table numbers 0 to 2 go into the file. WindTable and the two wind entry methods also take table
// 3, the history winds, but the save and restore loops stop before it.
constexpr int kWindTables = 3;       // CLB, CRZ, DES are saved
constexpr int kSavedWindEntries = 4; // of each table
// Indexed by the same table number as the switch in WindTable, so a change of order in one needs
// the same change in the other, or climb winds would come back as cruise winds.
constexpr const char* kWindPrefixes[kWindTables] = {"WND_CLB", "WND_CRZ", "WND_DES"};
// Room for "WAYPOINT" (8 characters), the longest int (11) and the terminator: exactly 20.
constexpr int kKeySize = 20;

// Gives the first entry of a table, or null for a number outside 0..3. The callers index the
// result at once, so they check the range before they call.
FmcWindEntry* WindTable(FmcSharedData& d, int table)
{
    switch (table) {
    case 0: return d.ClimbWinds;
    case 1: return d.CruiseWinds;
    case 2: return d.DescentWinds;
    case 3: return d.HistoryWinds;
    default: return nullptr;
    }
}

// A text field of the record, terminated within its size.
template <size_t N> const char* Text(char (&field)[N], char* buffer)
{
    // Copies all N bytes, so the buffer must be at least as large as the field; the template does
    // not check this. A field filled to its last byte loses that byte to the terminator.
    std::memcpy(buffer, field, N);
    buffer[N - 1] = '\0';
    return buffer;
}

// Formats each line into one buffer of its own and hands it to the settings file, which must
// outlive the writer.
class SaveWriter {
public:
    explicit SaveWriter(SettingsFileClass& file) : m_file(file) {}
    // The attribute counts the hidden object as argument 1, so the format is argument 2 and the
    // values start at 3.
    void Line(const char* format, ...) KESTRO_PRINTF(2, 3)
    {
        va_list args;
        va_start(args, format);
        FormatTextList(m_line, sizeof m_line, format, args);
        va_end(args);
        const size_t n = std::strlen(m_line);
        // The newline is added only where it and the terminator fit: text of up to 1022 characters
        // in the 1024 bytes.
        if (n + 1 < sizeof m_line) {
            m_line[n] = '\n';
            m_line[n + 1] = '\0';
        }
        m_file.WriteToSettingsFile(m_line);
    }
    void Bool(const char* name, bool value) { m_file.WriteKeyBool(name, value); }

private:
    SettingsFileClass& m_file;
    char m_line[1024]{};
};

// Reads of one section; a missing item leaves its field as it was.
class SectionReader {
public:
    // Keeps a reference to the reader and the bare section pointer, so both must stay valid as
    // long as this object is used.
    SectionReader(Ini_File_Reader& reader, const char* section) : m_reader(reader), m_section(section) {}
    // A number that is not finite (a corrupt file) leaves its field as it was.
    bool Double(const char* item, double& out)
    {
        // Read into a local first, so that neither a missing item nor a rejected number touches
        // the caller's field.
        double v = 0.0;
        if (!m_reader.LookForValue(m_section, item, &v) || !std::isfinite(v))
            return false;
        out = v;
        return true;
    }
    bool Int(const char* item, int32_t& out)
    {
        long v = 0;
        if (!Whole(item, v))
            return false;
        // Matters where long has 64 bits: 3000000000 is held at 2147483647 instead of wrapping to
        // a negative number. With a 32-bit long, strtol has already stopped at the limit.
        out = static_cast<int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
        return true;
    }
    // Takes a 16-bit value in either spelling. A field of -1 is saved as 65535, passes the clamp
    // and the two casts turn it back into -1; a hand-written -5 also comes back as -5. Beyond the
    // range the clamp acts first, so 70000 is treated as 65535.
    bool Short(const char* item, int16_t& out)
    {
        long v = 0;
        if (!Whole(item, v))
            return false;
        // Written unsigned: 0..65535 comes back as the 16-bit value it was.
        out = static_cast<int16_t>(static_cast<uint16_t>(std::clamp<long>(v, INT16_MIN, UINT16_MAX)));
        return true;
    }
    bool Bool(const char* item, bool& out) { return m_reader.LookForValue(m_section, item, &out); }
    // Texts longer than their field (a file changed by hand) are cut to it.
    template <size_t N> bool Text(const char* item, char (&field)[N])
    {
        return m_reader.LookForValue(m_section, item, field, static_cast<int>(N));
    }

private:
    // An integer read without overflow; text that is no number reads 0.
    bool Whole(const char* item, long& out)
    {
        char text[64] = {};
        if (!m_reader.LookForValue(m_section, item, text, sizeof text))
            return false;
        // Base 10 is fixed, so leading zeros do not make the number octal. Reading stops at the
        // first character that does not belong to an integer: "250.75" gives 250. A number too
        // large for long ends at its limit.
        out = std::strtol(text, nullptr, 10);
        return true;
    }

    Ini_File_Reader& m_reader;
    const char* m_section;
};

// A hold lies in front of the waypoint it holds at, which is read after it:
// the held waypoints take their hold ids once the whole plan is in.
void LinkRestoredHolds(RoutePlan& plan)
{
    // Walks the plan slot by slot and, for each hold with a name, searches the slots behind it for
    // the waypoint of that name. It needs the complete plan, so it runs after the last waypoint is
    // inserted.
    const int n = plan.GetNumberOfWayPoints();
    for (int s = 0; s < n; ++s) {
        CWayPoint* hold = plan.GetWayPoint(s);
        // Secondary holds are tested by type beside IsHoldType, as in ReadWayPointSection. A hold
        // without a name has nothing to search for.
        if (!hold || !(hold->IsHoldType() || hold->GetType() == SEC_HOLD_WAYPOINT) || !*hold->GetHoldName())
            continue;
        // The search starts behind the hold and ends at the first match. If a name appears twice
        // in the route, the nearest waypoint after the hold gets the id, not an earlier one or the
        // last.
        for (int j = s + 1; j < n; ++j) {
            CWayPoint* held = plan.GetWayPoint(j);
            if (held && CompareIgnoringSpaces(held->GetName(), hold->GetHoldName())) {
                held->SetHoldId(hold->GetUniqueId());
                break;
            }
        }
    }
}

} // namespace

// Writes one entry as up to five keys made from the prefix and a letter: "WND_CRZ1" gives
// WND_CRZ1D, WND_CRZ1S, WND_CRZ1F, WND_CRZ1T and, if entered, WND_CRZ1P. ReadWindEntry builds the
// same names, so the letters must stay equal in both.
void RouteStateFile::WriteWindEntry(SettingsFileClass* file, const char* prefix, int table, int entry)
{
    // Table and entry are checked before WindTable is indexed; a call out of range writes nothing.
    if (!file || !m_plan.Shared() || table < 0 || table >= 4 || entry < 0 || entry >= kFmcWindEntries)
        return;
    FmcWindEntry& w = WindTable(*m_plan.Shared(), table)[entry];
    SaveWriter out(*file);
    char text[sizeof w.Text];
    out.Line("%sD = %f", prefix, w.Direction);
    out.Line("%sS = %f", prefix, w.Speed);
    out.Line("%sF = %f", prefix, w.Altitude);
    // The same eight bytes that ReadWindEntry reads into, so the text written is no longer than
    // what the reader can take.
    char shortText[8];
    CopyText(shortText, Text(w.Text, text), sizeof shortText);
    out.Line("%sT = %s", prefix, shortText);
    // Written only when true. Since a missing item leaves its field alone on reading, an entry
    // comes back as not entered only if the record was cleared before the restore.
    if (w.Entered)
        out.Line("%sP = TRUE", prefix);
}

// The counterpart of WriteWindEntry. Each item is read on its own, so an entry with some keys
// missing keeps its old values for those.
void RouteStateFile::ReadWindEntry(Ini_File_Reader* reader, const char* section, const char* prefix, int table,
                                   int entry)
{
    if (!reader || !m_plan.Shared() || table < 0 || table >= 4 || entry < 0 || entry >= kFmcWindEntries)
        return;
    FmcWindEntry& w = WindTable(*m_plan.Shared(), table)[entry];
    SectionReader in(*reader, section);
    char key[kKeySize + 4];
    // All calls share the one key buffer, and the returned pointer holds only until the next call.
    // Each read therefore has to finish before the next name is built.
    auto item = [&](const char* suffix) {
        FormatText(key, sizeof key, "%s%s", prefix, suffix);
        return key;
    };
    in.Double(item("D"), w.Direction);
    in.Double(item("S"), w.Speed);
    in.Double(item("F"), w.Altitude);
    // The text goes through a local buffer and is copied only when the key was found, so a missing
    // key does not empty the field.
    char text[8] = {};
    if (reader->LookForValue(section, item("T"), text, sizeof text))
        CopyText(w.Text, text, sizeof w.Text);
    in.Bool(item("P"), w.Entered);
}

// Writes the shared record first, then the pilot waypoint counters, the number of waypoints, the
// waypoints and last the end waypoint. RestoreRouteState looks for the same key names, so a key
// renamed here must be renamed there too. Without a file or shared record nothing is written.
void RouteStateFile::SaveRouteState(SettingsFileClass* file, const PilotWaypointCounters& counters)
{
    if (!file || !m_plan.Shared())
        return;
    FmcSharedData& d = *m_plan.Shared();
    SaveWriter out(*file);
    // One scratch buffer serves every Text call below. This works because each line is formatted
    // and written before the next call overwrites it; two Text calls in one statement would show
    // the same text twice. No field passed may be larger than this buffer.
    char t[kFmcTextSize + 1];
    out.Line("ORIG     = %s", Text(d.OriginIcao, t));
    out.Line("DEST     = %s", Text(d.DestinationIcao, t));
    out.Line("CRZ_ALT  = %f", d.CruiseAltitude);
    out.Line("COST_IDX = %d", d.CostIndex);
    out.Line("FROM     = %s", Text(d.FromTo.Text, t));
    out.Line("FLVL\t = %s", Text(d.CruiseLevelText.Text, t));
    out.Line("FLNBR    = %s", Text(d.FltNbr.Text, t));
    out.Line("CG\t     = %f", d.ZfwCgEntry);
    out.Line("ZFW  \t = %f", d.ZfwEntry);
    out.Line("BLOCK  \t = %f", d.BlockEntry);
    out.Line("CG_NOW \t = %f", d.CentreOfGravity);
    out.Line("FUEL_NOW = %f", d.FuelOnBoard);
    out.Line("GW_NOW \t = %f", d.GrossWeight);
    out.Line("FUEL_T \t = %f", d.TripFuel);
    out.Line("FUEL_R \t = %f", d.RouteReserve);
    out.Line("FUEL_X \t = %f", d.TaxiFuel);
    out.Line("FUEL_A \t = %f", d.AlternateFuel);
    out.Line("FUEL_F \t = %f", d.FinalReserve);
    out.Line("FUEL_B \t = %f", d.BlockFuel);
    out.Line("EOF  \t = %f", d.EfobAtDestination);
    // The bare names WND_CLB, WND_CRZ and WND_DES hold the counts; the entries add a digit and a
    // letter to them, as in WND_CLB0D, so the keys do not collide.
    out.Line("WND_CLB  = %d", d.ClimbWindCount);
    out.Line("WND_CRZ  = %d", d.CruiseWindCount);
    out.Line("WND_DES  = %d", d.DescentWindCount);
    for (int table = 0; table < kWindTables; ++table)
        for (int entry = 0; entry < kSavedWindEntries; ++entry) {
            // Prefixes run from WND_CLB0 to WND_DES3, twelve entries in all. They are written
            // whatever the counts above say.
            char prefix[kKeySize];
            FormatText(prefix, sizeof prefix, "%s%d", kWindPrefixes[table], entry);
            WriteWindEntry(file, prefix, table, entry);
        }
    out.Line("QNH_TEXT = %s", Text(d.QnhText, t));
    out.Line("QNH_VAL  = %d", d.Qnh);
    out.Line("APP_TEMP = %d", d.Temperature);
    out.Line("LND_WND_D = %f", d.WindDirection);
    out.Line("LND_WND_S = %f", d.WindSpeed);
    out.Line("MDA      = %f", d.Mda);
    out.Line("DH       = %f", d.Dh);
    out.Bool("CONFIG_3 ", d.Conf3Selected);
    out.Bool("TEMP_SET", d.TemperatureEntered);
    out.Bool("MAG_WND_SET", d.MagWindEntered);
    out.Bool("QNH_SET", d.QnhEntered);
    out.Line("VLS_APP   = %f", d.Vls);
    out.Line("VAP_APP   = %f", d.Vapp);
    out.Line("V1 = %d", d.V1);
    out.Line("V2 = %d", d.V2);
    out.Line("VR = %d", d.Vr);
    out.Line("FLEX = %d", d.FlexTemperature);
    out.Line("EOACC = %f", d.EoAccAltitude);
    out.Line("THRRED = %f", d.ThrRedAltitude);
    out.Line("ACCALT = %f", d.AccAltitude);
    out.Bool("V1F", d.V1Entered);
    out.Bool("V2F", d.V2Entered);
    out.Bool("VRF", d.VrEntered);
    out.Bool("FLEXF", d.FlexEntered);
    out.Bool("EOACCF", d.EoAccEntered);
    out.Bool("THRREDF", d.ThrRedEntered);
    out.Bool("ACCALTF", d.AccEntered);
    out.Line("ILS_T_IND = %d", d.Ils.TakeOffIndex);
    out.Line("ILS_L_IND = %d", d.Ils.LandingIndex);
    out.Line("ILS_M_IND = %d", d.Ils.Index);
    // The cast to unsigned 16 bits comes before the widening to int, so a negative field is not
    // sign-extended: -1 is written as 65535, which SectionReader::Short turns back.
    out.Line("ILS_CRS   = %d", static_cast<int>(static_cast<uint16_t>(d.Ils.Course)));
    out.Line("ILS_FREQ  = %f", d.Ils.Frequency);
    out.Line("ILS_ID    = %s", Text(d.Ils.Ident, t));
    out.Bool("ILS_SET", d.Ils.Set);
    out.Bool("ILS_MAN", d.Ils.Manual);
    out.Line("ILS_R_IND = %d", d.SecondIls.Index);
    out.Line("ILS_R_CRS  = %d", static_cast<int>(static_cast<uint16_t>(d.SecondIls.Course)));
    out.Line("ILS_R_FREQ  = %f", d.SecondIls.Frequency);
    out.Line("ILS_R_ID    = %s", Text(d.SecondIls.Ident, t));
    out.Bool("ILS_R_SET", d.SecondIls.Set);
    out.Bool("ILS_R_MAN", d.SecondIls.Manual);
    out.Line("APPR_TYPE_S = %d", d.ApproachTypeS);
    out.Line("APPR_TYPE_U = %d", d.ApproachTypeU);
    out.Line("APPR_STAR = %s", Text(d.ArrivalLists[0], t));
    out.Line("APPR_VIA = %s", Text(d.ArrivalLists[1], t));
    out.Line("APPR_RNWY = %s", Text(d.ArrivalLists[2], t));
    out.Line("GA_EOACC = %f", d.GaEoAccAltitude);
    out.Line("GA_THRRED = %f", d.GaThrRedAltitude);
    out.Line("GA_ACCALT = %f", d.GaAccAltitude);
    out.Line("DEPART_RNWY = %s", Text(d.DepartureRunway, t));
    out.Line("DEPART_STAR = %s", Text(d.DepartureStar, t));
    out.Line("DEPART_SID = %s", Text(d.DepartureSid, t));
    out.Line("DEPART_TRANS = %s", Text(d.DepartureTransition, t));
    out.Bool("DEPART_EXIST", d.DepartureExists);
    out.Line("ARIVAL_RNWY = %s", Text(d.ArrivalRunway, t));
    out.Line("ARIVAL_STAR = %s", Text(d.ArrivalStar, t));
    out.Line("ARIVAL_SID = %s", Text(d.ArrivalSid, t));
    out.Line("ARIVAL_VIA = %s", Text(d.ArrivalVia, t));
    out.Line("ARIVAL_TRANS = %s", Text(d.ArrivalTransition, t));
    out.Bool("ARIVAL_EXIST", d.ArrivalExists);
    out.Line("LL_INDEX    = %d", counters.Ll);
    out.Line("PBD_INDEX   = %d", counters.Pbd);
    out.Line("PD_INDEX    = %d", counters.Pd);
    out.Line("PDX_INDEX   = %d", counters.Pdx);
    // What the predictions and the F-PLN take from the pilot's entries and
    // the arrival beside the plan: the speed limits (VERT REV), the
    // transition altitudes (PERF) and the glide path of the approach.
    // Every digit, as the values the predictions were made with.
    out.Line("CLB_LIM_SPD = %.17g", d.ClimbSpeedLimitSpeed);
    out.Line("CLB_LIM_ALT = %.17g", d.ClimbSpeedLimitAltitude);
    out.Line("DES_LIM_SPD = %.17g", d.DescentSpeedLimitSpeed);
    out.Line("DES_LIM_ALT = %.17g", d.DescentSpeedLimitAltitude);
    out.Line("TRANS_ALT = %.17g", d.TransitionAltitude);
    out.Line("TRANS_LVL = %.17g", d.TransitionLevel);
    out.Line("APPR_GPA = %.17g", d.GlidePathAngle);
    out.Line("%s", "");
    // The count covers the slots, including empty ones. An empty slot is skipped below but keeps
    // its number, so the waypoint numbers in the file can have gaps, which ReadWayPointSection
    // closes.
    const int n = m_plan.WayPointCount();
    out.Line("WPTS\t = %d", n);
    out.Line("%s", "");
    for (int i = 0; i < n; ++i)
        if (m_plan.At(i)) {
            m_plan.At(i)->WriteWayPoint(i, file);
            m_plan.At(i)->WritePredictionLine(i, file);
        }
    // The end waypoint is held by the editor outside the list, so it is not part of the count and
    // is written separately.
    m_editor.EndWayPoint().WriteEndWayPoint(file);
}

// Runs in a fixed order: plain fields, flags derived from them, city pair, waypoints, end
// waypoint, hold links, leg update and the alternate. The later steps read what the earlier ones
// set. Fields missing from the section keep their values, so the record should have been reset
// before.
void RouteStateFile::RestoreRouteState(SettingsFileClass* file, const char* section, PilotWaypointCounters* counters)
{
    if (!file || !m_plan.Shared() || !section)
        return;
    // The section is read through a reader of its own, opened by the settings file's name. If it
    // cannot be opened, record, plan and counters stay as they were.
    Ini_File_Reader reader;
    if (!reader.OpenFile(file->GetFileName()))
        return;
    FmcSharedData& d = *m_plan.Shared();
    SectionReader in(reader, section);
    in.Text("ORIG", d.OriginIcao);
    in.Text("DEST", d.DestinationIcao);
    in.Double("CRZ_ALT", d.CruiseAltitude);
    in.Int("COST_IDX", d.CostIndex);
    in.Text("FROM", d.FromTo.Text);
    in.Text("FLVL", d.CruiseLevelText.Text);
    in.Text("FLNBR", d.FltNbr.Text);
    in.Double("CG", d.ZfwCgEntry);
    in.Double("ZFW", d.ZfwEntry);
    in.Double("BLOCK", d.BlockEntry);
    // These entered flags are not in the file; they are worked out from the values just read, so
    // the lines must follow the reads. A cruise altitude of 0, for example, leaves the cruise
    // level marked as not entered.
    d.FromTo.Entered = d.OriginIcao[0] != '\0';
    d.CruiseLevelText.Entered = d.CruiseAltitude > 10.0;
    d.CostIndexEntered = d.CostIndex > 0;
    d.ZfwCgEntered = d.ZfwCgEntry > 0.0;
    d.ZfwEntered = d.ZfwEntry > 0.0;
    d.BlockEntered = d.BlockEntry > 0.0;
    in.Double("CG_NOW", d.CentreOfGravity);
    in.Double("FUEL_NOW", d.FuelOnBoard);
    in.Double("GW_NOW", d.GrossWeight);
    in.Double("FUEL_T", d.TripFuel);
    in.Double("FUEL_R", d.RouteReserve);
    in.Double("FUEL_X", d.TaxiFuel);
    in.Double("FUEL_A", d.AlternateFuel);
    in.Double("FUEL_F", d.FinalReserve);
    in.Double("FUEL_B", d.BlockFuel);
    in.Double("EOF", d.EfobAtDestination);
    // Not saved under a key of its own; it follows the fuel on board read above.
    d.FuelInputCopy = d.FuelOnBoard;
    in.Int("WND_CLB", d.ClimbWindCount);
    in.Int("WND_CRZ", d.CruiseWindCount);
    in.Int("WND_DES", d.DescentWindCount);
    for (int table = 0; table < kWindTables; ++table)
        for (int entry = 0; entry < kSavedWindEntries; ++entry) {
            char prefix[kKeySize];
            FormatText(prefix, sizeof prefix, "%s%d", kWindPrefixes[table], entry);
            ReadWindEntry(&reader, section, prefix, table, entry);
        }
    in.Text("QNH_TEXT", d.QnhText);
    in.Int("QNH_VAL", d.Qnh);
    in.Int("APP_TEMP", d.Temperature);
    in.Double("LND_WND_D", d.WindDirection);
    in.Double("LND_WND_S", d.WindSpeed);
    in.Double("MDA", d.Mda);
    in.Double("DH", d.Dh);
    in.Bool("CONFIG_3", d.Conf3Selected);
    in.Bool("TEMP_SET", d.TemperatureEntered);
    in.Bool("MAG_WND_SET", d.MagWindEntered);
    in.Bool("QNH_SET", d.QnhEntered);
    in.Double("VLS_APP", d.Vls);
    in.Double("VAP_APP", d.Vapp);
    in.Int("V1", d.V1);
    in.Int("V2", d.V2);
    in.Int("VR", d.Vr);
    in.Int("FLEX", d.FlexTemperature);
    in.Double("EOACC", d.EoAccAltitude);
    in.Double("THRRED", d.ThrRedAltitude);
    in.Double("ACCALT", d.AccAltitude);
    in.Bool("V1F", d.V1Entered);
    in.Bool("V2F", d.V2Entered);
    in.Bool("VRF", d.VrEntered);
    in.Bool("FLEXF", d.FlexEntered);
    in.Bool("EOACCF", d.EoAccEntered);
    in.Bool("THRREDF", d.ThrRedEntered);
    in.Bool("ACCALTF", d.AccEntered);
    in.Int("ILS_T_IND", d.Ils.TakeOffIndex);
    in.Int("ILS_L_IND", d.Ils.LandingIndex);
    in.Int("ILS_M_IND", d.Ils.Index);
    in.Short("ILS_CRS", d.Ils.Course);
    in.Double("ILS_FREQ", d.Ils.Frequency);
    in.Text("ILS_ID", d.Ils.Ident);
    in.Bool("ILS_SET", d.Ils.Set);
    in.Bool("ILS_MAN", d.Ils.Manual);
    in.Int("ILS_R_IND", d.SecondIls.Index);
    in.Short("ILS_R_CRS", d.SecondIls.Course);
    in.Double("ILS_R_FREQ", d.SecondIls.Frequency);
    in.Text("ILS_R_ID", d.SecondIls.Ident);
    in.Bool("ILS_R_SET", d.SecondIls.Set);
    in.Bool("ILS_R_MAN", d.SecondIls.Manual);
    in.Int("APPR_TYPE_S", d.ApproachTypeS);
    in.Int("APPR_TYPE_U", d.ApproachTypeU);
    in.Text("APPR_STAR", d.ArrivalLists[0]);
    in.Text("APPR_VIA", d.ArrivalLists[1]);
    in.Text("APPR_RNWY", d.ArrivalLists[2]);
    // The flags are not saved either: an arrival list counts as set when its restored text is not
    // empty.
    for (int i = 0; i < 3; ++i)
        d.ArrivalFlags[i] = d.ArrivalLists[i][0] != '\0';
    in.Double("GA_EOACC", d.GaEoAccAltitude);
    in.Double("GA_THRRED", d.GaThrRedAltitude);
    in.Double("GA_ACCALT", d.GaAccAltitude);
    in.Text("DEPART_RNWY", d.DepartureRunway);
    in.Text("DEPART_STAR", d.DepartureStar);
    in.Text("DEPART_SID", d.DepartureSid);
    in.Text("DEPART_TRANS", d.DepartureTransition);
    in.Bool("DEPART_EXIST", d.DepartureExists);
    in.Text("ARIVAL_RNWY", d.ArrivalRunway);
    in.Text("ARIVAL_STAR", d.ArrivalStar);
    in.Text("ARIVAL_SID", d.ArrivalSid);
    in.Text("ARIVAL_VIA", d.ArrivalVia);
    in.Text("ARIVAL_TRANS", d.ArrivalTransition);
    in.Bool("ARIVAL_EXIST", d.ArrivalExists);
    // Read into a zeroed local and handed over whole: a counter missing from the file becomes 0
    // and does not keep the caller's old number. The caller may pass null if it does not need
    // them.
    PilotWaypointCounters read{};
    in.Int("LL_INDEX", read.Ll);
    in.Int("PBD_INDEX", read.Pbd);
    in.Int("PD_INDEX", read.Pd);
    in.Int("PDX_INDEX", read.Pdx);
    if (counters)
        *counters = read;
    // The file holds no company route name: a route marked entered without
    // one would be looked up by INIT A as soon as it shows ("NOT FOUND").
    // The restored plan stands on its own, as one built from the city pair.
    d.CoRte.Entered = d.CoRte.Text[0] != '\0';
    // Read only when the file has them (an older file keeps the defaults the reset gave).
    double limit = 0.0;
    // All four limits share this variable, and a failed read leaves the previous limit in it. The
    // result of each read must therefore be tested before the value, or a missing altitude would
    // take the speed read before it.
    if (in.Double("CLB_LIM_SPD", limit) && limit > 0.0)
        d.ClimbSpeedLimitSpeed = limit;
    if (in.Double("CLB_LIM_ALT", limit) && limit > 0.0)
        d.ClimbSpeedLimitAltitude = limit;
    if (in.Double("DES_LIM_SPD", limit) && limit > 0.0)
        d.DescentSpeedLimitSpeed = limit;
    if (in.Double("DES_LIM_ALT", limit) && limit > 0.0)
        d.DescentSpeedLimitAltitude = limit;
    in.Double("APPR_GPA", d.GlidePathAngle);
    // The airports first: their records give the transition altitudes, over
    // which the ones the lesson kept go, and the end record, over which the
    // runway the plan ends at goes.
    RestoreCityPair();
    // Where the file lacks these keys, the altitudes that came with the airports stay.
    in.Double("TRANS_ALT", d.TransitionAltitude);
    in.Double("TRANS_LVL", d.TransitionLevel);

    int32_t n = 0;
    // Without the key n stays 0, and then, as with a negative number, no waypoint is read. The
    // upper bound is capped at what the plan can hold.
    in.Int("WPTS", n);
    if (n > RoutePlan::kMaxWayPoints)
        n = RoutePlan::kMaxWayPoints;
    // The order must be ascending: each waypoint goes to its own slot or, after a gap, to the end
    // of what has been inserted so far.
    for (int i = 0; i < n; ++i)
        ReadWayPointSection(i, &reader, section);
    // The line is checked before the end waypoint is reset. If it is missing or fails the check,
    // the end set up with the city pair remains.
    char end[1024] = {};
    // The end as saved (the runway of the approach), not the airport's
    // record the city pair gave it.
    if (reader.LookForValue(section, "ENDWPT", end, sizeof end) && CWayPoint::CheckWayPointLine(end) == 0) {
        m_editor.EndWayPoint().Reset();
        m_editor.EndWayPoint().ReadWayPointLine(end);
    }
    // Needed although ReadWayPointSection links holds too: it can find only waypoints already in
    // the plan, while the held waypoint normally follows its hold.
    LinkRestoredHolds(m_plan);

    m_legs.UpdateAllWayPoints();
    m_editor.InsertTemporaryFlightPlan();
    // No NEW DEST or ENABLE ALTN waits after a load: its airport copy goes.
    m_alternates.DropOrphanDiversion();
    // Comes after all waypoints are in, because the end of the alternate route is added at the
    // last slot.
    RestoreAlternateEnd();
    RestoreAlternateAirport();
}

// Inserts one saved waypoint, then adds its prediction line and, for a hold, its hold line.
// Returns the id of the new waypoint, or -1 without a reader or without the key. A missing
// prediction or hold line is no failure: the id is still returned.
int RouteStateFile::ReadWayPointSection(int index, Ini_File_Reader* reader, const char* section)
{
    if (!reader)
        return -1;
    char key[kKeySize];
    // A zero flag without a width pads nothing, so index 7 gives WAYPOINT7, not WAYPOINT07.
    FormatText(key, sizeof key, "WAYPOINT%0d", index);
    char value[1024] = {};
    if (!reader->LookForValue(section, key, value, sizeof value))
        return -1;
    // A slot left empty in the saved plan closes up: the next waypoint takes its place.
    const int slot = index < m_plan.GetNumberOfWayPoints() ? index : m_plan.GetNumberOfWayPoints();
    // If slots 0, 1 and 3 were saved, index 3 meets a plan of two waypoints and goes into slot 2.
    const int id = m_editor.InsertRestoredWayPoint(slot, value);
    CWayPoint* wpt = id >= 0 ? m_plan.AcquireWayPoint(id) : nullptr;
    if (!wpt)
        return id;
    // The prediction and hold keys use the index from the file, not the slot: after a gap the two
    // differ, and the slot would fetch another waypoint's line.
    FormatText(key, sizeof key, "WPTPRED%0d", index);
    if (reader->LookForValue(section, key, value, sizeof value))
        wpt->ReadPredictionLine(value);
    if (!(wpt->IsHoldType() || wpt->GetType() == SEC_HOLD_WAYPOINT))
        return id;
    FormatText(key, sizeof key, "HOLD%0d", index);
    if (!reader->LookForValue(section, key, value, sizeof value))
        return id;
    char held[kKeySize] = {};
    if (!wpt->ReadHoldLine(value, held, sizeof held))
        return id;
    // Finds the held waypoint only if it was inserted earlier; otherwise LinkRestoredHolds makes
    // the link at the end of the restore.
    const int heldSlot = m_plan.FindWaypointByName(held);
    if (CWayPoint* heldWpt = m_plan.AcquireWayPoint(m_plan.GetUniqueIdAtSlot(heldSlot)))
        heldWpt->SetHoldId(id);
    return id;
}

// Looks up both airports by ident and sets up the city pair only if both are found. With one
// missing it returns before changing the record, so there is never half a pair.
void RouteStateFile::RestoreCityPair()
{
    if (!m_plan.Shared())
        return;
    FmcSharedData& d = *m_plan.Shared();
    AirportManager& airports = m_plan.GetAirportManager();
    AirportRecord origin{};
    AirportRecord destination{};
    const bool hasOrigin = d.OriginIcao[0] != '\0' && airports.GetAirportByIdent(d.OriginIcao, origin);
    // The manager's current index belongs to its latest lookup, so it has to be taken before the
    // destination is looked up; afterwards it would be the destination's.
    const int originIndex = hasOrigin ? airports.GetCurrentIndex() : -1;
    const bool hasDestination =
        d.DestinationIcao[0] != '\0' && airports.GetAirportByIdent(d.DestinationIcao, destination);
    const int destinationIndex = hasDestination ? airports.GetCurrentIndex() : -1;
    if (!hasOrigin || !hasDestination)
        return;
    // The watchers start from the cleared record, so that the airports are
    // taken even when the trainer flew the same city pair before the load.
    m_frame.ResetAirportWatchers();
    d.OriginAirportIndex = originIndex;
    d.DestinationAirportIndex = destinationIndex;
    d.OriginElevation = origin.elevation;
    d.DestinationElevation = destination.elevation;
    // Longitude comes first in this structure, while SetAirportRecord below takes latitude first.
    const LonLatPosition from{origin.longitude, origin.latitude, 0.0};
    const LonLatPosition to{destination.longitude, destination.latitude, 0.0};
    d.CityPairDistance = GreatCircleDistance(from, to);
    d.CityPairSetUp = d.FromTo.Entered;
    // The flag picks the airport: false for the origin, true for the destination.
    m_plan.SetAirportRecord(false, origin.ident, origin.latitude, origin.longitude, origin.elevation);
    m_plan.SetAirportRecord(true, destination.ident, destination.latitude, destination.longitude,
                            destination.elevation);
    m_editor.SetDestinationElevation(destination.elevation);
    m_editor.SetOriginEntered();
    // Last, once the idents, indexes and airport records are all in place for it to work from.
    m_frame.TakeAirportEntries();
}

// Adds the end marker only when the plan has an alternate origin but no end yet, so a plan saved
// with its marker does not get a second one.
void RouteStateFile::RestoreAlternateEnd()
{
    if (m_plan.GetIdOfType(ALTN_ORIGIN_WAYPOINT) >= 0 && m_plan.GetIdOfType(END_OF_ALTN_RTE_WPT) < 0)
        m_alternates.AddAltnEndOf(m_plan.GetNumberOfWayPoints() - 1);
}

// Rebuilds the alternate page's data from the alternate waypoint in the restored plan, as the
// section has no keys for it. Without such a waypoint, or if its name is not a known airport, the
// page data stays untouched.
void RouteStateFile::RestoreAlternateAirport()
{
    if (!m_plan.Shared())
        return;
    CWayPoint* alternate = m_plan.AcquireWayPoint(m_plan.GetIdOfType(ALTERNATE_WAYPOINT));
    if (!alternate)
        return;
    // An index of 0 or below counts as not found.
    const int index = m_plan.GetAirportManager().FindAirport(alternate->GetName());
    if (index <= 0)
        return;
    FmcSharedData& d = *m_plan.Shared();
    FmcAlternateData& a = d.Alternate;
    // As ALTERNATES leaves it after inserting this airport, so the page does not insert it again.
    a.CandidateIndex = static_cast<int16_t>(index);
    CopyText(a.CandidateIdent, alternate->GetName(), sizeof a.CandidateIdent);
    CopyText(a.ShownIdent, alternate->GetName(), sizeof a.ShownIdent);
    CopyText(d.Altn.Text, alternate->GetName(), 5);
    a.Inserted = true;
    a.State = 2;
    // Points at entry 0, which is filled just below; the two must name the same entry.
    a.SelectedEntry = 0;
    FmcAlternateEntry& e = a.Entries[0];
    // Cleared before it is filled, so that nothing of an earlier candidate stays beside the new
    // ident and index.
    e = FmcAlternateEntry{};
    CopyText(e.Ident, alternate->GetName(), sizeof e.Ident);
    e.AirportIndex = index;
}
