/*
 * Shows fuel and time at destination and alternate, and takes new fuel and weight values, in a
 * generic layout and an A320 one. Update draws the title and headings, then either fills the page
 * with dashes while it is passive or applies the key and draws the data, so an accepted entry can
 * show on the same pass. The A320 class keeps this flow and overrides the headings, the data
 * layout and the key assignment. ShowPageData must first refresh the destination fuel and arrival
 * time, because the field methods for destination and alternate both read those members.
 */
#include "mcdu/pages_perf/FuelPredPage.h"

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "mcdu/pages_perf/Init2Page.h"
#include "performance/PerformanceManager.h"

namespace {
// Headings and data lines alternate: the heading of page row r is entry 2r, so row 2 is headed by
// entry 4. Each string fills the 24 columns and its terminator takes the 25th place.
constexpr char kGenericLabels[12][25] = {
    " AT      UTC        EFOB", "                        ", "                        ", "                        ",
    "GW  /CG       FOB       ", "                        ", "RTE REV    CRZTEMP/TROPO", "                        ",
    "FINAL/TIME              ", "                        ", "EXTRA/TIME              ", "                        ",
};
constexpr char kA320Labels[12][25] = {
    " AT      TIME       EFOB", "                        ", "                        ", "                        ",
    "RTE RSV/%     ZFW/ZFWCG ", "                        ", "ALTN /TIME     FOB      ", "                        ",
    "FINAL/TIME     GW / CG  ", "                        ", "EXTRA/TIME  MIN DEST FOB", "                        ",
};
constexpr const char* kSourceTexts[3] = {"FF+FQ", "FF   ", "FQ   "};
} // namespace

CFuelPredPage::CFuelPredPage()
    : CFuelPredPage("%Z% CFuelPredPage Zelk_P_0010_21 FuelPred.cpp $Revision: 1.0 $",
                    "%Z% CFuelPredPage Zelk_P_0010_21 FuelPred.h $Revision: 1.0 $")
{}

// Lets the A320 class pass its own identification strings through to the base page.
CFuelPredPage::CFuelPredPage(const char* cppIdent, const char* hIdent) : CPerfBasePage(cppIdent, hIdent) {}

CFuelPredPage::~CFuelPredPage() = default;

// No key leads to another page from here, so each target is cleared.
void CFuelPredPage::SetUpPage()
{
    for (McduPageId& target : Targets())
        target = kNoTarget;
    m_isSetUp = true;
}

// Passive needs three things at once: a phase before or after the flight, no engine start seen,
// and no prediction that could be computed. If the simulator began with engines running, fuel flow
// proves nothing and is ignored.
bool CFuelPredPage::IsPassive() const
{
    const FmgsPof phase = Phase();
    const bool initialEnginesRunning = m_simBlock && m_simBlock->Get(OptInitEng) != 0;
    const bool enginesStarted =
        m_fmcSharedData->FmsInputs.FuelFlow > CInit2Page::kEnginesRunningFlow && !initialEnginesRunning;
    // On the ground the predictions are there as soon as INIT B's weights
    // and fuel and a plan to a destination make them: the page shows them
    // then, as INIT B does, rather than dashes until the engines start (with
    // the engines running from the start, never before take-off).
    const FmcSharedData& d = *m_fmcSharedData;
    const bool computable = d.ZfwEntered && d.BlockEntered && !d.PredictionsUnavailable && m_routeManager &&
                            m_routeManager->GetDestinationWaypoint() != nullptr;
    return (phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight || phase == FmgsPof::Done) &&
           !enginesStarted && !computable;
}

McduPageId CFuelPredPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    UpdateWeightUnit();
    if (!m_isSetUp)
        SetUpPage();
    ShowTitle();
    ShowColumnHeader();
    const char* text = scratchpad ? scratchpad : "";
    // A passive page skips HandleKey entirely, so no fuel or weight can be entered, though cruise
    // temperature and tropopause are still drawn.
    if (IsPassive()) {
        ShowEmptyFields();
        ShowCruiseTempAndTropo();
    } else {
        // Entries are applied before ShowPageData so that the fields are drawn from the updated
        // data. Empty text is filtered out here, which lets the entry methods read text[0] as a
        // real character.
        if (m_keyLatch && key != McduKey::kNone && text[0])
            HandleKey(key, text);
        ShowPageData();
    }
    TakeScratchpad(text);
    // The returned page is dropped on purpose of the cleared targets: this method gives back the
    // page it was called with.
    RunGenericKeys(key, currentPageId);
    return currentPageId;
}

