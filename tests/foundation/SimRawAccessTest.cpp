// Raw bytes of the shared block stay inside the foundation: no source outside
// foundation/ and its tests names the raw-access header or its switch. (The
// header itself refuses to compile without the switch, and SimBlock's bytes
// are private, so this catches the one way round: defining the switch.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// rfind with position 0 looks for the prefix at the start only, and the slash in it keeps a folder
// such as foundationX/ from passing. The path must be relative to the source root.
bool IsAllowed(const fs::path& relative)
{
    const std::string p = relative.generic_string();
    return p.rfind("foundation/", 0) == 0 || p.rfind("tests/foundation/", 0) == 0;
}

bool IsSource(const fs::path& file)
{
    const std::string ext = file.extension().string();
    // The extension of CMakeLists.txt is .txt, so it is matched by its whole name; other .txt
    // files are not read.
    return ext == ".cpp" || ext == ".h" || ext == ".cmake" || file.filename() == "CMakeLists.txt";
}

// "path:line" of every mention of raw block access outside the foundation.
std::vector<std::string> RawAccessOutsideFoundation(const fs::path& root)
{
    std::vector<std::string> found;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied);
    for (; it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        const std::string top = relative.begin()->string();
        // Only folders directly under the root are left out: build and build-debug are skipped,
        // but trainer/build would still be scanned.
        if (it->is_directory() && it.depth() == 0 && (top.rfind("build", 0) == 0 || top[0] == '.' || top == "data")) {
            // Without this the iterator would still go down into the folder on its next increment.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSource(it->path()) || IsAllowed(relative))
            continue;
        std::ifstream in(it->path());
        std::string line;
        // A plain text search, so a mention in a comment counts too; a line with both words is
        // listed once.
        for (int n = 1; std::getline(in, line); ++n)
            if (line.find("SimBlockRaw") != std::string::npos ||
                line.find("KESTRO_SIM_RAW_ACCESS") != std::string::npos)
                found.push_back(relative.generic_string() + ":" + std::to_string(n));
    }
    return found;
}

} // namespace

TEST(SimRawAccess, NothingOutsideTheFoundationReachesRawBytes)
{
    for (const std::string& where : RawAccessOutsideFoundation(KESTRO_SOURCE_DIR))
        ADD_FAILURE() << where << " reaches the block's raw bytes; declare a field in its SimFields.h instead";
}

TEST(SimRawAccess, TheScanFindsRawAccessOutsideTheFoundationOnly)
{
    // The test above also passes when the scan finds nothing for a wrong reason, so this one
    // plants known hits.
    TempFolder root;
    // TempFolder::Write makes no folders, so they have to exist first.
    for (const char* dir : {"foundation", "tests/foundation", "tests/trainer", "trainer", "build/default"})
        fs::create_directories(root.File(dir));
    root.Write("foundation/Shm.cpp", "#include \"foundation/SimBlockRaw.h\"\n");
    root.Write("tests/foundation/ShmTest.cpp", "#include \"foundation/SimBlockRaw.h\"\n");
    root.Write("build/default/Copy.cpp", "#include \"foundation/SimBlockRaw.h\"\n");
    root.Write("trainer/Clean.cpp", "#include \"foundation/SimFields.h\"\n");
    root.Write("trainer/Sneaky.cpp", "// fine\n#define KESTRO_SIM_RAW_ACCESS\n#include \"foundation/SimBlockRaw.h\"\n");
    root.Write("tests/trainer/CMakeLists.txt", "target_compile_definitions(t PRIVATE KESTRO_SIM_RAW_ACCESS)\n");
    std::vector<std::string> found = RawAccessOutsideFoundation(root.Path());
    // The order in which a folder is walked is unspecified, so the hits are sorted before they are
    // compared.
    std::sort(found.begin(), found.end());
    const std::vector<std::string> expected = {"tests/trainer/CMakeLists.txt:1", "trainer/Sneaky.cpp:2",
                                               "trainer/Sneaky.cpp:3"};
    EXPECT_EQ(found, expected);
}
