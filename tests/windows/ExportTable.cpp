/*
 * Walks the headers of a mapped 32-bit module to its export directory and copies out the counts
 * and names; an early return leaves valid() false.
 */
#include "ExportTable.h"

ExportTable::ExportTable(HMODULE module) {
    // A loaded module's handle is its base address, so the relative addresses below are simply
    // added to it.
    const auto* image = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        return;
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0)
        return;
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(image + entry.VirtualAddress);
    base_ = exports->Base;
    functions_ = exports->NumberOfFunctions;
    const auto* nameAddresses = reinterpret_cast<const DWORD*>(image + exports->AddressOfNames);
    // Functions exported by ordinal alone have no name, so this count can be below functions_.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names_.emplace_back(reinterpret_cast<const char*>(image + nameAddresses[i]));
    valid_ = true;
}
