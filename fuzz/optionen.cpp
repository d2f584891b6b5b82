// AddressSanitizer settings for the fuzz targets (ASAN_OPTIONS still wins).
// The default quarantine of 256 MB keeps every freed block out of use until a
// quarter gigabyte was freed after it: each input then allocates from fresh
// pages, and the page faults cost more than the input itself. 16 MB still
// holds far more than one input frees, so a use after free within an input
// is caught as before.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
