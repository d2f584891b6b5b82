// Benchmarks that write files run in a temporary directory of their own.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Changes into a fresh temporary directory and back, removing it afterwards.
class TArbeitsverzeichnis {
public:
    TArbeitsverzeichnis() : start_(std::filesystem::current_path()) {
        std::string muster =
            (std::filesystem::temp_directory_path() / "knobix-bench.XXXXXX").string();
        if (::mkdtemp(muster.data()) == nullptr)
            std::abort();
        eigen_ = muster;
        std::filesystem::current_path(eigen_);
    }
    ~TArbeitsverzeichnis() {
        std::filesystem::current_path(start_);
        std::error_code fehler;
        std::filesystem::remove_all(eigen_, fehler);
    }
    TArbeitsverzeichnis(const TArbeitsverzeichnis&) = delete;
    TArbeitsverzeichnis& operator=(const TArbeitsverzeichnis&) = delete;

private:
    std::filesystem::path start_;
    std::filesystem::path eigen_;
};
