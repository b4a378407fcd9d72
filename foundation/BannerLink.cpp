/*
 * Passes start-up progress through fields of the shared block and launches the banner as a
 * separate program. Without a block, the setters and StartBanner do nothing. The program path is
 * one static string, so a change applies to every object.
 */
#include "foundation/BannerLink.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Shell.h"
#include "platform/System.h"

namespace {

std::string g_programPath;

} // namespace

BannerLink::BannerLink(SimBlock* block) : m_block(block) {}

BannerLink::~BannerLink() = default;

void BannerLink::SetProgramPath(const std::string& path)
{
    g_programPath = path;
}

std::string BannerLink::GetProgramPath()
{
    return g_programPath.empty() ? plat::ProgramFolder() + kProgramName : g_programPath;
}

void BannerLink::StartBanner()
{
    if (!m_block)
        return;
    fflush(nullptr);
    const std::string path = GetProgramPath();
    struct stat st;
    // stat follows symbolic links, so a link to an executable file passes. S_ISREG turns away a
    // folder, which can carry the execute permission too.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0)
        return; // not installed: the start-up goes on without a banner
    plat::StartProgram(path);
}

void BannerLink::SetTitle(const char* text)
{
    if (m_block)
        m_block->SetText(BannerTitle, text);
}

void BannerLink::SetProgressText(const char* text)
{
    if (m_block)
        m_block->SetText(BannerProgressText, text);
}

void BannerLink::SetProgress(int32_t value)
{
    if (m_block)
        m_block->Set(BannerProgress, value);
}

void BannerLink::AddProgress(int32_t value)
{
    // The sum is not limited: 40 plus 15 stores 55, and a negative value steps back.
    if (m_block)
        m_block->Set(BannerProgress, m_block->Get(BannerProgress) + value);
}

void BannerLink::SetStartupDone()
{
    if (m_block)
        m_block->Set(BannerStartupDone, uint8_t{1});
}

void BannerLink::SetStartupFailed()
{
    if (m_block)
        m_block->Set(BannerStartupFailed, uint8_t{1});
}
