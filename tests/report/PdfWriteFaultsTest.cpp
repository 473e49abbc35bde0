// Saving a PDF where the writes fail part way: a full disk (a small tmpfs the
// test mounts where it may) and a file size limit (everywhere). The file on
// disk is either complete or absent, and a good file already there stays.
#include "OtherUser.h"
#include "report/ReportPreviewWindow.h"
#include "report/ReportRenderer.h"
#include "report/ReportTable.h"
#include "report/internal/PdfFileCheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a report whose first three rows are headings. Data starts in row 4, which reads 第1条. The
// number of rows sets how large the PDF becomes, and the tests choose it to stay under or go over
// a limit.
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

// Runs a program for at most 30 seconds and returns its output, errors included, so a failed check
// can print the reason. A crash is reported as -1, which cannot be mistaken for an exit code of 0.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// Known bytes to compare with, not a document that would pass a PDF check.
const QByteArray goodFile = "%PDF-1.4 an earlier good file\n%%EOF\n";

// After a failed save: the earlier file as it was, nothing else in the folder.
void expectOnlyTheEarlierFile(const QString& folder, const QString& path) {
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), goodFile);
    // Hidden files are listed too, so a temporary file left behind under a dotted name is noticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

// Mounts a 24 KB file system on a folder and unmounts it when it goes. It must be declared after
// the temporary folder that holds the mount point, so that it is unmounted before that folder is
// deleted.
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

void writeEarlierFile(const QString& path,
                      QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner) {
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    ASSERT_EQ(earlier.write(goodFile), goodFile.size());
    earlier.close();
    // The mode is set last: a read-only mode set earlier would stop the file from being written,
    // and setting it explicitly makes it independent of the umask.
    ASSERT_TRUE(QFile::setPermissions(path, mode));
}

// Writes past limit bytes fail with EFBIG; the first write across it is cut short.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so an object of this class should live only around
    // the save. The signal is ignored because SIGXFSZ by default ends the process; ignored, it
    // lets the write fail with an error instead.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        // Only the soft limit is lowered. The hard limit stays, which lets an ordinary user raise
        // the soft one again afterwards.
        limited.rlim_cur = limit;
        set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handling, so no write can meet the limit while the
        // signal would end the process.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    // A copy would restore the old limit a second time, perhaps while another limit is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return set_; }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
    bool set_ = false;
};

// qpdf exits with 0 when it finds neither errors nor warnings; both have exit codes of their own.
bool checksClean(const QString& path) {
    int code = -1;
    run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &code);
    return code == 0;
}

} // namespace

TEST(PdfWriteFaults, ACompleteFileCarriesTheTitleAndChecksClean) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("报表.pdf"));
    ASSERT_TRUE(ReportRenderer(report(130)).writePdf(path));
    int code = -1;
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("日程报表")));
    // The folder holds the finished file and nothing else, hidden files included, so no temporary
    // file is left.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("报表.pdf")});
    // Temporary files are usually readable by their owner alone; the saved file must not end up
    // with such a mode.
    EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
}

TEST(PdfWriteFaults, AFullDiskLeavesNoPartialFile) {
    QTemporaryDir folder;
    const QString mountPoint = folder.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const SmallTmpfs disk(mountPoint);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << disk.output().toStdString();
    const QString path = QDir(mountPoint).filePath(QStringLiteral("报表.pdf"));
    {
        // The inner block closes the file, so its bytes are on the small disk before the save
        // starts.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        ASSERT_EQ(earlier.write(goodFile), goodFile.size());
    }
    // 2000 rows are meant to need more than the 24 KB the disk has.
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
    const std::shared_ptr<const ReportTable> table = report(2000);
    const ReportRenderer renderer(table);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // 24576 bytes, the same room as on the small disk, but without needing root.
    limited.rlim_cur = 24 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked only after the limit is lifted, because the limit would also
    // hit the test's own output if that goes to a file.
    const bool written = bool(renderer.writePdf(path));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(written);
    expectOnlyTheEarlierFile(folder.path(), path);
}

