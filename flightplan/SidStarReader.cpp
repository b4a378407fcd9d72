// Procedure files: header and leg lines, runway matching, positions for legs that have none, and insertion.
#include "flightplan/SidStarReader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/InputFile.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

// The constants from here to kInterceptTries shape the positions that PlacePositionlessLeg and
// ComputeIntercept work out for legs whose line gives none.
constexpr double kRunwayShare = 0.6;           // of the runway length, added to an altitude leg
// An altitude leg that comes out shorter than this is refused, and its line is dropped.
constexpr double kMinAltitudeLeg = 1000.0;     // m
constexpr double kInterceptLegLength = 1000.0; // m
constexpr double kHeadingLegLength = 5000.0;   // m
constexpr double kInterceptStep = 500.0;       // m per degree of error
constexpr int kInterceptTries = 10;
// Seventeen fields means indexes 0 to 16, so the constraint sign in field 16 is there on each
// accepted line. The altitude, index 17, is an eighteenth field that may be absent, which is why
// it is read through Field.
constexpr int kFieldCount = 17; // fewer fields: not a leg line
constexpr int kAltitudeField = 17;

// Loops so that a CR LF pair goes as a whole; an empty text is left as it is.
void StripLineEnd(char* line)
{
    size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
}

// The text without its blanks, cut to size.
void CopyWithoutBlanks(char* destination, const char* source, int size)
{
    // The size counts the terminator, so it must be at least 1. A null source gives an empty text.
    int n = 0;
    for (const char* p = source; p && *p && n < size - 1; ++p)
        if (*p != ' ' && *p != '\t')
            destination[n++] = *p;
    destination[n] = '\0';
}

bool ContainsAll(const char* text)
{
    return std::strstr(text, "ALL") || std::strstr(text, "All") || std::strstr(text, "all");
}

// The limits stop just short of the poles and of the date line. The marker values used for "no
// position" (91 and 181, 99 and 999) fall outside them, and a NaN fails both comparisons.
bool ValidLatitude(double v)
{
    return v >= -89.99 && v <= 89.99;
}

bool ValidLongitude(double v)
{
    return v >= -179.99 && v <= 179.99;
}

// The field, or an empty text for a field the line does not have.
const char* Field(char** fields, int count, int n)
{
    return n < count && fields[n] ? fields[n] : "";
}

} // namespace

CSidStarReader::CSidStarReader() = default;
CSidStarReader::~CSidStarReader() = default;

// The token has its runway digits at indexes 2 and 3 and its side letter at 4, as in "RW27L". For
// runway "27L", "RW27L" and "RW27B" match, but "RW27R" and plain "RW27" do not. A runway without a
// side letter accepts any letter, and a token containing "ALL" matches any runway.
bool CSidStarReader::RunwayMatches(const char* token, const char* runway)
{
    if (!token || !runway)
        return false;
    if (ContainsAll(token))
        return true;
    char t[6] = {};
    char r[7] = {};
    CopyText(t, token, sizeof t);
    CopyText(r, runway, sizeof r);
    char digits[7] = {};
    int nDigits = 0;
    char side = '\0';
    for (const char* p = r; *p; ++p) {
        // A letter counts as the side only once two digits have been seen; otherwise the R of a
        // leading "RW" would be taken for a right-hand runway.
        if (*p >= '0' && *p <= '9')
            digits[nDigits++] = *p;
        else if ((*p == 'C' || *p == 'L' || *p == 'R') && nDigits >= 2)
            side = *p;
    }
    // The length test guarantees that t[2] and t[3] are real characters; t[4] may then be the
    // terminator, which stands for no side letter.
    if (nDigits < 2 || std::strlen(t) < 4 || t[2] != digits[0] || t[3] != digits[1])
        return false;
    const char letter = t[4];
    return letter == 'b' || letter == 'B' || (side != '\0' && letter == side) || side == '\0';
}

// Only the first two characters are compared, in upper case, so text after the code is ignored.
// Null, shorter or unlisted text gives kOther.
int CSidStarReader::ParsePathTerminator(const char* text)
{
    static const struct {
        const char* Code;
        int Value;
    } kCodes[] = {{"IF", kIF}, {"RF", kRF}, {"CF", kCF}, {"DF", kDF}, {"FA", kFA}, {"FC", kFC}, {"FD", kFD},
                  {"FM", kFM}, {"CA", kCA}, {"CD", kCD}, {"CI", kCI}, {"AF", kAF}, {"VA", kVA}, {"VD", kVD},
                  {"VI", kVI}, {"VM", kVM}, {"VR", kVR}, {"PI", kPI}, {"HA", kHA}, {"HF", kHF}, {"HM", kHM}};
    if (!text || std::strlen(text) < 2)
        return kOther;
    for (const auto& c : kCodes)
        if (text[0] == c.Code[0] && text[1] == c.Code[1])
            return c.Value;
    return kOther;
}

