// The common part of the CLB, CRZ, DES, APPROACH and GO AROUND pages: prompts, fields, predictions, speed entry.
#pragma once

#include "foundation/TextFunctions.h"
#include "mcdu/pages_perf/PerfBasePage.h"

struct PerfPrediction;

class CClbDesPage : public CPerfBasePage {
public:
    CClbDesPage(const char* cppIdent, const char* hIdent);
    ~CClbDesPage() override;

    void ShowPrevPhasePrompt();
    void ShowNextPhasePrompt();
    void ShowActivateApprPhasePrompt();
    void ShowConfirmApprPhasePrompt();
    void ShowActMode();
    void ShowCostIndex();
    void ShowExpedite();
    void ShowPredToLabels();
    void ShowPredictionTime(int row, double distance, int time);
    void ShowManagedSpeed(bool large, bool star, double cas, double mach);
    // A preselected speed: knots below 400, else a Mach number x 1000.
    void ShowPreselectedSpeed(bool valid, int32_t value);
    // L3 clears the preselected speed, L4 enters one (a speed or a Mach number).
    void EnterPreselectedSpeed(McduKey key, const char* text, bool& valid, int32_t& value);
    void ShowEfob();
    void ShowDestinationTime();

    // Distance and time to the altitude at the record's speed (a CAS, m/s); both 0 when there is none.
    void ComputePredictionTo(double altitude, PerfPrediction& record);
    // A speed in knots (100..350) or a Mach number x 1000 (.40 to .861).
    bool GetSpeedOrMachEntry(const char* text, int& value);

protected:
    // The ACTIVATE APPR PHASE prompt: the first press asks for confirmation,
    // the second requests the approach phase and shows APPROACH.
    McduPageId RunActivateApproach(McduPageId currentPageId);
    // Line 6 left: the confirm prompt while one is pending, else the activate prompt.
    void ShowApproachPrompt();
    bool IsSpeedManaged() const;
    void ShowSelectedSpeedLine(int labelColumn);
    // L2 into the cost index through the generic entry handling.
    void StoreCostIndexEntry();

    bool m_confirmPending = false;
    McduIntegerEntry m_costIndexEntry{};
    KeptNumberText m_efob; // changes only with the predictions
};