// A short write at the very end leaves a file without its trailer; each cut
// point, the last byte included, fails the save and keeps the earlier file.
TEST(PdfWriteFaults, AFileCutAnywhereIsNeverSaved) {
    QTemporaryDir folder;
    const ReportRenderer renderer(report(300));
    const QString whole = folder.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(renderer.writePdf(whole));
    // The cut points are derived from the size of a complete save by the same renderer, which
    // relies on the later saves having the same length. The file is then removed, since the folder
    // may hold only the earlier file.
    const qint64 size = QFileInfo(whole).size();
    ASSERT_TRUE(QFile::remove(whole));
    const QString path = folder.filePath(QStringLiteral("报表.pdf"));
    writeEarlierFile(path);
    // From one byte short, through cuts near the end and at half the file, down to the first 4096
    // bytes.
    for (const qint64 limit : {size - 1, size - 7, size - 300, size / 2, qint64(4096)}) {
        // Starts as a success, so the failure expected below can only come from writePdf.
        PdfSaveResult saved = PdfSaveResult::saved();
        {
            // The block ends before the checks, so the limit is gone when they read files and
            // print.
            const FileSizeLimit limited{rlim_t(limit)};
            ASSERT_TRUE(limited.set());
            saved = renderer.writePdf(path);
        }
        EXPECT_FALSE(saved) << "cut at " << limit << " of " << size;
        EXPECT_EQ(saved.messageFor(path),
                  QStringLiteral("PDF文件保存失败：文件超过了允许的大小（%1）").arg(path));
        expectOnlyTheEarlierFile(folder.path(), path);
    }
    // With room again the same save goes through.
    ASSERT_TRUE(renderer.writePdf(path));
    EXPECT_TRUE(checksClean(path));
}