// The sign decides before the altitude does, and a plus wins over a minus. Without either sign, a
// positive altitude means "at" and zero or less means no constraint.
int CSidStarReader::ConstraintKindOf(const char* sign, double altitudeFeet)
{
    if (sign && std::strchr(sign, '+'))
        return CSTR_ABOVE;
    if (sign && std::strchr(sign, '-'))
        return CSTR_BELOW;
    return altitudeFeet > 0.0 ? CSTR_AT : CSTR_NONE;
}

// Reads plain feet or a flight level: "05000" gives 5000 and "FL120" gives 120 * 100 = 12000. Null
// or text without a number gives 0.
int CSidStarReader::AltitudeFeetOf(const char* text)
{
    if (!text)
        return 0;
    // Bounded so that a corrupt number cannot overflow the feet.
    auto bounded = [](const char* p) {
        // The clamp comes before the conversion to int and before the flight level is multiplied
        // by 100, so the largest result is 10,000,000, which fits an int.
        const double v = std::strtod(p, nullptr);
        return std::isfinite(v) ? static_cast<int>(std::fmax(-100000.0, std::fmin(100000.0, v))) : 0;
    };
    if (const char* fl = std::strstr(text, "FL"))
        return bounded(fl + 2) * 100;
    return bounded(text);
}

// For 3000 ft from a runway 100 m high and 3000 m long, the distance is 3000 - 328 + 1800 = 4472
// m. An altitude near or below the runway's own height gives less than kMinAltitudeLeg and fails;
// the distance is set even then, but the position is not.
bool CSidStarReader::AltitudeLegPosition(const RunwayRecord& runway, const LonLatPosition& start, double course,
                                         int altitudeFeet, LonLatPosition& out, double& distance)
{
    // The climb in feet counted as metres, plus part of the runway: a
    // generous along-track guess of where the altitude is reached.
    distance = (altitudeFeet - runway.elevation * kFeetPerMetre) + runway.length * kRunwayShare;
    if (distance < kMinAltitudeLeg)
        return false;
    return DestinationPoint(&start, course, distance, &out);
}

bool CSidStarReader::ReadSidList(ProcedureListRequest& request)
{
    return ReadList(request, false, "CSidStarReader::ReadSidList");
}

bool CSidStarReader::ReadStarList(ProcedureListRequest& request)
{
    return ReadList(request, true, "CSidStarReader::ReadStarList");
}

// Shared by both list readers. The kind and the file name are stored before parsing because
// ParseLegLine refuses legs without a position when m_star is set, and the parsing log lines quote
// the name. A file without a matching procedure counts as failure.
bool CSidStarReader::ReadList(ProcedureListRequest& request, bool star, const char* operation)
{
    CopyText(m_fileName, request.FilePath, sizeof m_fileName);
    m_star = star;
    InputFileClass file(m_fileName);
    if (!file.IsValid()) {
        SetErrorText(file);
        ReportError(operation, file.GetErrorText());
        return false;
    }
    request.Count = ParseProcedures(file, request);
    file.CloseInputFile();
    return request.Count > 0;
}

// Puts the next line, without its line end, into m_line; false means there is nothing more to
// read. An overlong line still returns true, with overLong set, so that the caller can skip it.
// The flag is never cleared here: callers must reset it themselves.
bool CSidStarReader::ReadLine(InputFileClass& file, bool& overLong)
{
    char buffer[InputFileClass::kLineSize];
    if (!file.ReadFromInputFile(buffer))
        return false;
    size_t n = std::strlen(buffer);
    // A piece without a newline that fills the buffer means the line goes on. A short one without
    // a newline is simply the last line of the file.
    bool ended = n > 0 && buffer[n - 1] == '\n';
    // A line too long for the input buffer comes in pieces: take them all.
    while (!ended && n >= InputFileClass::kLineSize - 1) {
        overLong = true;
        char rest[InputFileClass::kLineSize];
        if (!file.ReadFromInputFile(rest))
            break;
        const size_t r = std::strlen(rest);
        ended = r > 0 && rest[r - 1] == '\n';
        // n now describes the latest piece, so the loop test judges whether that one filled the
        // buffer too. The text of these later pieces is dropped.
        n = r;
    }
    StripLineEnd(buffer);
    overLong = overLong || std::strlen(buffer) >= static_cast<size_t>(kLineSize);
    CopyText(m_line, buffer, sizeof m_line);
    return true;
}

