// Reads the first sheet of an Excel 97-2003 workbook (.xls) for the workbook
// reader, which runs it as a child process: whatever a damaged file does to
// the decoding library happens here, within this process's own memory and
// time limits, and the program that asked only sees rows or a refusal.
//
//   zepxls FILE
//
// Writes one line per filled cell to the standard output, then "END":
//   I <row> <column> <integer>
//   N <row> <column> <number, 17 significant digits>
//   T <row> <column> <UTF-8 text in hexadecimal>
// or a single line "NOBOOK" (not a workbook it can read) or "NOSHEET" (the
// first sheet cannot be read). Rows and columns count from 0.

#include <freexl.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

// 1 GB of memory and 30 seconds of processor time at most.
constexpr rlim_t kMemory = rlim_t(1) << 30;
constexpr rlim_t kSeconds = 30;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

void limit(int resource, rlim_t value)
{
    rlimit l{};
    getrlimit(resource, &l);
    l.rlim_cur = value;
    if (l.rlim_max != RLIM_INFINITY && l.rlim_max < value)
        l.rlim_cur = l.rlim_max;
    setrlimit(resource, &l);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // The address sanitizer reserves far more address space than it uses.
    if (!kAddressSanitizer)
        limit(RLIMIT_AS, kMemory);
    limit(RLIMIT_CPU, kSeconds);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, 0);

    const void* handle = nullptr;
    if (freexl_open(argv[1], &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        std::puts("NOBOOK");
        return 0;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    bool ok = freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
              freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK;
    for (unsigned int r = 0; ok && r < rows; ++r) {
        for (unsigned short c = 0; ok && c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) {
                ok = false;
                break;
            }
            switch (v.type) {
            case FREEXL_CELL_INT:
                std::printf("I %u %u %d\n", r, unsigned(c), v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                std::printf("N %u %u %.17g\n", r, unsigned(c), v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (v.value.text_value && *v.value.text_value) {
                    std::printf("T %u %u ", r, unsigned(c));
                    for (const char* p = v.value.text_value; *p; ++p)
                        std::printf("%02x", unsigned(static_cast<unsigned char>(*p)));
                    std::putchar('\n');
                }
                break;
            default:
                break;
            }
        }
    }
    freexl_close(handle);
    std::puts(ok ? "END" : "NOSHEET");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