TEST(PdfWriteFaults, TheCheckReadsTheTrailerAndEveryObject) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(ReportRenderer(report(40)).writePdf(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(PdfFileCheck::complete(pdf));
    // Six bytes are cut off, the length of an end marker with its line break.
    EXPECT_FALSE(PdfFileCheck::complete(pdf.left(pdf.size() - 1 - 5)));
    EXPECT_FALSE(PdfFileCheck::complete(pdf.left(pdf.size() / 2)));
    // The end marker written after a cut body: the table then points past it.
    const qsizetype table = pdf.lastIndexOf("xref\n");
    ASSERT_GT(table, 0);
    QByteArray moved = pdf;
    // Half of that position lies in the body. Everything behind the gap moves forward by 100 bytes
    // while the offsets written in the file keep their old values.
    moved.remove(table / 2, 100);
    EXPECT_FALSE(PdfFileCheck::complete(moved));
    QByteArray wrongObject = pdf;
    const qsizetype object = wrongObject.indexOf(" 0 obj", pdf.size() / 3);
    ASSERT_GT(object, 0);
    // Changes the last digit of an object's number, so 12 becomes 19 and 19 becomes 18. The length
    // is unchanged and the offsets still lead to an object, but to one with the wrong number.
    wrongObject[object - 1] = wrongObject[object - 1] == '9' ? '8' : '9';
    EXPECT_FALSE(PdfFileCheck::complete(wrongObject));
}

// The user hears why and where, in the preview's own message box.
TEST(PdfWriteFaults, ThePreviewNamesTheReasonAndThePath) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("报表.pdf"));
    ReportPreviewWindow preview(report(300));
    preview.show();
    QString told;
    // Set before the click, because the click does not return while the file dialog is open; the
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        // Must be started before the dialog is accepted: the message box that follows blocks in
        // turn, and this timer is what closes it.
        QTimer::singleShot(200, [&] {
            // If no box is up, told stays empty and the comparison at the end fails.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->accept();
            }
        });
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the file
        // dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    {
        const FileSizeLimit limited(8192);
        ASSERT_TRUE(limited.set());
        preview.findChild<QPushButton*>(QStringLiteral("保存PDF"))->click();
    }
    EXPECT_EQ(told, QStringLiteral("PDF文件保存失败：文件超过了允许的大小（%1）").arg(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

namespace {

// The environment variable through which the outer run hands the folder to the run as another
// user. A value in it marks the inner run.
constexpr const char* asUserFolder = "SCHEDULE_PDF_TEST_FOLDER";

// Permission bits in octal without a leading zero, such as 640. A file that cannot be examined
// gives "missing", which matches no expected mode.
QString modeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    return QString::number(status.st_mode & 07777, 8);
}

// As an ordinary user in folder, its own: what may be replaced and what not.
void savesAsAnOrdinaryUser(const QString& folder, bool othersFile) {
    const ReportRenderer renderer(report(60));
    // Read-only, though the folder is the user's: refused, kept as it was.
    const QString readOnly = QDir(folder).filePath(QStringLiteral("只读.pdf"));
    writeEarlierFile(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Write permission on the folder would be enough to replace the file by renaming, so the
    // refusal has to come from the file's own mode. Root would not be held back by that mode,
    // hence the ordinary user.
    const PdfSaveResult refused = renderer.writePdf(readOnly);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.messageFor(readOnly),
              QStringLiteral("PDF文件保存失败：没有写入这个文件或文件夹的权限（%1）").arg(readOnly));
    EXPECT_EQ(modeOf(readOnly), QStringLiteral("444"));
    // The user's own file: replaced, its mode kept.
    const QString own = QDir(folder).filePath(QStringLiteral("自己的.pdf"));
    writeEarlierFile(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    EXPECT_TRUE(renderer.writePdf(own));
    EXPECT_EQ(modeOf(own), QStringLiteral("640"));
    EXPECT_TRUE(checksClean(own));
    // The longest name the folder allows.
    const QString longName = QDir(folder).filePath(QString(246, QLatin1Char('n')) + QStringLiteral(".pdf"));
    // 246 letters and .pdf make 250 bytes. File systems commonly allow 255, so a temporary name
    // that adds more than five bytes to this one could not be created.
    EXPECT_EQ(QFile::encodeName(QFileInfo(longName).fileName()).size(), 250);
    EXPECT_TRUE(renderer.writePdf(longName));
    EXPECT_TRUE(checksClean(longName));
    // A writable file in a folder the user may not write: no temporary file, no save.
    const QString closed = QDir(folder).filePath(QStringLiteral("关闭的"));
    ASSERT_TRUE(QDir().mkpath(closed));
    const QString inClosed = QDir(closed).filePath(QStringLiteral("报表.pdf"));
    writeEarlierFile(inClosed, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The folder may be read and entered but not written, so the file in it is writable while no
    // new file can be created beside it.
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const PdfSaveResult inClosedFolder = renderer.writePdf(inClosed);
    EXPECT_FALSE(inClosedFolder);
    EXPECT_EQ(inClosedFolder.reasonText(), QStringLiteral("没有写入这个文件或文件夹的权限"));
    // Write permission comes back so that the temporary folder can be deleted with its contents.
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (othersFile) {
        // Another user's file, writable by all, in this user's folder: replacing
        // it would make it this user's; refused, owner and contents kept.
        const QString others = QDir(folder).filePath(QStringLiteral("别人的.pdf"));
        // This file was put here by the outer run, which is why the part runs only when othersFile
        // is set.
        const PdfSaveResult notOwner = renderer.writePdf(others);
        EXPECT_FALSE(notOwner);
        EXPECT_EQ(notOwner.reasonText(), QStringLiteral("文件属于其他用户，替换后无法保留它的所有者"));
        QFile kept(others);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), goodFile);
    }
    // No temporary file left anywhere.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

} // namespace

// Takes one of three paths. With the folder variable set it is the inner run and does the checks.
// As an ordinary user it does them directly, without another owner's file. As root it prepares the
// folders and runs itself again as another user; if that is not possible, it is skipped.
TEST(PdfWriteFaults, AFileTheUserMayNotWriteIsNeitherReplacedNorTakenOver) {
    const QString inner = OtherUser::innerValue(asUserFolder);
    if (!inner.isEmpty()) {
        savesAsAnOrdinaryUser(inner, true);
        return;
    }
    QString reason;
    const std::optional<OtherUser> user = OtherUser::asRoot(&reason);
    QTemporaryDir folder;
    if (!user) {
        // Already an ordinary user: all but another owner's file.
        if (::geteuid() == 0)
            GTEST_SKIP() << reason.toStdString();
        savesAsAnOrdinaryUser(folder.path(), false);
        return;
    }
    const QString work = folder.filePath(QStringLiteral("work"));
    const QString home = folder.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(QDir().mkpath(home));
    const QString others = QDir(work).filePath(QStringLiteral("别人的.pdf"));
    // Created while the test runs as root and writable by everyone, so it is the owner, not the
    // mode, that must stop the replacement.
    writeEarlierFile(others, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                 QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    // A temporary folder is open to its owner alone. Others get the right to pass through it,
    // without listing it, so the other user can reach work and home inside.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ExeOther));
    // The folder goes to the other user, while the file in it must stay root's; the owner is
    // checked at the end.
    ASSERT_TRUE(user->give(work));
    ASSERT_TRUE(user->give(home));
    const ProcessRun inside = user->runCurrentTest(asUserFolder, work, home);
    EXPECT_TRUE(inside.normalExit && inside.exitCode == 0)
        << inside.out.toStdString() << inside.err.toStdString();
    // An exit code of 0 is not enough, since a run in which no test matched or the test was
    // skipped ends with 0 too.
    EXPECT_TRUE(inside.out.contains("[  PASSED  ] 1 test")) << inside.out.toStdString();
    EXPECT_FALSE(inside.out.contains("SKIPPED")) << inside.out.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(others).constData(), &status), 0);
    // Replacing the file would have made the other user its owner, so uid 0 shows that it is still
    // the original one.
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(modeOf(others), QStringLiteral("666"));
}
