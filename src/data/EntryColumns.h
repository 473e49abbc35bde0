// The columns of an entry (table zg_rc) by the names result sets give them:
// every reader of a field names it through these.
#pragma once

#include <QString>

namespace EntryColumns {
inline const QString id = QStringLiteral("id");
inline const QString staffNumber = QStringLiteral("职工编号");
inline const QString date = QStringLiteral("日志日期");
inline const QString start = QStringLiteral("开始时间");
inline const QString end = QStringLiteral("结束时间");
inline const QString kind = QStringLiteral("事务类型");
inline const QString title = QStringLiteral("日志标题");
inline const QString content = QStringLiteral("日志内容");
inline const QString password = QStringLiteral("查看密码");
inline const QString remind = QStringLiteral("是否提醒");
inline const QString followed = QStringLiteral("是否关注");
} // namespace EntryColumns
