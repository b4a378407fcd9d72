// Stand-ins for the system-display pages that are not drawn yet: each has its
// page's name and shape (built, version reported, placed) and draws nothing,
// so the container's page table is complete. Each is replaced by its page.
#pragma once

#include "displays/ecam/sd_pages/A320SdBleed.h"
#include "displays/ecam/sd_pages/A320SdCond.h"
#include "displays/ecam/sd_pages/A320SdCruise.h"
#include "displays/ecam/sd_pages/A320SdDoors.h"
#include "displays/ecam/sd_pages/A320SdElec.h"
#include "displays/ecam/sd_pages/A320SdEng.h"
#include "displays/ecam/sd_pages/A320SdFuel.h"
#include "displays/ecam/sd_pages/A320SdHyd.h"
#include "displays/ecam/sd_pages/A320SdPress.h"
#include "displays/ecam/sd_pages/A320SdWheel.h"
#include "displays/ecam/sd_pages/DisplayApu.h"
#include "displays/ecam/sd_pages/DisplayBleed.h"
#include "displays/ecam/sd_pages/DisplayCabPressure.h"
#include "displays/ecam/sd_pages/DisplayCb.h"
#include "displays/ecam/sd_pages/DisplayCond.h"
#include "displays/ecam/sd_pages/DisplayCruise.h"
#include "displays/ecam/sd_pages/DisplayDoors.h"
#include "displays/ecam/sd_pages/DisplayEng.h"
#include "displays/ecam/sd_pages/DisplayFltCtls.h"
#include "displays/ecam/sd_pages/DisplayFuel.h"
#include "displays/ecam/sd_pages/DisplayHydraulics.h"
#include "displays/ecam/sd_pages/DisplayWheels.h"
#include "displays/ecam/sd_pages/ElexAc.h"
#include "displays/ecam/sd_pages/ElexDc.h"
#include "displays/ecam/sd_pages/SdPage.h"

// Goes through the same life as a drawn page: Initialise keeps the placement and Update still
// counts its calls once the page is initialised, so GetUpdateCount shows that the page was picked
// although nothing appears.
class SdPageShell : public SdPage {
public:
    SdPageShell(const char* classIdent, const char* initIdent, const char* updateIdent);
    ~SdPageShell() override;

protected:
    // Layout and Draw are pure virtual in SdPage; the empty bodies are what allows a shell to be
    // created at all.
    void Layout() override {}
    void Draw(const uint8_t*) override {}
};

// The name becomes both the class and its three idents, as neighbouring literals join: for a name
// Foo they are "Foo", "FooInit" and "FooUpdate". The text ends without a semicolon, which the
// place of use has to add.
#define KESTRO_SD_SHELL(Name)                                                                                          \
    class Name : public SdPageShell {                                                                                  \
    public:                                                                                                            \
        Name() : SdPageShell(#Name, #Name "Init", #Name "Update") {}                                                   \
    }

#undef KESTRO_SD_SHELL
