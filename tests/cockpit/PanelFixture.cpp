// The tests draw the panel pictures with the build's own generator, so the
// panels are tested against the pictures the trainer ships.
#include "PanelFixture.h"

#include <cstdlib>
#include <filesystem>

#include "tools/pictures/PanelPictures.cpp"

const std::string& PanelPictureFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/kestro-panels-XXXXXX";
        const char* made = mkdtemp(pattern);
        std::string path = made != nullptr ? made : "/tmp";
        std::string error;
        EXPECT_TRUE(kestro::WritePanelPictures(path, &error)) << error;
        static const std::string removeAtExit = path;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        return path;
    }();
    return folder;
}