void CFuelPredPage::ShowTitle()
{
    SendTitle(Item("FUEL PRED", kMcduWhite, true, 0, 0));
}

void CFuelPredPage::ShowColumnHeader()
{
    SendTextBlock(kGenericLabels, kMcduWhite);
}

void CFuelPredPage::ShowEmptyFields()
{
    Text("---.-/--.-", kMcduCyan, false, 2, 0);
    Text("-.-/-.-", kMcduCyan, false, 3, 0);
    Text("-.-/-.-", kMcduCyan, false, 4, 0);
    Text("-.-/-.-", kMcduCyan, false, 5, 0);
}

// The two values are independent and either may be missing. A temperature of -56 prints as "-56/"
// in columns 15 to 18, so the tropopause starts at column 19.
void CFuelPredPage::ShowCruiseTempAndTropo()
{
    if (!HasCruiseTempField())
        return;
    const FmcSharedData& d = *m_fmcSharedData;
    char text[25];
    if (d.CruiseTempValid) {
        FormatText(text, sizeof text, "%d/", static_cast<int>(d.CruiseTemperature));
        Text(text, kMcduCyan, false, 3, 15);
    }
    if (d.TropoEntered) {
        FormatText(text, sizeof text, "%d", d.TropoFeet);
        Text(text, kMcduCyan, false, 3, 19);
    }
}

// The entered flag is not enough: the text must also be non-empty and something other than NONE.
bool CFuelPredPage::HasAlternate() const
{
    const FmcTextEntry& altn = m_fmcSharedData->Altn;
    return altn.Entered && altn.Text[0] && !CompareIgnoringSpaces(altn.Text, "NONE");
}

// Besides the source text this refreshes m_destinationEfob, converted from kilograms to tonnes,
// which ShowFuelColumn depends on. A source index outside 0 to 2 falls back to the first text.
void CFuelPredPage::RebuildSourceText()
{
    CopyText(m_sourceText, kSourceTexts[m_source >= 0 && m_source <= 2 ? m_source : 0], sizeof m_sourceText);
    m_destinationEfob = m_fmcSharedData->EfobAtDestination / 1000.0;
}

void CFuelPredPage::ShowDestinationIdent()
{
    CWayPoint* destination = m_routeManager ? m_routeManager->GetDestinationWaypoint() : nullptr;
    if (destination)
        Text(destination->GetName(), kMcduGreen, true, 0, 0);
}

void CFuelPredPage::ShowDestinationTime()
{
    char field[6];
    // An arrival time of zero means there is none yet and gives dashes.
    if (m_destinationEta != 0)
        FormatTimeIntoField(field, m_destinationEta);
    else
        CopyText(field, "-----", sizeof field);
    Text(field, kMcduGreen, true, 0, 9);
}

void CFuelPredPage::ShowAlternateIdent()
{
    Text(m_fmcSharedData->Altn.Text, kMcduGreen, true, 1, 0);
}

void CFuelPredPage::ShowAlternateTime()
{
    // The alternate leg's time is kept as HHMM.
    const int hhmm = m_fmcSharedData->AlternateTime > 0 ? m_fmcSharedData->AlternateTime : 0;
    char field[6];
    // Hours and minutes are split before being added to the arrival time in seconds: 125 is 1 h 25
    // min, so 3600 + 1500 = 5100 s. m_destinationEta must already be set for this pass.
    FormatTimeIntoField(field, m_destinationEta + (hhmm / 100) * 3600 + (hhmm % 100) * 60);
    Text(field, kMcduGreen, true, 1, 9);
}

