// The export directory of a loaded DLL, read from its image as the Windows
// loader reads it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class ExportTable {
public:
    explicit ExportTable(HMODULE module);
    bool valid() const { return valid_; }
    unsigned ordinalBase() const { return base_; }
    unsigned functionCount() const { return functions_; }
    // The names as stored (bytes), in the table's order.
    const std::vector<std::string>& names() const { return names_; }

private:
    bool valid_ = false;
    unsigned base_ = 0;
    unsigned functions_ = 0;
    std::vector<std::string> names_;
};
