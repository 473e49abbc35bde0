// The ids of the host's messages (its catalogue, refhost/messages.tsv in the
// reference host) and the codes of its operation log, named once for every
// room. tests/host/MessageIdsTest checks every id used in src/ against the
// catalogue and that no other file spells one out.
#pragma once

#include "data/HostCode.h"

// The id of a message of the host's catalogue.
class MessageId : public HostCode<MessageId> {
public:
    consteval explicit MessageId(const char* text) : HostCode(text) {}
    static constexpr bool hasShape(const char* text) {
        return fits(text, "###_###_#####") || fits(text, "###_####_#####");
    }

    // The module's own messages.
    static const MessageId entryNotRead;
    static const MessageId noEntryChosenToOpen;
    static const MessageId noEntryChosenToDelete;
    static const MessageId entryNotFound;
    static const MessageId wrongViewPassword;
    static const MessageId passwordsDiffer;
    // The host's messages for every module's records.
    static const MessageId saved;
    static const MessageId saveFailed;
    static const MessageId changed;
    static const MessageId changeFailed;
    static const MessageId deleted;
    static const MessageId deleteFailed;
    static const MessageId keepRecord;
    static const MessageId noPermission;
    static const MessageId fieldsWrong;
    // The host's messages for its list filling.
    static const MessageId connectionInvalid;
    static const MessageId noQueryText;
    static const MessageId noFilterScheme;
};

inline constexpr MessageId MessageId::entryNotRead{"001_008_00001"};
inline constexpr MessageId MessageId::noEntryChosenToOpen{"001_008_00002"};
inline constexpr MessageId MessageId::noEntryChosenToDelete{"001_008_00003"};
inline constexpr MessageId MessageId::entryNotFound{"001_008_00004"};
inline constexpr MessageId MessageId::wrongViewPassword{"001_008_00006"};
inline constexpr MessageId MessageId::passwordsDiffer{"001_008_00009"};
inline constexpr MessageId MessageId::saved{"001_1000_00020"};
inline constexpr MessageId MessageId::saveFailed{"001_1000_00021"};
inline constexpr MessageId MessageId::changed{"001_1000_00022"};
inline constexpr MessageId MessageId::changeFailed{"001_1000_00023"};
inline constexpr MessageId MessageId::deleted{"001_1000_00024"};
inline constexpr MessageId MessageId::deleteFailed{"001_1000_00025"};
inline constexpr MessageId MessageId::keepRecord{"001_1000_00026"};
inline constexpr MessageId MessageId::noPermission{"001_1000_00057"};
inline constexpr MessageId MessageId::fieldsWrong{"001_1000_00060"};
inline constexpr MessageId MessageId::connectionInvalid{"001_002_00001"};
inline constexpr MessageId MessageId::noQueryText{"001_002_00008"};
inline constexpr MessageId MessageId::noFilterScheme{"001_002_00016"};

// What an operation-log line reports.
class LogCode : public HostCode<LogCode> {
public:
    consteval explicit LogCode(const char* text) : HostCode(text) {}
    static constexpr bool hasShape(const char* text) { return fits(text, "#####"); }

    static const LogCode inserted;
    static const LogCode insertFailed;
    static const LogCode updated;
    static const LogCode updateFailed;
    static const LogCode deleted;
    static const LogCode deleteFailed;
    static const LogCode queried;
};

inline constexpr LogCode LogCode::inserted{"00001"};
inline constexpr LogCode LogCode::insertFailed{"00002"};
inline constexpr LogCode LogCode::updated{"00003"};
inline constexpr LogCode LogCode::updateFailed{"00004"};
inline constexpr LogCode LogCode::deleted{"00005"};
inline constexpr LogCode LogCode::deleteFailed{"00006"};
inline constexpr LogCode LogCode::queried{"00007"};