// The alternate column is the destination fuel less the alternate fuel: 6.2 t and 1500 kg leave
// 4.7 t. A result of zero or less is shown as dashes, never as a negative quantity. The unit
// factor is applied only when printing, so the sums stay in tonnes.
void CFuelPredPage::ShowFuelColumn(int row, int column, bool alternate)
{
    const double efob = m_destinationEfob - (alternate ? m_fmcSharedData->AlternateFuel / 1000.0 : 0.0);
    char text[25];
    if (efob > 0.0)
        FormatText(text, sizeof text, "% 5.1f", efob * GetWeightUnitFactor());
    else
        CopyText(text, "---", sizeof text);
    Text(text, kMcduGreen, true, row, column);
}

void CFuelPredPage::ShowFuelOnBoardValue(int row, int column)
{
    const double tonnes = m_fmcSharedData->FuelOnBoard / 1000.0;
    char text[25];
    // Up to 0.1 t on board is treated as no usable reading and dashed.
    if (tonnes > 0.1)
        FormatText(text, sizeof text, "% 5.1f", tonnes * GetWeightUnitFactor());
    else
        CopyText(text, "-----", sizeof text);
    Text(text, kMcduGreen, true, row, column);
}

void CFuelPredPage::ShowPageData()
{
    RebuildSourceText();
    CWayPoint* destination = m_routeManager ? m_routeManager->GetDestinationWaypoint() : nullptr;
    // Without a destination there is nothing to predict to, but fuel on board and gross weight are
    // still known and stay visible.
    if (!destination) {
        ShowEmptyFields();
        ShowFuelOnBoardValue(0, 19);
        ShowGrossWeightField(2, 0, kMcduCyan);
        return;
    }
    m_destinationEta = destination->GetEta();
    ShowDestinationIdent();
    ShowDestinationTime();
    ShowFuelColumn(0, 19, false);
    ShowCruiseTempAndTropo();
    ShowGrossWeightCgField(2, 6, kMcduCyan);
    ShowGrossWeightField(2, 0, kMcduCyan);
    ShowFuelValue(m_sourceText, 2, 13);
    ShowReserveFuelPercent(3);
    ShowFinalFuel(4);
    ShowExtraFuel(5);
    // The alternate lines come last because they build on the destination's time and fuel.
    if (HasAlternate()) {
        ShowAlternateIdent();
        ShowAlternateTime();
        ShowFuelColumn(1, 19, true);
    }
}

void CFuelPredPage::HandleKey(McduKey key, const char* text)
{
    if (key == McduKey::kL3)
        EnterWeightAndCg(text);
    else if (key == McduKey::kR3)
        EnterFuelOnBoard(text);
}

// Accepts a quantity or a change of sensor. The sensor starts from the current one, so
// ReadFuelOnBoard has a valid value to begin with.
void CFuelPredPage::EnterFuelOnBoard(const char* text)
{
    FmcSharedData& d = *m_fmcSharedData;
    int sensor = m_source;
    double tonnes = 0.0;
    const bool fuel = ReadFuelOnBoard(text, sensor, tonnes);
    // Text that starts with a slash names only the source; the fuel on board and the weights are
    // left alone.
    if (text[0] == '/') {
        m_source = sensor;
        return;
    }
    if (!fuel)
        return;
    CPerformanceManager* perf = m_performanceManager;
    // The first fuel on board also serves as the block fuel when none was entered; a later one
    // leaves the block as it is.
    if (!d.BlockEntered) {
        d.BlockEntry = tonnes;
        d.BlockEntered = true;
        if (perf)
            perf->SetBlockFuel(tonnes);
    }
    if (!perf)
        return;
    // The new fuel must be stored before the predictions, weights and waypoints are updated, and
    // the approach speeds come last because they depend on the refreshed weight.
    perf->SetFuelOnBoard(tonnes);
    perf->CheckFuelPredictions();
    perf->FlagWeightChange();
    perf->RefreshWeights();
    if (m_routeManager)
        m_routeManager->UpdateAllWayPoints();
    perf->RefreshWeights();
    perf->ComputeApproachSpeeds();
}