// Splits a header such as "[XXXX/NAME1/RW27L/TRANS]" into name "NAME1", runway token "RW27L" and
// second name "TRANS". The three output buffers must hold 10 characters each, and they are filled
// only once airport and runway have matched.
bool CSidStarReader::HeaderMatches(char* line, const ProcedureListRequest& request, char* name, char* second,
                                   char* runwayToken)
{
    if (!std::strchr(line, '[') || !std::strchr(line, ']'))
        return false;
    char* tokens[5] = {};
    const int n = Tokenise(line, "/", tokens, 4);
    if (n < 3 || !tokens[0] || !tokens[1] || !tokens[2])
        return false;
    // Searched for inside the token rather than compared with it, since the token can still carry
    // the opening bracket.
    if (!request.Airport || !std::strstr(tokens[0], request.Airport))
        return false;
    if (!RunwayMatches(tokens[2], request.Runway))
        return false;
    CopyText(name, tokens[1], 10);
    for (char* p = name; *p; ++p)
        if (*p == ']')
            *p = ' ';
    // A header of three tokens has no second name.
    CopyText(second, n > 3 && tokens[3] ? tokens[3] : "", 10);
    if (char* end = std::strchr(second, ']'))
        *end = '\0';
    CopyText(runwayToken, tokens[2], 10);
    return true;
}

// Reads the whole file, storing each procedure that matches the airport and runway, up to
// kMaxProcedures. Procedures beyond request.Capacity are still parsed and counted; only their
// names are not copied out, so the result can be larger than Capacity.
int CSidStarReader::ParseProcedures(InputFileClass& file, ProcedureListRequest& request)
{
    m_nameCount = 0;
    std::memset(m_names, 0, sizeof m_names);
    m_procedureCount = 0;
    int count = 0;
    bool overLong = false;
    // A line that is not a matching header, outside a block: skip; a
    // non-matching header's block is skipped with it (its legs are no headers).
    while (ReadLine(file, overLong)) {
        if (overLong) {
            m_log.LogPrintf("CSidStarReader::ParseProcedures->Line longer than %d characters ignored in %s",
                            kLineSize - 1, m_fileName);
            overLong = false;
            continue;
        }
        char name[10] = {};
        char second[10] = {};
        char runwayToken[10] = {};
        char header[kLineSize];
        // HeaderMatches splits its argument in place, so it works on a copy and m_line stays
        // whole.
        CopyText(header, m_line, sizeof header);
        if (count >= kMaxProcedures || !HeaderMatches(header, request, name, second, runwayToken))
            continue;
        // Must run before ParseLegs, which starts its chain of positions at the runway end set
        // here and falls back on the runway's magnetic variation.
        PrepareRunwayStart(request.Airport, request.Runway);
        m_procedureCount = count + 1;
        ParseLegs(count, file);
        if (count < request.Capacity && request.Names) {
            // An entry holds two texts of up to nine characters plus terminator: the name at
            // offset 0 and the second name at offset 10.
            std::memset(request.Names[count], 0, ProcedureListRequest::kEntrySize);
            CopyText(request.Names[count], name, 10);
            CopyText(request.Names[count] + 10, second, 10);
        }
        AddProcedureName(count, name, second);
        ++count;
    }
    m_procedureCount = count;
    if (count == 0) {
        // The cut copies turn a null into an empty text and keep the message well within its 100
        // characters.
        char airport[20];
        char runway[20];
        CopyText(airport, request.Airport ? request.Airport : "", sizeof airport);
        CopyText(runway, request.Runway ? request.Runway : "", sizeof runway);
        char text[100];
        FormatText(text, sizeof text, "No Sid Found for %s and %s", airport, runway);
        m_log.WriteLogLine(text);
        SetErrorText(text);
    }
    return count;
}

