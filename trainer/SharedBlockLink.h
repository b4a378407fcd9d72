// The trainer's link to the shared block: the mapping opened and claimed for
// this trainer at the start-up, the handshake bytes the programs beside the
// trainer watch, and the mapping released at the shut-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class SimBlock;
class Zelk_P_0001_02_Shm;

class SharedBlockLink {
public:
    // The dialog's block pointer: set while this trainer holds the block.
    explicit SharedBlockLink(SimBlock*& sim) : m_sim(sim) {}
    ~SharedBlockLink();
    SharedBlockLink(const SharedBlockLink&) = delete;
    SharedBlockLink& operator=(const SharedBlockLink&) = delete;

    // Tests: the mapping the links open (empty: the trainer's own).
    static void SetMappingName(const std::string& name);

    // The mapping opened and claimed; false, with why in messageText, when
    // it cannot be.
    bool Create(char* messageText, std::size_t size);
    // A mapping was opened, whether or not it could be used.
    bool IsOpen() const { return m_shm != nullptr; }
    // For the log, what the refusal's message leaves out (the block's path,
    // owner and versions); empty when there is nothing more to say.
    const std::string& GetRefusalDetail() const { return m_refusalDetail; }
    // The mapping released; the block pointer then points nowhere.
    void Release();

    // The handshake bytes (nothing without a block).
    void Starting();
    void Ready();
    void Closing();
    void Detached();

private:
    void SetHandshake(uint8_t started, uint8_t initialised, uint8_t closing);

    SimBlock*& m_sim;
    Zelk_P_0001_02_Shm* m_shm = nullptr;
    std::string m_refusalDetail;
};
