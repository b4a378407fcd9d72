// A world-size navigation database for the benchmarks: the sample's airways
// and intercepts after some 9,000 more airways (72,000 points) and 270,000
// more intercept lines, so that the set holds about four times the sample,
// in a temporary folder beside links to the sample's other files.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "common/TempFolder.h"

namespace bench {

inline const std::string kSampleNavData = std::string(KESTRO_DATA_DIR) + "/NavData";

class WorldAirways {
public:
    static constexpr int kAirways = 9000;
    static constexpr int kPointsPerAirway = 8;
    static constexpr int kIntercepts = 270000;

    WorldAirways() : m_ready(Write() && LinkTheRest()) {}

    bool Ready() const { return m_ready; }
    const std::string& Folder() const { return m_folder.Path(); }

private:
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Name(const char* prefix, int i)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%s%d", prefix, i);
        return text;
    }
    bool Write() const
    {
        const std::string airways = Read(kSampleNavData + "/Airways.dat");
        const std::string intercepts = Read(kSampleNavData + "/AirwaysIntercept.dat");
        const size_t airwaysBody = airways.find('\n') + 1;
        const size_t interceptsBody = intercepts.find('\n') + 1;
        std::string out = airways.substr(0, airwaysBody);
        char line[200];
        for (int a = 0; a < kAirways; ++a)
            for (int p = 0; p < kPointsPerAirway; ++p) {
                std::snprintf(line, sizeof line, "%s,%s,%d,%s,%.6f,%.6f,100,460,%d,%s\n", a % 3 ? "USA" : "PAC",
                              Name("W", a).c_str(), p + 1, Name("F", a * kPointsPerAirway + p).c_str(),
                              -60.0 + (a % 120) + p * 0.1, -170.0 + (a % 300) + p * 0.2, kPointsPerAirway,
                              p % 2 ? "hi" : "lo");
                out += line;
            }
        out += airways.substr(airwaysBody);
        std::string crossings = intercepts.substr(0, interceptsBody);
        for (int i = 0; i < kIntercepts; ++i) {
            std::snprintf(line, sizeof line, "%s|%s|CROSSES|%s|AT|%s|%.6f|%.6f\n", Name("W", i % kAirways).c_str(),
                          i % 3 ? "USA" : "PAC", Name("W", (i * 7 + 1) % kAirways).c_str(),
                          Name("F", i % (kAirways * kPointsPerAirway)).c_str(), -60.0 + (i % 120), -170.0 + (i % 300));
            crossings += line;
        }
        crossings += intercepts.substr(interceptsBody);
        std::ofstream a(m_folder.File("Airways.dat"), std::ios::binary);
        a << out;
        std::ofstream c(m_folder.File("AirwaysIntercept.dat"), std::ios::binary);
        c << crossings;
        return a.good() && c.good();
    }

    // The sample's other files beside them, so that the folder is a whole
    // navigation database a trainer can start on.
    bool LinkTheRest() const
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(kSampleNavData, ec)) {
            const std::filesystem::path name = entry.path().filename();
            if (name == "Airways.dat" || name == "AirwaysIntercept.dat")
                continue;
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(m_folder.Path()) / name, ec);
            if (ec)
                return false;
        }
        return !ec;
    }

    TempFolder m_folder{"kestro_bench_airways"};
    bool m_ready;
};

// The world-size set, written once for every benchmark that needs it.
inline const WorldAirways& World()
{
    static const WorldAirways world;
    return world;
}

} // namespace bench