// Groups procedures that share a name. When the name is found among the entries searched, the
// procedure is added there as a further transition; otherwise a new entry opens with it as
// transition 0. The index kept with each transition is the number that InsertProcedure takes.
void CSidStarReader::AddProcedureName(int index, const char* name, const char* second)
{
    const int searched =
        m_nameCount < ProcedureNameEntry::kMaxTransitions ? m_nameCount : ProcedureNameEntry::kMaxTransitions;
    for (int i = 0; i < searched; ++i) {
        ProcedureNameEntry& e = m_names[i];
        if (!CompareIgnoringSpaces(e.Name, name))
            continue;
        // When the entry is full, the transition is left out of the name list, while its legs stay
        // in m_procedures.
        if (e.TransitionCount < ProcedureNameEntry::kMaxTransitions) {
            e.SeveralTransitions = true;
            e.Transitions[e.TransitionCount].Procedure = index;
            CopyText(e.Transitions[e.TransitionCount].Name, second, sizeof e.Transitions[0].Name);
            ++e.TransitionCount;
        }
        return;
    }
    if (m_nameCount >= kMaxProcedures)
        return;
    ProcedureNameEntry& e = m_names[m_nameCount++];
    e = ProcedureNameEntry{};
    CopyText(e.Name, name, sizeof e.Name);
    e.TransitionCount = 1;
    e.Transitions[0].Procedure = index;
    CopyText(e.Transitions[0].Name, second, sizeof e.Transitions[0].Name);
}

int CSidStarReader::GetProcedureNames(ProcedureNameEntry* destination, int n) const
{
    if (!destination)
        return 0;
    // The smaller of the two counts is copied; a negative n copies nothing and gives 0.
    const int count = n < m_nameCount ? n : m_nameCount;
    for (int i = 0; i < count; ++i)
        destination[i] = m_names[i];
    return count < 0 ? 0 : count;
}

// Sets the point where the first leg begins: the far end of the runway, reached from the threshold
// along the runway course for its full length.
void CSidStarReader::PrepareRunwayStart(const char* airport, const char* runway)
{
    // Coordinates outside the valid range mark the end as unknown until the runway has been found;
    // an altitude leg that would start there is then refused.
    m_runwayEnd = LonLatPosition{181.0, 91.0, 0.0};
    m_runwayFound = false;
    char text[14];
    // The runway is looked up by at most four characters of the airport followed directly by the
    // runway text.
    FormatText(text, sizeof text, "%.4s%s", airport ? airport : "", runway ? runway : "");
    const int n = m_runways.FindRunway(text);
    RunwayRecord record{};
    if (n < 0 || !m_runways.GetRunway(n, record))
        return;
    m_runway = record;
    m_runwayFound = true;
    m_runwayMagVar = m_terrain.GetMagneticVariation(record.latitude, record.longitude);
    const LonLatPosition threshold{record.longitude, record.latitude, 0.0};
    LonLatPosition end{};
    if (DestinationPoint(&threshold, record.course, record.length, &end))
        m_runwayEnd = end;
}

// Fills record p, which the caller keeps below kMaxProcedures, from the lines after a header. The
// block ends at a line of fewer than two characters or at the end of the file, so blocks must be
// parted by such a line: a header met here is consumed as a leg line.
void CSidStarReader::ParseLegs(int p, InputFileClass& file)
{
    ProcedureRecord& procedure = m_procedures[p];
    procedure = ProcedureRecord{};
    m_legIndex = 0;
    // m_previous carries the position of the last accepted leg, from which a leg without a
    // position is projected.
    m_previous = m_runwayEnd;
    m_interceptPending = false;
    bool overLong = false;
    while (ReadLine(file, overLong)) {
        if (overLong) {
            m_log.LogPrintf("CSidStarReader::ParseLegs->Leg line longer than %d characters ignored in %s",
                            kLineSize - 1, m_fileName);
            overLong = false;
            continue;
        }
        if (std::strlen(m_line) < 2)
            return;
        char line[kLineSize];
        CopyText(line, m_line, sizeof line);
        ParseLegLine(line, procedure);
    }
}

