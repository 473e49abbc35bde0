// Saving a PDF where the writes fail part way: a full disk (a small tmpfs the
// test mounts where it may) and a file size limit (everywhere). The file on
// disk is either complete or absent, and a good file already there stays.
#include "report/ReportRenderer.h"
#include "report/ReportTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Builds three heading rows plus `rows` body rows, so body text starts at row 4 with 第1条. EXPECT
// is used because ASSERT cannot stand in a function that returns a value.
std::shared_ptr<const ReportTable> report(int rows) {
    auto table = std::make_shared<ReportTable>();
    EXPECT_TRUE(table->loadTemplate(ReportTable::emptyTemplate()));
    table->appendRows(rows);
    table->setText(1, 1, QStringLiteral("日程报表"));
    for (int r = 4; r <= table->rowCount(); ++r)
        table->setText(r, 1, QStringLiteral("第%1条 客户门户").arg(r - 3));
    table->setHeadingRows(3);
    table->setDocumentTitle(QStringLiteral("日程报表"));
    return table;
}

// Error output is merged into the result so that a failure message can show it. A crashed program
// yields -1, which keeps it apart from an ordinary exit code.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

const QByteArray goodFile = "%PDF-1.4 an earlier good file\n%%EOF\n";

// After a failed save: the earlier file as it was, nothing else in the folder.
void expectOnlyTheEarlierFile(const QString& folder, const QString& path) {
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), goodFile);
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot is
    // also found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

// Mounts a 24k tmpfs for the lifetime of the object and unmounts it only if the mount succeeded.
// Declare it after the temporary folder that holds the mount point: destruction runs in reverse,
// so the unmount comes before the folder is removed.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const QString& where) : where_(where) {
        int code = -1;
        output_ = run(QStringLiteral("mount"),
                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                       QStringLiteral("size=24k"), QStringLiteral("tmpfs"), where},
                      &code);
        mounted_ = code == 0;
    }
    ~SmallTmpfs() {
        if (mounted_)
            run(QStringLiteral("umount"), {where_});
    }
    bool mounted() const { return mounted_; }
    QString output() const { return output_; }

private:
    QString where_;
    QString output_;
    bool mounted_ = false;
};

} // namespace

TEST(PdfWriteFaults, ACompleteFileCarriesTheTitleAndChecksClean) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("报表.pdf"));
    ASSERT_TRUE(ReportRenderer(report(130)).writePdf(path));
    int code = -1;
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("日程报表")));
    // The exact list also proves that a successful save leaves no temporary file beside the
    // report.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("报表.pdf")});
    // Other users must be able to read the report. A file that kept the owner-only rights usual
    // for temporary files would fail here.
    EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
}

TEST(PdfWriteFaults, AFullDiskLeavesNoPartialFile) {
    QTemporaryDir folder;
    const QString mountPoint = folder.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const SmallTmpfs disk(mountPoint);
    // Mounting needs rights that an ordinary user lacks, so the test is skipped there. The file
    // size limit test below needs no such rights.
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << disk.output().toStdString();
    const QString path = QDir(mountPoint).filePath(QStringLiteral("报表.pdf"));
    {
        // The inner block closes the file, so its bytes are on the small disk before the save
        // begins.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        ASSERT_EQ(earlier.write(goodFile), goodFile.size());
    }
    // This relies on the PDF of 2000 rows needing more than the 24k available. With far fewer rows
    // the save could succeed.
    EXPECT_FALSE(ReportRenderer(report(2000)).writePdf(path));
    expectOnlyTheEarlierFile(mountPoint, path);
    // Nothing there before: nothing there after.
    QFile::remove(path);
    EXPECT_FALSE(ReportRenderer(report(2000)).writePdf(path));
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The same failure injected with a file size limit: writes past it fail (EFBIG).
TEST(PdfWriteFaults, AWriteThatFailsPartWayLeavesNoPartialFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("报表.pdf"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        ASSERT_EQ(earlier.write(goodFile), goodFile.size());
    }
    // Table and renderer are built before the limit is set, so only the save itself meets it.
    const std::shared_ptr<const ReportTable> table = report(2000);
    const ReportRenderer renderer(table);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the code under test can handle.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, to 24576 bytes. The hard limit keeps its value, so an
    // unprivileged process can raise the soft one again.
    rlimit limited = previous;
    limited.rlim_cur = 24 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is only stored here and checked after the limit is back. The limit holds for the
    // whole process, so it would also hit a test log written to a file.
    const bool written = renderer.writePdf(path);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(written);
    expectOnlyTheEarlierFile(folder.path(), path);
}
