// Error-report base: failures are not thrown; an operation that fails stores a
// report here and returns a flag, and the caller fetches the text later.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Keys remembered up to a limit; the room for them is made when the first
// one is remembered.
class KeyMemory {
public:
    explicit KeyMemory(int limit) : m_limit(static_cast<size_t>(limit)) {}
    bool IsFull() const { return m_keys.size() >= m_limit; }
    // True when the key is held; otherwise it is remembered while there is room.
    bool Remember(int32_t key);

private:
    size_t m_limit;
    std::vector<int32_t> m_keys;
};

class Zelk_ErrorReport {
public:
    static constexpr int kMaxKeys = 50;
    static constexpr int kTextSize = 256;
    static constexpr size_t kPartLimit = 1024;

    Zelk_ErrorReport();
    virtual ~Zelk_ErrorReport();

    Zelk_ErrorReport(const Zelk_ErrorReport& other);
    Zelk_ErrorReport& operator=(const Zelk_ErrorReport& other);

    // The last report, cut to 255 characters; the stored report keeps its length.
    const char* GetErrorText();

    void ReportError(const char* function, const char* message);
    void ReportError(const char* function, const char* message, const char* detail);
    // The number becomes the detail, written ">%d<".
    void ReportError(const char* function, const char* message, int number);

    // Report only the first time a key is seen; once 50 keys are held every call reports.
    void ReportOnce(const char* function, const char* message, int key);
    void ReportOnce(const char* function, const char* message, const char* detail, int key);

    void SetErrorText(const char* text);
    void SetErrorText(const std::string& text);
    void SetErrorText(const Zelk_ErrorReport& other);

    bool AlreadyReported(int32_t key);

    // The whole stored report (not cut).
    const std::string& GetReport() const;

private:
    struct State {
        // The cut copy GetErrorText hands out, its room made at the first
        // call and kept, so that a text handed out stays where it was.
        std::string Text;
        std::string Report;
        // A report is built here and swapped with Report, so that the two
        // buffers keep their room and a report repeated every step
        // allocates nothing.
        std::string Building;
        KeyMemory Keys{kMaxKeys};
    };
    State& Made();

    // Nearly every object of the program has a report (a waypoint of the
    // plan several) and most never fail: the whole state is made at the
    // first report, text asked for or key remembered, and kept.
    std::unique_ptr<State> m_state;
};
