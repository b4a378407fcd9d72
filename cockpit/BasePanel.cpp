/*
 * Keeps a panel's ident texts and scale, and decides whether it may set up its items. The block
 * pointer is one static that the default constructor clears, so such an object has to be built
 * before SetSharedMemory is called. ReadyToInitialise passes only when a derived class overrides
 * IsAircraftFitValid, since the base version returns false.
 */
#include "cockpit/BasePanel.h"

#include <string>

#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

SimBlock* BasePanel::s_block = nullptr;

namespace {
const char* kSourceIdent = "$Id: BasePanel.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: BasePanel.h kestro 1.0 $";
bool g_baseIdentsRegistered = false;
} // namespace

BasePanel::BasePanel(const char* sourceIdent, const char* headerIdent)
{
    CopyText(m_sourceIdent, sourceIdent, sizeof m_sourceIdent);
    CopyText(m_headerIdent, headerIdent, sizeof m_headerIdent);
}

BasePanel::BasePanel() : BasePanel("Not Set Up", "Not Set Up")
{
    s_block = nullptr;
}

BasePanel::~BasePanel() = default;

void BasePanel::RegisterVersions()
{
    RegisterIdentGroup(nullptr, {m_sourceIdent, m_headerIdent});
    RegisterVersionIdents(g_baseIdentsRegistered, nullptr, {kSourceIdent, kHeaderIdent});
}

void BasePanel::SetScale(double scale)
{
    m_scale = LimitValue(0.1, scale, 5.0);
}

bool BasePanel::ReadyToInitialise(const char* owner)
{
    // The pointer is tested first, so when both conditions fail only the missing block is
    // reported.
    const char* reason = GetSharedMemory() == nullptr ? "SharedMemory ptr not set"
                         : !IsAircraftFitValid()      ? "Incorrect aircraft fit"
                                                      : nullptr;
    if (reason == nullptr)
        return true;
    m_report.SetErrorText(std::string(owner) + "::Initialise --> " + reason);
    return false;
}
