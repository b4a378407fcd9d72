// The cockpit manager's tests load the panel pictures that the build's own
// generator draws.
#include "CockpitPanelPictures.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tools/pictures/PanelPictures.cpp"

// Creates the folder and has the generator draw into it on the first call; later calls return the
// same path.
const std::string& CockpitPictureFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/kestro-cockpit-XXXXXX";
        const char* made = mkdtemp(pattern);
        std::string path = made != nullptr ? made : "/tmp";
        std::string error;
        EXPECT_TRUE(kestro::WritePanelPictures(path, &error)) << error;
        // Kept in a static because atexit takes a plain function pointer, so the handler can
        // capture nothing.
        static const std::string removeAtExit = path;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        return path;
    }();
    return folder;
}
