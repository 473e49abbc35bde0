// What became of saving a PDF: saved, or why not, in words for the user.
#pragma once

#include <QString>

class PdfSaveResult {
public:
    enum class Reason {
        None,
        System,          // errno says what
        OwnerNotKept,    // the file replaced belongs to someone else
        Incomplete,      // the file read back is not a whole PDF
        PagesNotPainted, // the writer could not start or add a page
    };

    static PdfSaveResult saved() { return PdfSaveResult(Reason::None, 0); }
    static PdfSaveResult failedWith(int error) { return PdfSaveResult(Reason::System, error); }
    static PdfSaveResult failedFor(Reason reason) { return PdfSaveResult(reason, 0); }

    explicit operator bool() const { return reason_ == Reason::None; }
    Reason reason() const { return reason_; }
    int error() const { return error_; }
    // "磁盘空间不足" and the like; empty when saved.
    QString reasonText() const;
    // "PDF文件保存失败：磁盘空间不足（/path/报表.pdf）".
    QString messageFor(const QString& path) const;

private:
    PdfSaveResult(Reason reason, int error) : reason_(reason), error_(error) {}

    Reason reason_;
    int error_;
};
