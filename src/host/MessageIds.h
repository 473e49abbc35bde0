// The ids of the host's messages (its catalogue, refhost/messages.tsv in the
// reference host) and the codes of its operation log, named once for every
// room. tests/host/MessageIdsTest checks every id used in src/ against the
// catalogue and that no other file spells one out.
#pragma once

namespace MessageId {
// The module's own messages.
inline constexpr char entryNotRead[] = "001_008_00001";
inline constexpr char noEntryChosenToOpen[] = "001_008_00002";
inline constexpr char noEntryChosenToDelete[] = "001_008_00003";
inline constexpr char entryNotFound[] = "001_008_00004";
inline constexpr char wrongViewPassword[] = "001_008_00006";
inline constexpr char passwordsDiffer[] = "001_008_00009";
// The host's messages for every module's records.
inline constexpr char saved[] = "001_1000_00020";
inline constexpr char saveFailed[] = "001_1000_00021";
inline constexpr char changed[] = "001_1000_00022";
inline constexpr char changeFailed[] = "001_1000_00023";
inline constexpr char deleted[] = "001_1000_00024";
inline constexpr char deleteFailed[] = "001_1000_00025";
inline constexpr char keepRecord[] = "001_1000_00026";
inline constexpr char noPermission[] = "001_1000_00057";
inline constexpr char fieldsWrong[] = "001_1000_00060";
// The host's messages for its list filling.
inline constexpr char connectionInvalid[] = "001_002_00001";
inline constexpr char noQueryText[] = "001_002_00008";
inline constexpr char noFilterScheme[] = "001_002_00016";
} // namespace MessageId

// What an operation-log line reports.
namespace LogCode {
inline constexpr char inserted[] = "00001";
inline constexpr char insertFailed[] = "00002";
inline constexpr char updated[] = "00003";
inline constexpr char updateFailed[] = "00004";
inline constexpr char deleted[] = "00005";
inline constexpr char deleteFailed[] = "00006";
inline constexpr char queried[] = "00007";
} // namespace LogCode
