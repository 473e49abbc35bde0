// The print choices kept from one use of the settings dialog to the next, one field
// per stored value. Integer fields that did not read back as a usable integer are
// empty: the dialog then leaves their controls as they start.
#pragma once

#include <QString>
#include <optional>

struct PrintSettings {
    QString title;
    QString header;
    QString footer;
    QString remark;
    std::optional<int> pageNumberPosition; // item index, -1 when none was chosen
    std::optional<int> paper;              // item index, -1 when none was chosen
    QString fontSize;                      // as typed
    QString rowsPerPage;                   // as typed; empty = automatic paging
    bool serialColumn = false;
    bool centre = false;
    std::optional<int> orientation; // 0 portrait, otherwise landscape
    bool defaultColours = false;
    bool builtInColours = false;
    bool customRows = false;
    bool customColumns = false;
    // Colours 0x00BBGGRR.
    std::optional<int> headingRowColour;
    std::optional<int> oddRowColour;
    std::optional<int> evenRowColour;
    std::optional<int> headingColumnColour;
    std::optional<int> oddColumnColour;
    std::optional<int> evenColumnColour;
    bool operator==(const PrintSettings&) const = default;
};
