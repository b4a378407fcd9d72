/*
 * Attaches the process to the named simulation block and keeps count of its users. The base class
 * maps the memory and remembers whether this process created it; the derived constructor then
 * either fills a new block or checks the version text of an existing one. Only a process that gets
 * through this step enters itself in the use count, and its destructor takes that entry back
 * before the view is closed.
 */
#include "foundation/Shm.h"

#include <atomic>
#include <cstring>

#include "foundation/SimBlockRaw.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

namespace {

bool g_baseRegistered = false;
bool g_shmRegistered = false;

const char kFunction[] = "Zelk_P_0001_02_Shm::Zelk_P_0001_02_Shm";

// The use count is the one value several processes change: change it atomically.
std::atomic_ref<int32_t> UseCountRef(SimBlock* block)
{
    // The reference works on the bytes inside the mapped block, so attached processes change one
    // common count.
    return std::atomic_ref<int32_t>(*reinterpret_cast<int32_t*>(SimBlockRaw::At(*block, UseCount.offset)));
}

// atomic_ref demands this alignment. The check covers the offset; the start of the block has to be
// aligned by the mapping.
static_assert(UseCount.offset % alignof(int32_t) == 0, "use count must be aligned for atomic access");

} // namespace

BaseSharedMemory::BaseSharedMemory()
{
    RegisterVersionIdents(g_baseRegistered, "Base Shared Memory Class ",
                          {"%Z% BaseSharedMemory Zelk2082:02 BaseSharedMemory.cpp $Revision: 1.3 $",
                           "%Z% BaseSharedMemory Zelk2082:02 BaseSharedMemory $Revision: 1.3 $"});
}

BaseSharedMemory::~BaseSharedMemory()
{
    Close();
}

bool BaseSharedMemory::Map()
{
    // A second Create or Open reuses the mapping and leaves the created flag and the result as
    // they were.
    if (m_shm.IsOpen()) {
        m_view = m_shm.Data();
        return true;
    }
    m_result = m_shm.Open(m_name.c_str(), m_size, m_version.c_str());
    switch (m_result) {
    case plat::SharedMemory::Result::Created:
    case plat::SharedMemory::Result::Attached:
        m_created = m_result == plat::SharedMemory::Result::Created;
        m_view = m_shm.Data();
        return true;
    default:
        m_view = nullptr;
        ReportError("BaseSharedMemory::Open", m_shm.LastError().c_str());
        return false;
    }
}

bool BaseSharedMemory::Create(size_t size)
{
    m_size = size;
    return Map();
}

bool BaseSharedMemory::Open()
{
    return Map();
}

bool BaseSharedMemory::Clear(size_t n)
{
    if (n == 0 || !m_view)
        return false;
    // A size beyond the mapping is cut to it, so memset stays inside the view.
    if (n > m_shm.Size())
        n = m_shm.Size();
    std::memset(m_view, 0, n);
    return true;
}

bool BaseSharedMemory::ClaimOwnership()
{
    if (!m_view)
        return false;
    if (m_shm.ClaimOwnership())
        return true;
    ReportError("BaseSharedMemory::ClaimOwnership", m_shm.LastError().c_str());
    return false;
}

void BaseSharedMemory::Close()
{
    m_shm.Close();
    m_view = nullptr;
}

Zelk_P_0001_02_Shm::Zelk_P_0001_02_Shm()
{
    Attach(kMappingName, kVersionText);
}

Zelk_P_0001_02_Shm::Zelk_P_0001_02_Shm(const char* mappingName, const char* versionText)
{
    Attach(mappingName, versionText);
}

void Zelk_P_0001_02_Shm::Attach(const char* mappingName, const char* versionText)
{
    RegisterVersionIdents(g_shmRegistered, "Shared Memory Class ",
                          {"%Z% Zelk_P_0001_02 Zelk1010 Zelk_P_0001_02_Shm.cpp $Revision: 5.4.0 $",
                           "%Z% Zelk_P_0001_02 Zelk1010 Zelk_P_0001_02_genericSim $Revision: 5.4.0"});
    // The stamped and the compared version both come from this copy, so a long text is cut alike
    // for either use, here to 63 characters.
    char version[64];
    CopyText(version, versionText ? versionText : "", sizeof version);
    m_expectedVersion = version;
    SetMappingName(mappingName);
    SetVersionText(version);
    SetRequestedSize(SimBlock::kSize);
    m_mapped = false;

    if (!Create(SimBlock::kSize)) {
        // Version and size mismatches share one report text; the layer's own reason is kept apart
        // as the detail.
        if (LastResult() == plat::SharedMemory::Result::VersionMismatch ||
            LastResult() == plat::SharedMemory::Result::SizeMismatch) {
            ReportMismatch(LayerError());
        } else {
            // The layer's reason carries the system's message.
            ReportError(kFunction, LayerError().c_str());
        }
        return;
    }

    m_block = static_cast<SimBlock*>(GetView());
    m_mapped = true;
    if (WasCreated()) {
        // Clearing has to come first, as it would wipe the version, count and table written after
        // it.
        Clear(SimBlock::kSize);
        CopyText(m_block->TextBuffer(VersionText), version, VersionText.elementSize);
        UseCountRef(m_block).store(1);
        m_versionMatched = true;
        // The sub-area table holds offsets from the block's start, so that
        // every process can follow it whatever address its view has.
        for (uint32_t i = 0; i < 10; ++i)
            m_block->Set(SubAreaTable[i], kSubAreaOffsets[i]);
        return;
    }

    // Attached: the block's own version text decides, whatever stamped it.
    if (m_block->GetText(VersionText) != m_expectedVersion) {
        ReportMismatch("Shared memory version mismatch: the block " + std::string(mappingName ? mappingName : "") +
                       " holds \"" + m_block->GetText(VersionText) + "\", this program is \"" + m_expectedVersion +
                       "\"");
        // With m_mapped and m_versionMatched false the destructor leaves the count alone, which
        // this process did not raise. The block pointer is dropped because Close takes the view
        // away.
        m_mapped = false;
        m_block = nullptr;
        Close();
        return;
    }
    m_versionMatched = true;
    UseCountRef(m_block).fetch_add(1);
}

void Zelk_P_0001_02_Shm::ReportMismatch(const std::string& detail)
{
    ReportError(kFunction, "Shared Memory Version Mismatch\nPlease rebuild software");
    m_mismatchDetail = detail;
}

int Zelk_P_0001_02_Shm::GetUseCount() const
{
    if (!IsAttached())
        return 0;
    return UseCountRef(m_block).load();
}

Zelk_P_0001_02_Shm::~Zelk_P_0001_02_Shm()
{
    if (!m_mapped || !m_versionMatched)
        return;
    std::atomic_ref<int32_t> count = UseCountRef(m_block);
    // fetch_sub returns the count before the subtraction: 2 leaves 1 for the other user, 1 leaves
    // 0, and 0 would leave -1, which is set back to 0.
    int32_t previous = count.fetch_sub(1);
    if (previous <= 1)
        count.store(0);
    m_block = nullptr;
    m_mapped = false;
    // Dropping this process's attachment; the layer removes the name with the
    // last user.
    Close();
}
