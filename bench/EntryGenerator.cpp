/*
 * Builds random but repeatable schedule rows and hands them one by one to a callback. The
 * constructor seeds the random engine and fills a long text pool from it. generate() then walks
 * back from today and cuts titles and contents out of that pool. The draws share one engine, so a
 * row depends on what was drawn before it, and a second generate() call continues the sequence
 * instead of restarting it.
 */
#include "EntryGenerator.h"

#include <algorithm>
#include <cmath>

namespace {

// Phrases of an office schedule; texts are cut from a long shuffle of them.
const char* const phrases[] = {
    "部门例会",
    "讨论项目进度",
    "客户拜访",
    "准备汇报材料",
    "季度预算审核",
    "合同条款确认",
    "培训课程",
    "年度总结",
    "供应商洽谈",
    "技术方案评审",
    "出差安排",
    "报销单据整理",
    "招聘面试",
    "质量检查",
    "系统上线准备",
    "会议纪要",
    "市场调研",
    "产品演示",
    "与财务对账",
    "安全生产检查",
    "档案归档",
    "新员工入职",
    "设备维护",
    "投标文件编写",
    "领导接待",
    "工作计划",
    "周报提交",
    "客户回访",
    "仓库盘点",
    "办公用品采购",
    "，",
    "。",
    "：",
    "（",
    "）",
    "2",
    "3",
    "A",
    "B",
    " ",
};

} // namespace

// Fills the pool to at least 20,000 characters. It must stay longer than the longest text asked
// for, because text() picks its start between 0 and the pool size - n - 1.
EntryGenerator::EntryGenerator(QDate today, quint64 seed) : today_(today), random_(seed) {
    std::uniform_int_distribution<int> pick(0, int(std::size(phrases)) - 1);
    while (pool_.size() < 20000)
        pool_ += QString::fromUtf8(phrases[pick(random_)]);
}

// Both ends are counted. dayOfWeek() runs from 1 (Monday) to 7 (Sunday), so 5 is the last work
// day.
int EntryGenerator::workDaysInTenYears() const {
    int days = 0;
    for (QDate d = today_.addYears(-10); d <= today_; d = d.addDays(1))
        days += d.dayOfWeek() <= 5 ? 1 : 0;
    return days;
}

// Trimming can shorten the slice, so it is padded with 事 back to minLength: a slice of 5 with one
// leading space becomes 4 characters, then 5 again.
QString EntryGenerator::text(int minLength, int maxLength) {
    std::uniform_int_distribution<int> length(minLength, maxLength);
    const int n = length(random_);
    std::uniform_int_distribution<int> from(0, int(pool_.size()) - n - 1);
    return pool_.mid(from(random_), n).trimmed().leftJustified(minLength, QChar(0x4E8B));
}

QString EntryGenerator::dateKey(QDate day) {
    return QString::number(day.year()) + QStringLiteral("年") + QString::number(day.month()) +
           QStringLiteral("月") + QString::number(day.day()) + QStringLiteral("日");
}

// Times past the end of the day stop at 23:59; 545 gives "09:05".
QString EntryGenerator::clock(int minutes) {
    minutes = std::min(minutes, 23 * 60 + 59);
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
}

void EntryGenerator::generate(const QString& staff, int count,
                              const std::function<void(const Row&, QDate)>& take) {
    // Ten years of 1 to 6 a day hold about 3.5 per work day; a user with more
    // entries has proportionally fuller days.
    const double scale = std::max(1.0, count / (3.5 * workDaysInTenYears()));
    std::uniform_int_distribution<int> perDay(1, 6);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> startSlot(7 * 4, 18 * 4);
    std::uniform_int_distribution<int> duration(2, 12);
    int made = 0;
    // The count ends this loop, not a date, so the days can run a little past ten years. A count
    // of 0 hands out nothing.
    for (QDate day = today_; made < count; day = day.addDays(-1)) {
        if (day.dayOfWeek() > 5)
            continue;
        const int today = std::max(1, int(std::lround(perDay(random_) * scale)));
        for (int i = 0; i < today && made < count; ++i, ++made) {
            Row row;
            row.staffNumber = staff;
            row.date = dateKey(day);
            // Slots are quarter hours: starts lie between 07:00 and 18:00, lengths between 30
            // minutes and 3 hours, so the latest end is 21:00.
            const int start = startSlot(random_) * 15;
            row.start = clock(start);
            row.end = clock(start + duration(random_) * 15);
            row.kind = percent(random_) < 30 ? QStringLiteral("1") : QStringLiteral("0");
            row.title = text(5, 100);
            row.content = text(5, 200);
            row.remind = percent(random_) < 20 ? QStringLiteral("真") : QStringLiteral("假");
            row.followed = percent(random_) < 5 ? QStringLiteral("真") : QStringLiteral("假");
            take(row, day);
        }
    }
}
