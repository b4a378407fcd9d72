// The trainer's link to the shared block and its handshake bytes.
#include "trainer/SharedBlockLink.h"

#include "foundation/Shm.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

namespace {

// Opens and claims the shared block, hands its pointer to the dialog through a reference, and
// reports the trainer's stage in three handshake bytes. Starting, Ready, Closing and Detached
// write 1-0-0, 1-1-0, 1-1-1 and 0-0-0, and do nothing while there is no block. Detached must
// therefore come before Release, which clears the pointer. The mapping name is one static shared
// by all links and takes effect at the next Create.
std::string& MappingName()
{
    static std::string name;
    return name;
}

} // namespace

void SharedBlockLink::SetMappingName(const std::string& name)
{
    MappingName() = name;
}

SharedBlockLink::~SharedBlockLink()
{
    delete m_shm;
}

bool SharedBlockLink::Create(char* messageText, std::size_t size)
{
    const std::string& name = MappingName();
    m_shm = name.empty() ? new Zelk_P_0001_02_Shm() : new Zelk_P_0001_02_Shm(name.c_str());
    // Stays null on both refusals below, while m_shm remains set: IsOpen is then true although no
    // block can be used.
    m_sim = nullptr;
    m_refusalDetail.clear();
    if (!m_shm->IsAttached()) {
        FormatText(messageText, size, "%s", m_shm->GetLastReport());
        m_refusalDetail = m_shm->GetMismatchDetail();
        return false;
    }
    // Two trainers on one block would overwrite each other's simulation:
    // the second one leaves the block as it found it and does not start.
    if (!m_shm->ClaimOwnership()) {
        // Without a known owner process, the mapping's own report is shown instead.
        if (const int owner = m_shm->OwnerProcess())
            FormatText(messageText, size,
                       "Another Kestro trainer is already running on this computer (process %d).\n"
                       "Close it before starting a new one.",
                       owner);
        else
            FormatText(messageText, size, "%s", m_shm->GetLastReport());
        return false;
    }
    m_sim = m_shm->GetBlock();
    return true;
}

void SharedBlockLink::Release()
{
    delete m_shm;
    m_shm = nullptr;
    m_sim = nullptr;
}

void SharedBlockLink::SetHandshake(uint8_t started, uint8_t initialised, uint8_t closing)
{
    if (!m_sim)
        return;
    m_sim->Set(HandshakeStarted, started);
    m_sim->Set(HandshakeInitialised, initialised);
    m_sim->Set(HandshakeClosing, closing);
}

void SharedBlockLink::Starting()
{
    SetHandshake(1, 0, 0);
}

void SharedBlockLink::Ready()
{
    SetHandshake(1, 1, 0);
}

void SharedBlockLink::Closing()
{
    SetHandshake(1, 1, 1);
}

void SharedBlockLink::Detached()
{
    SetHandshake(0, 0, 0);
}
