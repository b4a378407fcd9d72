// Writes the start-up banner area of the shared block (title, progress value
// and text, finished and failed bytes) and starts the banner program when it
// is installed. The trainer behaves the same whether or not it runs.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/ErrorReport.h"
#include "foundation/SimFields.h"

class BannerLink : public Zelk_ErrorReport {
public:
    // The banner program, beside the running program unless set otherwise.
    static constexpr const char* kProgramName = "KestroBanner";

    explicit BannerLink(SimBlock* block);
    ~BannerLink() override;

    // Flushes the open file streams and starts the banner program without
    // waiting for it; nothing when the program is not installed.
    void StartBanner();
    void SetTitle(const char* text);
    void SetProgressText(const char* text);
    void SetProgress(int32_t value);
    void AddProgress(int32_t value);
    void SetStartupDone();
    void SetStartupFailed();

    // The banner program's full path; empty restores the default.
    static void SetProgramPath(const std::string& path);
    static std::string GetProgramPath();

private:
    SimBlock* m_block;
};