// Three forms are told apart by the slash: "/25" is a CG alone, "62.5/25" a weight and CG, and
// "62.5" a weight alone. Text that cannot be read returns before any flag or value changes. The
// entered flags are set even without a performance manager, whereas the values themselves go only
// to it.
void CFuelPredPage::EnterWeightAndCg(const char* text)
{
    FmcSharedData& d = *m_fmcSharedData;
    CPerformanceManager* perf = m_performanceManager;
    double cg = 0.0;
    double tonnes = 0.0;
    if (text[0] == '/') {
        if (!ReadSlashCg(text, cg))
            return;
        d.ZfwCgEntered = true;
        if (perf) {
            perf->SetCg(cg);
            perf->FlagWeightChange();
        }
    } else if (HasSlash(text)) {
        if (!ReadGrossWeightAndCg(text, tonnes, cg))
            return;
        d.ZfwEntered = true;
        d.ZfwCgEntered = true;
        if (perf) {
            perf->SetGrossWeight(tonnes);
            perf->SetCg(cg);
            perf->FlagWeightChange();
        }
    } else {
        if (!ReadWeightNoSlash(text, tonnes))
            return;
        d.ZfwEntered = true;
        if (perf) {
            perf->SetGrossWeight(tonnes);
            perf->FlagWeightChange();
        }
    }
    // Shared by the three forms: whichever value changed, the weights are refreshed before the
    // approach speeds are computed.
    if (perf) {
        perf->RefreshWeights();
        perf->ComputeApproachSpeeds();
    }
}

CA320FuelPredPage::CA320FuelPredPage()
    : CFuelPredPage("%Z% CA320FuelPredPage Zelk_P_0010_21 A320FuelPred.cpp $Revision: 1.0 $",
                    "%Z% CA320FuelPredPage Zelk_P_0010_21 A320FuelPred.h $Revision: 1.0 $")
{}

CA320FuelPredPage::~CA320FuelPredPage() = default;

void CA320FuelPredPage::ShowColumnHeader()
{
    SendTextBlock(kA320Labels, kMcduWhite);
}

// Follows the generic order, refresh first and draw after, but with reserve, zero fuel weight and
// alternate fuel fields added and the gross weight moved to row 4. The minimum destination fuel is
// drawn only when there is an alternate.
void CA320FuelPredPage::ShowPageData()
{
    RebuildSourceText();
    CWayPoint* destination = m_routeManager ? m_routeManager->GetDestinationWaypoint() : nullptr;
    if (!destination) {
        ShowEmptyFields();
        ShowFuelValue(m_sourceText, 0, 13);
        ShowGrossWeightField(2, 0, kMcduCyan);
        return;
    }
    m_destinationEta = destination->GetEta();
    ShowDestinationIdent();
    ShowDestinationTime();
    ShowFuelColumn(0, 19, false);
    ShowFuelValue(m_sourceText, 3, 13);
    ShowGrossWeightCgField(4, 18, kMcduGreen);
    ShowGrossWeightField(4, 13, kMcduGreen);
    ShowFinalFuel(4);
    ShowExtraFuel(5);
    ShowReserveFuelPercent(2);
    ShowCgField(2, 19);
    ShowWeightField(2, 13);
    Text("/", kMcduWhite, true, 2, 18);
    ShowAlternateFuel(3);
    if (HasAlternate()) {
        ShowAlternateIdent();
        ShowAlternateTime();
        ShowFuelColumn(1, 19, true);
        ShowMinDestFob(5);
    }
}

// Fuel on board and weight move to R4 and R5, beside their fields in this layout, and the left
// keys take the reserve entries, which the generic form does not offer.
void CA320FuelPredPage::HandleKey(McduKey key, const char* text)
{
    switch (key) {
    case McduKey::kL3: EnterRouteReserve(text); break;
    case McduKey::kL4: EnterAlternateFuel(text); break;
    case McduKey::kL5: EnterFinalReserve(text); break;
    case McduKey::kR4: EnterFuelOnBoard(text); break;
    case McduKey::kR5: EnterWeightAndCg(text); break;
    default: break;
    }
}
