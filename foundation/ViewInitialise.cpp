/*
 * Writes start-up messages and warnings into a block of memory that a viewer polls. The block's
 * address is held once for the whole program, so the latest call that sets it decides where every
 * object posts. A posting fills the text fields, raises a counter and then sleeps, which gives the
 * viewer time to show it before the next one overwrites the same fields.
 */
#include "foundation/ViewInitialise.h"

#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "platform/Clock.h"

namespace {

bool g_registered = false;
StartupMessageBlock* g_block = nullptr;

// Time for the viewer to show each posting.
constexpr DWORD kPostingPauseMs = 100;

} // namespace

ViewInitialise::ViewInitialise() = default;

ViewInitialise::ViewInitialise(StartupMessageBlock* block)
{
    ReportVersions();
    g_block = block;
}

void ViewInitialise::ReportVersions()
{
    RegisterVersionIdents(g_registered, "View Initialise Class ",
                          {"%Z% ViewInitialise Zelk1010:10 ViewInitialise.cpp $Revision: 1.3 $",
                           "%Z% ViewInitialise Zelk1010:10 ViewInitialise.h $Revision: 1.3 $"});
}

ViewInitialise::~ViewInitialise() = default;

void ViewInitialise::SetMessageBlock(StartupMessageBlock* block)
{
    g_block = block;
}

StartupMessageBlock* ViewInitialise::GetMessageBlock()
{
    return g_block;
}

void ViewInitialise::PostInitMessage(const char* source, const char* text)
{
    if (!g_block)
        return;
    CopyText(g_block->source, source ? source : "", sizeof g_block->source);
    g_block->messageCount += 1;
    CopyText(g_block->text, text ? text : "", sizeof g_block->text);
    Sleep(kPostingPauseMs);
}

void ViewInitialise::PostInitMessage(const char* text)
{
    if (!g_block)
        return;
    // The source is blanked as well, or this text would appear beside the source of an earlier
    // posting.
    g_block->messageCount += 1;
    CopyText(g_block->source, "", sizeof g_block->source);
    CopyText(g_block->text, text ? text : "", sizeof g_block->text);
    Sleep(kPostingPauseMs);
}

void ViewInitialise::PostInitWarning(const char* warning, const char* failure, const char* consequence)
{
    if (!g_block)
        return;
    g_block->warningCount += 1;
    CopyText(g_block->warningText, warning ? warning : "", sizeof g_block->warningText);
    CopyText(g_block->consequence, consequence ? consequence : "", sizeof g_block->consequence);
    CopyText(g_block->failureText, failure ? failure : "", sizeof g_block->failureText);
    // Only a warning sets the state; neither form of PostInitMessage touches it.
    g_block->state = 2;
    Sleep(kPostingPauseMs);
}
