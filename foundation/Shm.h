// The shared simulation block in named shared memory.
//
// BaseSharedMemory is the named mapping; Zelk_P_0001_02_Shm creates or
// attaches the SimBlock "GenericSimSharedMemory", stamps or checks its version
// text and keeps the use count at offset 116284. The first process creates and
// clears the block; a later one attaches only with the same version text.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/ErrorReport.h"
#include "foundation/SimBlock.h"
#include "platform/SharedMemory.h"

class BaseSharedMemory : public Zelk_ErrorReport {
public:
    BaseSharedMemory();
    ~BaseSharedMemory() override;

    // Address of the mapped view; nullptr when not mapped.
    void* GetView() const { return m_view; }
    // The last report text.
    const char* GetLastReport() { return GetErrorText(); }

    // Creates the named mapping of `size` bytes and maps it.
    bool Create(size_t size);
    // Opens the named mapping (of the requested size) and maps it.
    bool Open();
    // Zeroes the first n bytes of the view (at most the whole view); false for
    // n = 0 or when nothing is mapped.
    bool Clear(size_t n);
    // Unmaps the view and drops this process's attachment.
    void Close();

    // Claims the mapping for this process as the one program that runs the
    // simulation on it; false while another live process holds the claim
    // (OwnerProcess() tells which). Programs that only read or show the block
    // do not claim it. Closing gives the claim up.
    bool ClaimOwnership();
    // The process that holds the claim now; 0 when none.
    int OwnerProcess() const { return m_shm.OwnerPid(); }

    // True when the last Create/Open made the mapping rather than found it.
    bool WasCreated() const { return m_created; }
    plat::SharedMemory::Result LastResult() const { return m_result; }

protected:
    void SetMappingName(const char* name) { m_name = name ? name : ""; }
    void SetVersionText(const char* text) { m_version = text ? text : ""; }
    void SetRequestedSize(size_t size) { m_size = size; }
    int UseCountOfMapping() const { return m_shm.UseCount(); }
    const std::string& LayerError() const { return m_shm.LastError(); }

private:
    bool Map();

    std::string m_name;
    std::string m_version;
    plat::SharedMemory m_shm;
    void* m_view = nullptr;
    size_t m_size = 0;
    bool m_created = false;
    plat::SharedMemory::Result m_result = plat::SharedMemory::Result::Failed;
};

class Zelk_P_0001_02_Shm : public BaseSharedMemory {
public:
    static constexpr const char* kMappingName = "GenericSimSharedMemory";
    // The version text: the header ident behind its document number.
    static constexpr const char* kVersionText = " Zelk_P_0001_02_genericSim $Revision: 5.4.0";

    Zelk_P_0001_02_Shm();
    // Another mapping name or version text (tests; a second simulation).
    explicit Zelk_P_0001_02_Shm(const char* mappingName, const char* versionText = kVersionText);
    ~Zelk_P_0001_02_Shm() override;

    Zelk_P_0001_02_Shm(const Zelk_P_0001_02_Shm&) = delete;
    Zelk_P_0001_02_Shm& operator=(const Zelk_P_0001_02_Shm&) = delete;

    // True when a view exists and the version matched.
    bool IsAttached() const { return m_mapped && m_versionMatched; }
    SimBlock* GetBlock() const { return m_block; }
    // The block's use count now; 0 when not attached.
    int GetUseCount() const;
    // What a version mismatch's report leaves out, for the log: the block's
    // path, owner and versions. Empty without a mismatch.
    const std::string& GetMismatchDetail() const { return m_mismatchDetail; }

private:
    void Attach(const char* mappingName, const char* versionText);
    void ReportMismatch(const std::string& detail);

    bool m_mapped = false;
    bool m_versionMatched = false;
    SimBlock* m_block = nullptr;
    std::string m_expectedVersion;
    std::string m_mismatchDetail;
};
