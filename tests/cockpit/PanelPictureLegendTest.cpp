// The panel pictures are legible: every legend is at least 9 pixels high,
// lies inside its picture and overlaps no other legend and no knob.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "tools/pictures/PanelPictures.h"
#include "tools/pictures/PictureSurface.h"

namespace {

using kestro::PictureMark;

// The pixels a text covers when written at `at` (centre of its top) in a
// legend font: the box of its ink, in the pixels of a picture drawn at
// `scale` (its sharper twin's at 2).
RECT InkBox(const char* text, int fontHeight, bool bold, POINT at, int scale = 1)
{
    constexpr int kSize = 120;
    constexpr int kOrigin = 30;
    const kestro::DrawnAtScale drawn(scale);
    kestro::PictureSurface s(kSize, kSize, fontHeight, bold);
    s.Fill(0, 0, kSize, kSize, RGB(0, 0, 0));
    s.Text(kSize / 2, kOrigin, text, RGB(255, 255, 255));
    const plat::Picture picture = s.bitmap.GetPicture();
    const int size = kSize * scale;
    RECT ink{size, size, 0, 0};
    for (int y = 0; y < size; ++y) {
        const auto* row = static_cast<const uint8_t*>(picture.Bits()) + static_cast<ptrdiff_t>(y) * picture.Stride();
        for (int x = 0; x < size; ++x)
            if (row[4 * x] > 60) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    }
    const int dx = (at.x - kSize / 2) * scale, dy = (at.y - kOrigin) * scale;
    return RECT{ink.left + dx, ink.top + dy, ink.right + dx, ink.bottom + dy};
}

// Rows of ink of a capital "H" in a legend font.
int CapitalHeight(int fontHeight, bool bold)
{
    const RECT ink = InkBox("H", fontHeight, bold, POINT{0, 0});
    return ink.bottom - ink.top;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(PanelPictureLegends, HighEnoughInsideTheirPicturesAndApart)
{
    TempFolder folder("kestro_legends");
    std::vector<PictureMark> marks;
    kestro::g_pictureMarks = &marks;
    std::string error;
    const bool ok = kestro::WritePanelPictures(folder.Path(), &error);
    kestro::g_pictureMarks = nullptr;
    ASSERT_TRUE(ok) << error;

    // Legends are judged by their ink, shapes by their bounds.
    for (PictureMark& m : marks)
        if (!m.text.empty())
            m.box = InkBox(m.text.c_str(), m.fontHeight, m.bold, m.at);
    std::map<std::string, std::vector<const PictureMark*>> byPicture;
    for (const PictureMark& m : marks)
        byPicture[m.picture].push_back(&m);
    int legends = 0;
    for (const auto& [path, list] : byPicture) {
        const plat::Picture picture = plat::LoadPicture(path);
        ASSERT_FALSE(picture.IsNull()) << path;
        for (size_t i = 0; i < list.size(); ++i) {
            const PictureMark& a = *list[i];
            if (a.text.empty())
                continue;
            ++legends;
            const std::string what = path + " \"" + a.text + "\"";
            EXPECT_GE(CapitalHeight(a.fontHeight, a.bold), 9) << what;
            EXPECT_TRUE(a.box.top >= 0 && a.box.bottom <= picture.Height())
                << what << " " << a.box.top << "," << a.box.bottom << " in " << picture.Height() << " rows";
            // Clear of the picture's left and right edges by a pixel, at its
            // size and in its twin at twice the size: a legend that touches a side
            // reads as cut where the picture stands against a frame.
            for (int scale : {1, 2}) {
                const RECT box = scale == 1 ? a.box : InkBox(a.text.c_str(), a.fontHeight, a.bold, a.at, scale);
                EXPECT_TRUE(box.left >= scale && box.right <= scale * (picture.Width() - 1))
                    << what << " at " << scale << ": " << box.left << " to " << box.right << " in "
                    << scale * picture.Width() << " columns";
            }
            for (size_t j = 0; j < list.size(); ++j) {
                if (j == i || (j < i && !list[j]->text.empty()))
                    continue;
                EXPECT_FALSE(Overlap(a.box, list[j]->box))
                    << what << " over \"" << list[j]->text << "\" " << list[j]->box.left << "," << list[j]->box.top
                    << "," << list[j]->box.right << "," << list[j]->box.bottom;
            }
        }
    }
    EXPECT_GT(legends, 100);
}

} // namespace
