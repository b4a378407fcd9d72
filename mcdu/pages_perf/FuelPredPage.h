// The FUEL PRED page, generic and A320 forms: times and fuel at destination and alternate, weights and fuel on board.
#pragma once

#include "mcdu/pages_perf/PerfBasePage.h"

class CFuelPredPage : public CPerfBasePage {
public:
    CFuelPredPage();
    ~CFuelPredPage() override;

    void SetUpPage() override;
    void ShowPageData() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // Before flight, until the engines run, the page shows dashes and takes no key.
    bool IsPassive() const;
    int GetFuelSource() const { return m_source; }

protected:
    CFuelPredPage(const char* cppIdent, const char* hIdent);

    virtual void ShowColumnHeader();
    virtual void HandleKey(McduKey key, const char* text);
    virtual bool HasCruiseTempField() const { return true; }
    void ShowTitle();
    void ShowEmptyFields();
    void ShowDestinationIdent();
    void ShowDestinationTime();
    void ShowAlternateIdent();
    void ShowAlternateTime();
    void ShowFuelColumn(int row, int column, bool alternate);
    void ShowCruiseTempAndTropo();
    // The FOB value alone, without the source.
    void ShowFuelOnBoardValue(int row, int column);
    bool HasAlternate() const;
    void RebuildSourceText();
    void EnterFuelOnBoard(const char* text);
    void EnterWeightAndCg(const char* text);

    double m_destinationEfob = 0.0; // t
    int m_destinationEta = 0;       // s
    int m_source = 0;               // 0 FF+FQ, 1 FF, 2 FQ
    char m_sourceText[10] = "FF+FQ";
};

class CA320FuelPredPage : public CFuelPredPage {
public:
    CA320FuelPredPage();
    ~CA320FuelPredPage() override;

    void ShowPageData() override;

protected:
    void ShowColumnHeader() override;
    void HandleKey(McduKey key, const char* text) override;
    bool HasCruiseTempField() const override { return false; }
};
