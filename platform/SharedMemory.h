// A named block of memory shared between processes (POSIX shared memory).
//
// The first process creates the block (shm_open with O_CREAT|O_EXCL, mode 0600),
// later processes attach to it. In front of the caller's bytes the layer keeps a
// small header of its own: a magic number, the caller's size, the caller's
// version text and a registry of the attached processes. So:
//   - attaching checks the size and the version text and refuses a mismatch
//     with a clear reason (nothing in the block is changed then);
//   - every attachment is recorded with its process id; UseCount() counts them;
//   - the last Close() removes the name, so the next run starts clean;
//   - a block whose attached processes have all ended (a crashed run) is not
//     trusted: it is removed and made anew, reported as Created;
//   - one attached process may claim the block as its owner (the program that
//     runs the simulation); a second claim is refused while the owner lives.
// Open and Close are serialised between processes with an advisory lock on a
// companion lock object, so the registry stays exact when two processes attach
// or detach at the same moment. The lock is released by the system if a process
// dies while holding it.
//
// A block (or its lock) that another user owns, or whose mode is not 0600,
// is refused with a message naming it and its owner, never read, replaced or
// used. A block cut short by another program while mapped ends the process
// with a message naming the block instead of a bus error.
//
// The caller's bytes start on a page boundary and are all zero in a new block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

class SharedMemory {
public:
    enum class Result {
        Created,         // this process made the block (fresh, all zero)
        Attached,        // the block existed with the same size and version text
        SizeMismatch,    // the block exists with another size; not attached
        VersionMismatch, // the block exists with another version text; not attached
        NotOurs,         // the block or its lock belongs to another user or has another mode than 0600
        Failed,          // the system refused; see LastError()/LastErrorCode()
    };

    // Longest version text kept in the header.
    static constexpr size_t MaxVersionText = 64;
    // Most attachments the registry records at once.
    static constexpr int MaxUsers = 64;

    SharedMemory() = default;
    ~SharedMemory(); // Close()
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // Creates or attaches the block called `name` (e.g. "GenericSimSharedMemory";
    // characters other than letters, digits, '_' and '-' are dropped) holding
    // `size` bytes, stamped with `versionText` (at most MaxVersionText
    // characters). An object that is already open is refused (Failed).
    Result Open(const char* name, size_t size, const char* versionText);

    // The caller's bytes; nullptr when not open.
    void* Data() const { return m_data; }
    // The caller's size; 0 when not open.
    size_t Size() const { return m_data ? m_size : 0; }
    bool IsOpen() const { return m_data != nullptr; }
    // True when this object made the block.
    bool IsCreator() const { return m_creator; }
    // True when Open found a block left by processes that have all ended and
    // replaced it.
    bool ReplacedStale() const { return m_replacedStale; }
    // Number of attachments recorded in the block now (this one included);
    // 0 when not open.
    int UseCount() const;

    // Claims the block for this process as its one owner. Refused (false;
    // OwnerPid() tells who) while another live process owns it; the claim of
    // an owner that has ended passes to this one. Peers that only attach are
    // never refused. Closing gives the claim up. False when not open.
    bool ClaimOwnership();
    // The process that owns the block now; 0 when none (or not open).
    int OwnerPid() const;

    // Detaches. The last user removes the name. An object copied into a forked
    // child (same mapping, other process id) only unmaps there.
    void Close();

    // Why the last Open or claim failed or was refused; empty after success.
    const std::string& LastError() const { return m_lastError; }
    // The system's error number of the last failure (errno), 0 when none.
    int LastErrorCode() const { return m_lastErrorCode; }

    // The POSIX name used for `name`: '/' followed by the kept characters.
    static std::string PosixName(const char* name);
    // True when a block called `name` exists now (for tests and diagnostics).
    static bool Exists(const char* name);

private:
    Result Fail(Result r, const std::string& text, int code);

    void* m_base = nullptr; // start of the whole mapping (header)
    void* m_data = nullptr; // caller's bytes
    size_t m_size = 0;      // caller's size
    size_t m_mapped = 0;    // length of the mapping
    int m_fd = -1;
    int m_ownerPid = 0; // process that attached
    bool m_creator = false;
    bool m_replacedStale = false;
    std::string m_posixName;
    std::string m_lastError;
    int m_lastErrorCode = 0;
};

} // namespace plat
