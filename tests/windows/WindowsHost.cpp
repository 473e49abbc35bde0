// A 32-bit Windows host as the module's hosts are: it loads schedule.dll by
// file name, resolves the six exports by their code page 936 names and calls
// each through a __stdcall pointer with the arguments such a host passes.
//   schedule-windows-host exports OUTDIR
// checks the export table, the calling convention (stack balanced) and writes
// the bytes of the two texts to OUTDIR\information.txt and declaration.txt.
// Prints one line per check and "N passed, N failed".
#include "ExportTable.h"
#include "StdcallProbe.h"
#include "schedule/exports.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    (ok ? passed : failed)++;
}

// The source's UTF-8 spelled in code page 936 by Windows itself.
std::string codePage936(const char* utf8) {
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, text.data(), wide);
    const int bytes = WideCharToMultiByte(936, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(936, 0, text.c_str(), -1, out.data(), bytes, nullptr, nullptr);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::uint32_t word(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

struct Export {
    const char* name;
    unsigned ordinal;
};

// docs/exports.md
const Export sixExports[] = {
    {"外部接口_调用dll", 1},      {"外部接口_日程管理", 2},   {"外部接口_日程管理_提醒", 3},
    {"外部接口_最新日程提醒", 4}, {"系统接口_取版本信息", 5}, {"系统接口_取接口信息", 6},
};

bool writeFile(const std::string& path, const char* bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const size_t size = bytes ? std::strlen(bytes) : 0;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void checkExports(const std::string& outDir) {
    check(GetACP() == 936, "the ANSI code page is 936 (it is " + std::to_string(GetACP()) + ")");
    HMODULE module = LoadLibraryA("schedule.dll");
    check(module != nullptr, "LoadLibraryA(\"schedule.dll\") (error " + std::to_string(GetLastError()) + ")");
    if (!module)
        return;

    const ExportTable table(module);
    check(table.valid(), "schedule.dll has an export directory");
    check(table.ordinalBase() == 1 && table.functionCount() == 6,
          "ordinals 1 to 6 (base " + std::to_string(table.ordinalBase()) + ", " +
              std::to_string(table.functionCount()) + " functions)");
    check(table.names().size() == 6, "six names (" + std::to_string(table.names().size()) + ")");

    FARPROC address[7] = {};
    for (const Export& e : sixExports) {
        const std::string gbk = codePage936(e.name);
        address[e.ordinal] = GetProcAddress(module, gbk.c_str());
        const FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(e.ordinal));
        check(address[e.ordinal] != nullptr && address[e.ordinal] == byOrdinal,
              std::string(e.name) + " by its GBK name and as ordinal " + std::to_string(e.ordinal));
        check(GetProcAddress(module, e.name) == nullptr || std::strcmp(e.name, gbk.c_str()) == 0,
              std::string(e.name) + " is not exported under its UTF-8 spelling");
    }
    for (const Export& e : sixExports)
        if (!address[e.ordinal])
            return;

    const std::string staff = codePage936("1001");
    const std::string menu = codePage936("2");
    const std::string date = codePage936("2006-12-08");
    const std::string openName = codePage936("外部接口_日程管理");
    const std::string unknownName = codePage936("外部接口_不存在");
    const char block[] = "2006-12-08\0x";

    struct Call {
        unsigned ordinal;
        const char* what;
        std::vector<std::uint32_t> words;
    };
    // A handle of 0 returns at once (no server behind it): what is measured
    // here is the convention, each callee popping exactly its arguments.
    const std::vector<Call> calls = {
        {2, "外部接口_日程管理(0, \"1001\", \"2\")", {0, word(staff.c_str()), word(menu.c_str())}},
        {3, "外部接口_日程管理_提醒(0, \"1001\", \"2\")", {0, word(staff.c_str()), word(menu.c_str())}},
        {4,
         "外部接口_最新日程提醒(0, \"2\", \"1001\", \"2006-12-08\")",
         {0, word(menu.c_str()), word(staff.c_str()), word(date.c_str())}},
        {1,
         "外部接口_调用dll(0, \"1001\", \"2\", \"外部接口_日程管理\", block, 2)",
         {0, word(staff.c_str()), word(menu.c_str()), word(openName.c_str()), word(block), 2}},
        {1,
         "外部接口_调用dll(0, \"1001\", \"2\", \"外部接口_不存在\", block, 2)",
         {0, word(staff.c_str()), word(menu.c_str()), word(unknownName.c_str()), word(block), 2}},
        {1, "外部接口_调用dll(0, null, null, null, 0, -1)", {0, 0, 0, 0, 0, static_cast<std::uint32_t>(-1)}},
        {5, "系统接口_取版本信息()", {}},
        {6, "系统接口_取接口信息()", {}},
    };
    std::string texts[7];
    for (const Call& call : calls) {
        const StdcallProbe::Outcome outcome =
            StdcallProbe::call(reinterpret_cast<const void*>(address[call.ordinal]), call.words);
        check(outcome.drift == 0, std::string(call.what) + ": stack balanced (moved " +
                                      std::to_string(outcome.drift) + " bytes)");
        if (call.ordinal >= 5) {
            const char* text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(outcome.result));
            check(text != nullptr && *text != '\0', std::string(call.what) + " answers a text");
            texts[call.ordinal] = text ? text : "";
        }
    }
    // The texts stay valid until the next call of the same export, which
    // answers the same bytes.
    // FARPROC to the header's own pointer type, by way of a data pointer.
    auto information = reinterpret_cast<ScheduleTextFn>(reinterpret_cast<void*>(address[5]));
    auto declaration = reinterpret_cast<ScheduleTextFn>(reinterpret_cast<void*>(address[6]));
    check(texts[5] == information(), "系统接口_取版本信息 answers the same bytes again");
    check(texts[6] == declaration(), "系统接口_取接口信息 answers the same bytes again");
    check(writeFile(outDir + "\\information.txt", texts[5].c_str()) &&
              writeFile(outDir + "\\declaration.txt", texts[6].c_str()),
          "the texts written to " + outDir);
    check(FreeLibrary(module) != 0, "FreeLibrary(schedule.dll)");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "exports") == 0) {
        checkExports(argv[2]);
    } else {
        std::fprintf(stderr, "usage: schedule-windows-host exports OUTDIR\n");
        return 2;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
