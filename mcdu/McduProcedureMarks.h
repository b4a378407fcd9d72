// The procedure picks of the DEPARTURES and ARRIVAL pages (marks 1 to 4), their cascade and their list marks.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduProcedureMarks {
public:
    explicit McduProcedureMarks(CMcduBasePage& page);

    // Procedure picks of the DEPARTURES and ARRIVAL pages (marks 1 to 4).
    bool SelectProcedureBlock(int kind);
    void ResetProcedureBlock(int kind);
    static void SetProcedureMark(bool active, ProcedureMark& m, const char* name);
    void ClearProcedureMark(int kind, int mark);
    void MarkProcedureSelected(int kind, ProcedureMark& m, const char* name);
    void LoadActiveProcedures(int kind);
    void LoadProcedureNames(int kind, const ActiveProcedureRecord& record);
    static void SetProcedureMarkName(const char* name, ProcedureMark& m);
    static bool IsProcedureName(const ProcedureMark& m, const char* name);
    static int GetProcedureMarkColour(const ProcedureMark& m);
    void ShowProcedureListEntry(int position, const ProcedureMark& m);
    void ShowEndPrompt(int row);
    ProcedureMark* GetProcedureMark(int kind, int mark);
    ProcedureSelection* GetCurrentProcedureBlock() const { return m_procedureBlock; }

private:
    CMcduBasePage& m_page;
    ProcedureSelection* m_procedureBlock = nullptr;
    char* m_procedureNames = nullptr;
};
