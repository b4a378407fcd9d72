/*
 * Carries the common work of the plan-bound pages: attaching a page to its simulator block, shared
 * data and managers, finding the SEC copy of a page id, drawing titles, choosing the weight unit
 * and running line keys once per press. BindPlan has to come first, because the other methods read
 * the pointers and the SEC flag it stores. The fuel entries follow one path: the scratchpad text
 * is parsed, and only a good value goes on to the performance manager, if there is one.
 */
#include "mcdu/pages_perf/PerfBasePage.h"

#include <cstring>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"
#include "simdata/FcuValues.h"

CPerfBasePage::CPerfBasePage(const char* cppIdent, const char* hIdent) : CMcduBasePage(cppIdent, hIdent) {}

CPerfBasePage::~CPerfBasePage() = default;

bool CPerfBasePage::BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                             CPerformanceManager* performance, bool sec)
{
    // The managers and the SEC flag are stored only after the base accepts the binding, so a
    // failed call leaves their earlier values in place.
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    m_performanceManager = performance;
    m_isSec = sec;
    return true;
}

FmgsPof CPerfBasePage::Phase() const
{
    // Without shared data the phase reads as Undetermined, so callers need no null check of their
    // own.
    return m_fmcSharedData ? FromUnderlying<FmgsPof>(m_fmcSharedData->FmsInputs.PhaseOfFlight) : FmgsPof::Undetermined;
}

McduPageId CPerfBasePage::PageFor(McduPageId active, bool sec)
{
    if (!sec)
        return active;
    // These five SEC ids break the common offset and must be named: in PerfPageIds.h climb goes
    // from 19 to 91, but INIT B from 17 to 79. Pass only active ids; an id that is already SEC
    // would be shifted again.
    switch (active) {
    case McduPageId::kInitA: return McduPageId::kSecInitA;
    case McduPageId::kInitB: return McduPageId::kSecInitB;
    case McduPageId::kPerfGoAround: return McduPageId::kSecPerfGoAround;
    case McduPageId::kPerf: return McduPageId::kSecPerf;
    case McduPageId::kStepAlts: return McduPageId::kSecStepAlts;
    // The other SEC copies lie 72 further.
    default: return FromUnderlying<McduPageId>(ToUnderlying(active) + 72);
    }
}

McduPageId CPerfBasePage::OwnId(McduPageId active) const
{
    return PageFor(active, IsSec());
}

void CPerfBasePage::ShowPageTitle(const char* name, FmgsPof greenPhase)
{
    // Titles are shown every update: the prefix and the name copied, cut at 24 characters.
    char text[25];
    // On a SEC page the name starts at index 4 and has 21 of the 25 bytes left. Otherwise memcpy
    // copies nothing and the name starts at 0.
    const int start = IsSec() ? 4 : 0;
    std::memcpy(text, "SEC ", static_cast<size_t>(start));
    CopyText(text + start, name, static_cast<int>(sizeof text) - start);
    SendTitle(Item(text, Phase() == greenPhase ? kMcduGreen : kMcduWhite, true, 0, 0));
}

bool CPerfBasePage::IsKilogramUnit() const
{
    // Kilograms are assumed while no simulator block is bound.
    return !m_simBlock || m_simBlock->Get(OptUnitsKg) != 0;
}

void CPerfBasePage::UpdateWeightUnit()
{
    SetWeightUnitFactor(IsKilogramUnit() ? 1.0 : kPoundsPerKilogram);
}

double CPerfBasePage::FcuAltitude() const
{
    return m_fmcSharedData ? MetresOfHundredsOfFeetReciprocal(m_fmcSharedData->FmsInputs.FcuAltitudeHundredsOfFeet)
                           : 0.0;
}

void CPerfBasePage::Text(const char* text, uint8_t colour, bool large, int row, int column, bool label)
{
    SendText(Item(text, colour, large, row, column, label));
}

void CPerfBasePage::ShowBlankLines()
{
    static constexpr char kBlank[12][25] = {
        "                        ", "                        ", "                        ", "                        ",
        "                        ", "                        ", "                        ", "                        ",
        "                        ", "                        ", "                        ", "                        ",
    };
    SendTextBlock(kBlank, kMcduWhite);
}

void CPerfBasePage::EnterRouteReserve(const char* text)
{
    double value = 0.0;
    // The manager learns from the flag that the text began with a slash; the value is handed on as
    // read.
    if (ReadReserveFuel(text, value) && m_performanceManager)
        m_performanceManager->SetRouteReserve(value, text[0] == '/');
}

void CPerfBasePage::EnterAlternateFuel(const char* text)
{
    double value = 0.0;
    // The clear text is tested first, so it never reaches the number parser.
    if (IsClr(text)) {
        if (m_performanceManager)
            m_performanceManager->ClearAlternateFuel();
    } else if (ReadFuelValue(text, value) && m_performanceManager) {
        m_performanceManager->SetAlternateFuel(ToKilograms(value));
    }
}

void CPerfBasePage::EnterFinalReserve(const char* text)
{
    double value = 0.0;
    if (ReadFuelOrTime(text, value) && m_performanceManager) {
        // A leading slash marks a time, which must skip the weight conversion.
        const bool isTime = text[0] == '/';
        m_performanceManager->SetFinalReserve(isTime ? value : ToKilograms(value), isTime);
    }
}

McduPageId CPerfBasePage::RunGenericKeys(McduKey key, McduPageId currentPageId)
{
    McduPageId next = currentPageId;
    // A release always reaches the base page, which re-arms its line keys on it.
    if (m_keyLatch || key == McduKey::kNone)
        next = HandleKeyEntry(key, Destinations(), Targets(), currentPageId);
    // Any key closes the latch and only a release opens it: L1, L1, none gives handled, skipped,
    // handled. Moving from one key straight to another without a release is skipped too.
    m_keyLatch = key == McduKey::kNone;
    return next;
}

bool CPerfBasePage::ConvertParsedEntry(int type, void* destination)
{
    // Returning before the base conversion leaves the destination as it was.
    if (!m_scratchpadEntry.HasEntry)
        return false;
    return CMcduBasePage::ConvertParsedEntry(type, destination);
}
