// Under LeakSanitizer: fontconfig keeps a few blocks of its font cache until the process
// ends, which is reported as a leak at exit. Only that library's allocations are excused.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
