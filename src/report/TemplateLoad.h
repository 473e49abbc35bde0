// What became of loading a table template: loaded, or where and why not, so a
// broken template can be found and mended rather than only refused.
#pragma once

#include <QString>

class TemplateLoad {
public:
    static TemplateLoad loaded() { return TemplateLoad(-1, QString(), QString(), QString()); }
    // At byte offset of the block, in part (its header, the row heights…), the
    // loader expected one thing and found another.
    static TemplateLoad failedAt(qsizetype offset, const QString& part, const QString& expected,
                                 const QString& found) {
        return TemplateLoad(offset, part, expected, found);
    }

    explicit operator bool() const { return offset_ < 0; }
    qsizetype offset() const { return offset_; }
    const QString& part() const { return part_; }
    // "第 14 字节（行高）：应为 0 到 1000000，实为 -5"; empty when loaded.
    QString reasonText() const;

private:
    TemplateLoad(qsizetype offset, const QString& part, const QString& expected, const QString& found)
        : offset_(offset), part_(part), expected_(expected), found_(found) {}

    qsizetype offset_;
    QString part_;
    QString expected_;
    QString found_;
};
