/*
 * Holds set-up values for the PFD and ND: the picture and tape numbers are stored as pairs, and
 * drawing leaves the context untouched.
 */
#include "trainer/standins/DisplayManager.h"

#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

DisplayManager::DisplayManager()
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% DisplayManager Zelk_P_0002_90 DisplayManager.cpp $Revision: 0.1 $"});
}

DisplayManager::~DisplayManager() = default;

bool DisplayManager::Initialise(SimBlock* sim, BaseDisplay* canvas)
{
    // Both pointers are only tested, not kept, so this object does not need them to outlive the
    // call.
    if (!sim || !canvas) {
        ReportError("DisplayManager::Initialise", "No shared memory or canvas");
        return false;
    }
    m_initialised = true;
    return true;
}

void DisplayManager::SetNdPictures(int first, int second)
{
    m_ndPictures[0] = first;
    m_ndPictures[1] = second;
}

void DisplayManager::SetAltitudeTapeBitmaps(int first, int second)
{
    m_tapeBitmaps[0] = first;
    m_tapeBitmaps[1] = second;
}

void DisplayManager::Draw(CDC* dc)
{
    (void)dc;
}
