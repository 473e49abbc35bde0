/*
 * Builds three texts for the host: a labelled description of the module, a declaration of its
 * callable routines, and the library versions handed to the host's version check. Each is made
 * afresh from a table inside its function, with the same CR LF between lines, and nothing is kept
 * between calls. ModuleEntry encodes the first two for the exports and passes the third to the
 * check.
 */
#include "module/internal/ModuleTexts.h"

#include "host/ModuleCode.h"
#include "module/ModuleBuildInfo.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace {

const QString crlf = QStringLiteral("\r\n");

// The pointers lead to string literals, so nothing here is owned or freed.
struct Parameter {
    const char16_t* name;
    const char16_t* type; // null: the line carries no type word
};

struct Routine {
    const char16_t* name;
    const char16_t* number; // null: the routine line carries no number
    std::vector<Parameter> parameters;
};

} // namespace

QString ModuleTexts::information() {
    // The order of the pairs is the order of the lines. Each line is label, full-width colon,
    // value and CR LF, such as 模块名称：日程提醒, and the last one keeps its CR LF too.
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("模块编号"), ModuleCode::moduleNumber.toString()},
        {QStringLiteral("模块名称"), QStringLiteral("日程提醒")},
        {QStringLiteral("模块版本"), QStringLiteral("2.0.00.06.1228")},
        {QStringLiteral("发布日期"), QStringLiteral("2006-12-28")},
        {QStringLiteral("作者姓名"), QString::fromUtf8(SCHEDULE_MAKER_NAME)},
        {QStringLiteral("邮政编码"), QString::fromUtf8(SCHEDULE_MAKER_POSTCODE)},
        {QStringLiteral("通信地址"), QString::fromUtf8(SCHEDULE_MAKER_ADDRESS)},
        {QStringLiteral("电话号码"), QString::fromUtf8(SCHEDULE_MAKER_PHONE)},
        {QStringLiteral("传真号码"), QString::fromUtf8(SCHEDULE_MAKER_FAX)},
        {QStringLiteral("电子信箱"), QString::fromUtf8(SCHEDULE_MAKER_EMAIL)},
        {QStringLiteral("主页地址"), QString::fromUtf8(SCHEDULE_MAKER_HOMEPAGE)},
        {QStringLiteral("其它信息"), QStringLiteral("祝您一帆风顺，心想事成！")},
    };
    QString text;
    for (const auto& [label, value] : lines)
        text += label + QStringLiteral("：") + value + crlf;
    return text;
}

QString ModuleTexts::declaration() {
    const Routine routines[] = {
        {u"外部接口_调用dll",
         nullptr,
         {{u"参数_句柄", u"整数型"},
          {u"参数_员工编号", u"文本型"},
          {u"参数_菜单编号", u"文本型"},
          {u"参数_标志", u"文本型"},
          {u"参数_附加参数", u"整数型"},
          {u"参数_数组个数", u"整数型"}}},
        {u"外部接口_日程管理",
         u"001",
         {{u"参数_MYSQL句柄", u"整数型"}, {u"参数_职工编号", u"文本型"}, {u"参数_菜单编号", u"文本型"}}},
        {u"外部接口_最新日程提醒",
         u"002",
         {{u"参数_MYSQL句柄", u"整数型"},
          {u"参数_菜单编号", u"文本型"},
          {u"参数_职工编号", u"文本型"},
          {u"参数_年月日", u"文本型"},
          {u"参数_读取日程id", u"整数型"}}},
        {u"外部接口_日程管理_提醒", u"003", {{u"参数_MYSQL句柄", nullptr}, {u"参数_职工编号", u"文本型"}}},
    };
    QString text;
    // One block per routine. The last one gives ".版本 2", an empty line, ".子程序 外部接口_日程管理_提醒, , 公开,
    // 003", ".参数 参数_MYSQL句柄", ".参数 参数_职工编号, 文本型" and a closing empty line.
    for (const Routine& routine : routines) {
        text += QStringLiteral(".版本 2") + crlf + crlf;
        text += QStringLiteral(".子程序 ") + QString::fromUtf16(routine.name) + QStringLiteral(", , 公开");
        // The comma belongs to the number, so the first routine's line ends at 公开 with no comma
        // after it.
        if (routine.number != nullptr)
            text += QStringLiteral(", ") + QString::fromUtf16(routine.number);
        text += crlf;
        for (const Parameter& parameter : routine.parameters) {
            text += QStringLiteral(".参数 ") + QString::fromUtf16(parameter.name);
            // Again the comma goes with the optional word: a null type leaves the line ending at
            // the parameter's name.
            if (parameter.type != nullptr)
                text += QStringLiteral(", ") + QString::fromUtf16(parameter.type);
            text += crlf;
        }
        text += crlf;
    }
    // The host has always been given the text without the last block's closing
    // empty line: it ends with the CR LF of the last parameter line (664 bytes).
    text.chop(crlf.size());
    return text;
}

QString ModuleTexts::versionRequirements() {
    const char* const files[] = {"skinkit.dll",    "hostbase.dll",  "filterkit.dll", "multitool.dll",
                                 "hostshared.dll", "msgnotify.dll", "docmanage.dll", "docinvoke.dll",
                                 "filexfer.dll",   "helpview.dll"};
    QStringList lines;
    // Every file gets the same version and the word 至少 (at least), as in
    // "skinkit.dll,2.0.00.06.1127,至少".
    for (const char* file : files)
        lines << QString::fromLatin1(file) + QStringLiteral(",2.0.00.06.1127,至少");
    // join puts CR LF between lines only, so ten files give nine line breaks and the text has none
    // at its end, unlike the two texts above.
    return lines.join(crlf);
}
