// Posts start-up messages and warnings into the start-up message block of the
// shared block, for a message viewer that polls it. Every object shares one
// block address; while it is none, postings do nothing.
#pragma once

#include "foundation/ErrorReport.h"
#include "foundation/SimFields.h"

class ViewInitialise : public Zelk_ErrorReport {
public:
    ViewInitialise();
    explicit ViewInitialise(StartupMessageBlock* block);
    ~ViewInitialise() override;

    // Registers the class's idents (once per run).
    static void ReportVersions();

    static void SetMessageBlock(StartupMessageBlock* block);
    static StartupMessageBlock* GetMessageBlock();

    void PostInitMessage(const char* source, const char* text);
    void PostInitMessage(const char* text);
    void PostInitWarning(const char* warning, const char* failure, const char* consequence);
};
