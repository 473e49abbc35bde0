// A file device over a save's replacement file that writes every byte it is
// given or fails: a short write is retried until the whole block is on its
// way, and the first error (a full disk, a size limit) stays, failing every
// later read and write. QPdfWriter does not look at what its writes answer,
// and QFile answers a short count without an error; this device makes a cut
// file detectable.
#pragma once

#include <QIODevice>

class ReplacementFile;

class CheckedFileDevice : public QIODevice {
    Q_OBJECT
public:
    // file stays the caller's: it is neither closed nor synced here.
    explicit CheckedFileDevice(ReplacementFile& file, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override;

    // The errno of the first failed read or write, 0 while none failed.
    int failure() const { return failure_; }
    bool failed() const { return failure_ != 0; }
    // One past the last byte written: what the file's size must be.
    qint64 end() const { return end_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int error);

    ReplacementFile& file_;
    int failure_ = 0;
    qint64 end_ = 0;
};
