#include "displays/ecam/sd_screen/SdPageShells.h"

SdPageShell::SdPageShell(const char* ident) : SdPage(ident, ident, ident) {}

SdPageShell::~SdPageShell() = default;