// Turns one comma-separated line into a leg. Fields used: 3 ident, 4 and 5 latitude and longitude,
// 7 path code, 8 turn, 9 course, 12 speed, 16 constraint sign, 17 altitude. False means the line
// was dropped and m_previous has not moved.
bool CSidStarReader::ParseLegLine(char* line, ProcedureRecord& procedure)
{
    char* fields[kMaxFields + 1] = {};
    const int n = Tokenise(line, ",", fields, kMaxFields);
    if (n < kFieldCount)
        return false;
    char ident[10];
    CopyWithoutBlanks(ident, Field(fields, n, 3), sizeof ident);
    // Runway points are not stored as legs. Leaving this early also keeps a pending intercept
    // waiting for the next line.
    if (std::strncmp(ident, "RW", 2) == 0)
        return false;

    const char* altitudeField = Field(fields, n, kAltitudeField);
    const int altitudeFeet = AltitudeFeetOf(altitudeField);
    const char* courseField = Field(fields, n, 9);
    const int course = std::atoi(courseField);
    ProcedureLeg leg{};
    CopyText(leg.Ident, ident, sizeof leg.Ident);
    CopyText(leg.Text1, Field(fields, n, 1), sizeof leg.Text1);
    CopyText(leg.Text6, Field(fields, n, 6), sizeof leg.Text6);
    leg.Latitude = std::strtod(Field(fields, n, 4), nullptr);
    leg.Longitude = std::strtod(Field(fields, n, 5), nullptr);
    // A number that is not finite becomes one out of range, so it is handled as an absent
    // position.
    if (!std::isfinite(leg.Latitude))
        leg.Latitude = 99.0;
    if (!std::isfinite(leg.Longitude))
        leg.Longitude = 999.0;
    const bool latOk = ValidLatitude(leg.Latitude);
    const bool lonOk = ValidLongitude(leg.Longitude);
    m_magVar = latOk && lonOk ? m_terrain.GetMagneticVariation(leg.Latitude, leg.Longitude) : m_runwayMagVar;

    // A CI leg can only be placed once the following leg is known, so its position is refined
    // here, before this line's own leg is handled. The index test fails if the CI leg did not fit
    // into the record. The flag is cleared in either case, so only this one line can serve as the
    // target.
    if (m_interceptPending) {
        if (m_legIndex > 0 && m_legIndex == m_interceptLeg + 1 && latOk && lonOk)
            ComputeIntercept(LonLatPosition{leg.Longitude, leg.Latitude, 0.0}, course, procedure);
        m_interceptPending = false;
    }

    const char* pathField = Field(fields, n, 7);
    leg.PathCode = ParsePathTerminator(pathField);
    if (!(latOk && lonOk)) {
        // One usable coordinate without the other is treated as a bad line. Only departures may
        // have legs without a position; arrivals lose them.
        if (latOk != lonOk || m_star)
            return false;
        if (!PlacePositionlessLeg(leg.PathCode, altitudeField, courseField, leg))
            return false;
    }

    const char* turnField = Field(fields, n, 8);
    leg.Value0 = std::atoi(Field(fields, n, 0));
    leg.Value2 = std::atoi(Field(fields, n, 2));
    leg.Speed = std::strtod(Field(fields, n, 12), nullptr);
    if (!std::isfinite(leg.Speed))
        leg.Speed = 0.0;
    leg.TurnCharacter = turnField[0];
    // 0 is left, 1 right and 2 neither; InsertProcedure passes on only the first two.
    leg.TurnCode = turnField[0] == 'L' ? 0 : turnField[0] == 'R' ? 1 : 2;
    // Hold legs: the course of the line is the inbound course.
    if (std::strncmp(pathField, "HA", 2) == 0 || std::strncmp(pathField, "HF", 2) == 0 ||
        std::strncmp(pathField, "HM", 2) == 0) {
        leg.Hold = true;
        leg.HoldTurnsLeft = turnField[0] == 'L';
        leg.HoldCourse = course;
    }
    leg.Altitude = altitudeFeet * kMetresPerFootReciprocal;
    leg.ConstraintKind = ConstraintKindOf(Field(fields, n, 16), altitudeFeet);
    if (leg.PathCode == kCA || leg.PathCode == kVA) {
        leg.AltitudeLeg = true;
        leg.LegAltitudeFeet = altitudeFeet;
    } else if (leg.PathCode == kVM) {
        leg.HeadingLeg = true;
        leg.LegCourse = std::atoi(altitudeField);
        leg.CourseKind = 2;
    }
    // Legs past kMaxLegs are not stored, but they still move m_previous. m_legIndex stays equal to
    // LegCount, so it is also the index the next leg will get.
    if (m_legIndex < ProcedureRecord::kMaxLegs) {
        procedure.Legs[m_legIndex] = leg;
        ++m_legIndex;
        procedure.LegCount = m_legIndex;
    }
    // A DF leg kept without a position leaves 99 and 999 here, so an altitude leg that follows it
    // is refused.
    m_previous = LonLatPosition{leg.Longitude, leg.Latitude, 0.0};
    return true;
}

