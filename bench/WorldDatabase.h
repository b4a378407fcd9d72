// A world-size navigation database for the benchmarks, every table filled to
// what a converted world set holds, in a temporary folder; and the folder of
// the world-size set the start-up reads: that database beside the
// world-size airways and intercepts (WorldAirways.h).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "WorldAirways.h"
#include "common/TempFolder.h"

namespace bench {

// A world-size database in a temporary folder, every table filled to what a
// converted world set holds: 19,999 airports, 39,999 runways, 15,000 navaids
// and 289,999 fixes.
class WorldDatabase {
public:
    static constexpr int kAirports = 19999;
    static constexpr int kRunways = 39999;
    static constexpr int kVors = 5000;
    static constexpr int kNdbs = 10000;
    static constexpr int kFixes = 289999;

    WorldDatabase() : m_written(Write()) {}

    bool Ready() const { return m_written; }
    const std::string& Folder() const { return m_folder.Path(); }

private:
    static std::string Ident(int i, int letters)
    {
        std::string text(static_cast<size_t>(letters), 'A');
        for (int k = letters - 1; k >= 0; --k, i /= 26)
            text[static_cast<size_t>(k)] = static_cast<char>('A' + i % 26);
        return text;
    }
    // Spread over the world; north to south for the files that need that order.
    static double Latitude(long long i, long long count, bool northToSouth)
    {
        const double f = northToSouth ? static_cast<double>(i) / static_cast<double>(count)
                                      : static_cast<double>(i * 7919 % count) / static_cast<double>(count);
        return 75.0 - 130.0 * f;
    }
    static double Longitude(long long i) { return -179.0 + static_cast<double>(i * 104729 % 35800) / 100.0; }

    bool WriteFile(const char* name, const std::string& text) const
    {
        FILE* f = std::fopen(m_folder.File(name).c_str(), "wb");
        if (!f)
            return false;
        const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        return std::fclose(f) == 0 && ok;
    }
    bool Write() const
    {
        char line[160];
        std::string airports = "Airport database\n; $Version$ = 1\n";
        for (int i = 0; i < kAirports; ++i) {
            std::snprintf(line, sizeof line, "%s|%.6f|%.6f|%d|%.1f|AIRPORT %d\n", Ident(i, 4).c_str(),
                          Latitude(i, kAirports, false), Longitude(i), i % 5000, (i % 40) - 20.0, i);
            airports += line;
        }
        std::string runways = "Runway database\n";
        for (int i = 0; i < kRunways; ++i) {
            const int number = 1 + i % 36;
            std::snprintf(line, sizeof line, "%s,%02d,%s,%d,%.2f,%.2f,%.8f,%.8f,%.1f,%.2f\n", Ident(i / 2, 4).c_str(),
                          number, i % 3 ? "RNV" : "IXX", 1500 + i % 2500, i % 3 ? 0.0 : 110.3, number * 10.0,
                          Latitude(i / 2, kAirports, false), Longitude(i / 2), 100.0, i % 3 ? 999.0 : 3.0);
            runways += line;
        }
        std::string vors = "VOR database\n;AIRAC cycle: 1310 (world)\n";
        for (int i = 0; i < kVors; ++i) {
            std::snprintf(line, sizeof line, "%s %.6f %.6f %.2f ;VOR %d\n", Ident(i, 3).c_str(),
                          Latitude(i, kVors, false), Longitude(i * 3), 108.0 + (i % 199) * 0.05, i);
            vors += line;
        }
        std::string ndbs = "NDB database\n";
        for (int i = 0; i < kNdbs; ++i) {
            std::snprintf(line, sizeof line, "%s %.6f %.6f %d ;NDB %d\n", Ident(i, 2).c_str(),
                          Latitude(i, kNdbs, false), Longitude(i * 5), 200 + i % 1500, i);
            ndbs += line;
        }
        std::string fixes = "FIXNAME|LATITUDE|LONGITUDE\n";
        for (int i = 0; i < kFixes; ++i) {
            std::snprintf(line, sizeof line, "%s|%.6f|%.6f\n", Ident(i, 5).c_str(), Latitude(i, kFixes, true),
                          Longitude(i));
            fixes += line;
        }
        return WriteFile("PSSAPT.dat", airports) && WriteFile("Runways.dat", runways) &&
               WriteFile("pssvor.dat", vors) && WriteFile("pssndb.dat", ndbs) && WriteFile("FixData.dat", fixes);
    }

    TempFolder m_folder{"kestro_bench_world"};
    bool m_written;
};

// The world-size database and the world-size airway files in one folder, as
// a trainer's navigation-data folder holds them.
class WorldNavData {
public:
    WorldNavData() : m_ready(m_database.Ready() && World().Ready() && Link()) {}

    bool Ready() const { return m_ready; }
    const std::string& Folder() const { return m_database.Folder(); }

private:
    bool Link() const
    {
        std::error_code ec;
        for (const char* name : {"Airways.dat", "AirwaysIntercept.dat"})
            std::filesystem::create_symlink(std::filesystem::path(World().Folder()) / name,
                                            std::filesystem::path(Folder()) / name, ec);
        return !ec;
    }

    WorldDatabase m_database;
    bool m_ready;
};

} // namespace bench
