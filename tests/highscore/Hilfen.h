// Shared fixture: every test runs in a directory of its own below the
// temporary directory the test program was started in, with a fresh table,
// both maxima 0 and a fixed date.
#pragma once

#include "HiScore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace hilfen {

namespace fs = std::filesystem;

// One row for SetzenListe, holding its points, name and date.
struct TZeile {
    std::int32_t Punkte;
    std::string Name;
    std::string Datum;
};

// The file is opened binary and truncated, so it holds exactly these bytes with no newline
// translation.
inline void SchreibenDatei(const fs::path& pfad, std::string_view bytes) {
    std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
    aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads the whole file as raw bytes.
inline std::string LesenDatei(const fs::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// The table from the given rows at positions 1, 2 ...; empty entries behind.
inline void SetzenListe(const std::vector<TZeile>& zeilen) {
    Highscoreliste.fill(THighscoreEintrag{});
    int k = 1;
    for (const TZeile& z : zeilen)
        Highscoreliste[k++] = THighscoreEintrag{z.Punkte, 0, z.Name, z.Datum};
}

inline std::vector<std::string> Namen(int von, int bis) {
    std::vector<std::string> namen;
    for (int k = von; k <= bis; ++k)
        namen.push_back(Highscoreliste[k].Name);
    return namen;
}

inline std::vector<std::int32_t> Plaetze() {
    std::vector<std::int32_t> plaetze;
    for (const THighscoreEintrag& e : Highscoreliste)
        plaetze.push_back(e.Platz);
    return plaetze;
}

class HighscoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_ = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name give each test its own directory; a '/' from parameterized names
        // would otherwise make nested directories.
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        eigen_ = start_ / name;
        fs::create_directories(eigen_);
        // Files opened by a relative name now land in the test's own directory.
        fs::current_path(eigen_);
        Highscoreliste.fill(THighscoreEintrag{});
        TagesMaximum = 0;
        GesamtMaximum = 0;
        // The date source is fixed, so written entries carry a known date.
        SetzenDatumsquelle([] { return std::string("14.12.26"); });
    }

    void TearDown() override {
        // Clears the date source set in SetUp.
        SetzenDatumsquelle({});
        fs::current_path(start_);
        std::error_code fehler;
        // Owner rights are added back before remove_all, so a directory whose permissions a test
        // narrowed can still be emptied. Both calls report errors into fehler rather than
        // throwing.
        fs::permissions(eigen_, fs::perms::owner_all, fs::perm_options::add, fehler);
        fs::remove_all(eigen_, fehler);
    }

    // The names in the test's directory, sorted.
    std::vector<std::string> Dateien() const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(fs::current_path()))
            namen.push_back(e.path().filename().string());
        // The names are sorted because directory_iterator gives no fixed order.
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    // This is the directory the program started in; TearDown returns to it.
    fs::path start_;
    fs::path eigen_;
};

} // namespace hilfen
