// The panels are tested against the very pictures the trainer ships.
#include "common/PanelPictureFolder.h"

#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "tools/pictures/PanelPictures.h"

const std::string& PanelPictureFolder()
{
    static const TempFolder folder("kestro_panels");
    static const bool written = [] {
        std::string error;
        const bool ok = kestro::WritePanelPictures(folder.Path(), &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    (void)written;
    return folder.Path();
}