// Works out a position from the previous point for CA, VA, CI and VM legs, and names the leg as
// well. Other path codes, apart from DF, return false and the line is dropped.
bool CSidStarReader::PlacePositionlessLeg(int path, const char* altitudeField, const char* courseField,
                                          ProcedureLeg& leg)
{
    const int fileCourse = std::atoi(courseField);
    // Adding the magnetic variation turns the file's course into a true one, brought back into the
    // circle: 350 with a variation of 15 gives 5.
    const double c = NormaliseAngle360(fileCourse + m_magVar);
    LonLatPosition position{};
    switch (path) {
    case kCA:
    case kVA: {
        const bool first = m_legIndex == 0;
        // The first leg continues along the runway's own course from its far end; later ones use
        // the course of the line.
        const double course = first && m_runwayFound ? m_runway.course : c;
        // The altitude names the point: "01000" becomes "1000".
        const char* name = altitudeField;
        // The look at name[1] keeps the last character, so "00000" becomes "0" rather than an
        // empty name.
        for (int i = 0; i < 5 && *name == '0' && name[1]; ++i)
            ++name;
        CopyWithoutBlanks(leg.Ident, name, sizeof leg.Ident);
        const LonLatPosition start = first ? m_runwayEnd : m_previous;
        // The runway is needed even for later altitude legs, because the distance depends on its
        // elevation and length.
        if (!m_runwayFound || !ValidLatitude(start.latitude) || !ValidLongitude(start.longitude))
            return false;
        double distance = 0.0;
        if (!AltitudeLegPosition(m_runway, start, course, AltitudeFeetOf(altitudeField), position, distance))
            return false;
        break;
    }
    case kCI:
        CopyText(leg.Ident, "INTCPT", sizeof leg.Ident);
        // A provisional point; ComputeIntercept replaces it when the next line brings a usable
        // target.
        if (!DestinationPoint(&m_previous, fileCourse, kInterceptLegLength, &position))
            return false;
        m_interceptPending = true;
        // This leg is not stored yet: m_legIndex is the place it is about to take.
        m_interceptLeg = m_legIndex;
        m_interceptCourse = fileCourse;
        break;
    case kVM: {
        char ident[16];
        FormatText(ident, sizeof ident, "HDG%s", courseField);
        CopyText(leg.Ident, ident, sizeof leg.Ident);
        if (!DestinationPoint(&m_previous, c, kHeadingLegLength, &position))
            return false;
        break;
    }
    case kDF:
        // Kept without a position: left out when inserted.
        leg.Latitude = 99.0;
        leg.Longitude = 999.0;
        return true;
    default: return false;
    }
    leg.Latitude = position.latitude;
    leg.Longitude = position.longitude;
    return true;
}

// Moves the CI leg along its own course, starting from the leg before it, looking for the point
// from which the bearing to the target equals the next leg's course. Without a leg before it, the
// provisional position stays.
void CSidStarReader::ComputeIntercept(const LonLatPosition& target, double course, ProcedureRecord& procedure)
{
    const int k = m_interceptLeg;
    if (k <= 0 || k >= procedure.LegCount)
        return;
    const double m = m_terrain.GetMagneticVariation(target.latitude, target.longitude);
    const double c1 = NormaliseAngle360(m_interceptCourse + m);
    const double c2 = NormaliseAngle360(course + m);
    const ProcedureLeg& before = procedure.Legs[k - 1];
    const LonLatPosition p{before.Longitude, before.Latitude, 0.0};
    double d = kInterceptStep;
    for (int i = 0; i < kInterceptTries; ++i) {
        LonLatPosition x{};
        if (!DestinationPoint(&p, c1, d, &x))
            break;
        const double b = GreatCircleBetween(&x, &target, 1) * kDegreesPerRadian;
        const double e = c2 - b;
        // The error in degrees sets the next distance: starting at 500 m, an error of 4 degrees
        // gives 500 + 500 * 4 = 2500 m.
        d += kInterceptStep * e;
        // Stored on each try, so the leg keeps the last point computed even if the error never
        // falls below one degree.
        procedure.Legs[k].Latitude = x.latitude;
        procedure.Legs[k].Longitude = x.longitude;
        if (std::fabs(e) < 1.0)
            break;
    }
}

