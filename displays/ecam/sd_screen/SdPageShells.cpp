/*
 * Hands a shell page's three version idents on to SdPage unchanged.
 */
#include "displays/ecam/sd_screen/SdPageShells.h"

SdPageShell::SdPageShell(const char* classIdent, const char* initIdent, const char* updateIdent)
    : SdPage(classIdent, initIdent, updateIdent)
{}

SdPageShell::~SdPageShell() = default;