// Of two neighbouring legs with the same ident, the later is marked if it has no constraint; if it
// has one, the earlier is marked and the later's constraint is kept. Marks are only ever set, so
// running this again on the same record changes nothing.
void CSidStarReader::MarkRepeatedLegs(ProcedureRecord& procedure)
{
    const char* previous = " ";
    for (int i = 0; i < procedure.LegCount; ++i) {
        ProcedureLeg& leg = procedure.Legs[i];
        if (i > 0 && CompareIgnoringSpaces(leg.Ident, previous)) {
            if (leg.ConstraintKind == CSTR_NONE)
                leg.Repeated = true;
            else
                procedure.Legs[i - 1].Repeated = true;
        }
        previous = leg.Ident;
    }
}

// Inserts the stored legs into the route one after another from the given slot. A null route or a
// procedure number out of range inserts nothing and still returns true.
bool CSidStarReader::InsertProcedure(int kind, int slot, int procedure, CRouteManager* route)
{
    if (!route || procedure < 0 || procedure >= m_procedureCount)
        return true;
    ProcedureRecord& proc = m_procedures[procedure];
    MarkRepeatedLegs(proc);
    for (int i = 0; i < proc.LegCount; ++i) {
        const ProcedureLeg& leg = proc.Legs[i];
        // Skipped legs do not use up a slot. This is where DF legs kept with 99 and 999 drop out.
        if (leg.Repeated || leg.Latitude < -90.0 || leg.Latitude > 90.0 || leg.Longitude < -180.0 ||
            leg.Longitude > 180.0)
            continue;
        ProcedureWayPointRecord record{};
        record.Slot = slot;
        CopyText(record.Name, leg.Ident, sizeof record.Name);
        record.DataBaseIndex = kProcedureDataBaseIndex;
        record.Latitude = leg.Latitude;
        record.Longitude = leg.Longitude;
        record.Altitude = leg.Altitude;
        record.Speed = leg.Speed;
        record.Course = 0.0;
        record.ConstraintKind = leg.ConstraintKind;

        // Passes on what the record cannot carry: the altitude to climb to, the heading, and the
        // turn direction of a DF leg. It needs the id of a waypoint already inserted, and is used
        // for departures and for missed approach legs that are not holds.
        auto altitudeLeg = [&](int id) {
            CWayPoint* wpt = route->AcquireWayPoint(id);
            if (!wpt)
                return;
            if (leg.AltitudeLeg) {
                wpt->SetLegAltitude(leg.LegAltitudeFeet);
                if (wpt->GetType() == MAPP_WAYPOINT)
                    wpt->SetAirway(route->GetMissedApproachAirwayText());
            }
            if (leg.HeadingLeg)
                wpt->SetLegCourse(leg.LegCourse, leg.CourseKind);
            if (leg.PathCode == kDF && (leg.TurnCode == 0 || leg.TurnCode == 1))
                wpt->SetTurnDirection(leg.TurnCode);
        };

        if (kind == kSid) {
            const int id = route->InsertProcedureWayPoint(record);
            ++slot;
            if (id >= 0)
                altitudeLeg(id);
        } else if (kind == kStar) {
            const int id = route->InsertStarWayPoint(record);
            ++slot;
            // The hold goes in front of its fix, which moves up a slot.
            if (leg.Hold && id >= 0 && route->InsertHoldWayPoint(id, leg.HoldTurnsLeft, leg.HoldCourse, leg.Ident) >= 0)
                ++slot;
        } else if (kind == kMissedApproach) {
            if (!leg.Hold) {
                const int id = route->InsertStarWayPoint(record);
                ++slot;
                if (id >= 0)
                    altitudeLeg(id);
            } else {
                const int id = route->InsertStarWayPoint(record);
                if (id >= 0)
                    route->InsertHoldWayPoint(id, leg.HoldTurnsLeft, leg.HoldCourse, leg.Ident);
                // The same record, with its slot unchanged, is inserted a second time after the
                // hold. This second waypoint becomes the missed approach fix and has its curve
                // point B cleared.
                const int again = route->InsertStarWayPoint(record);
                if (again >= 0) {
                    route->SetTypeById(again, MAPP_FIX_WAYPOINT);
                    route->ClearCurvePointBById(again);
                }
                slot += 2;
            }
        }
    }
    return true;
}
