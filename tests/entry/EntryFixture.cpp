/*
 * Drives the entry dialog for the tests and reads back the two places where its effects show: the
 * rows of zg_rc and the journal of host calls. An opening helper sets up the scripted steps first
 * and makes the controller's call second, because the dialog is modal and must be answered from
 * inside that call. The journal readers filter the same recorded lines by function name, so a test
 * clears the journal just before the action it wants to measure.
 */
#include "EntryFixture.h"

#include "data/CodePage936.h"
#include "data/ViewPassword.h"
#include "entry/EntryEditor.h"
#include "module/ModuleState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

// Runs after the base set-up, so that a test starts with no entry in edit and no view password
// held.
void EntryFixture::SetUp() {
    MainWindowFixture::SetUp();
    module().values.entryMode = EntryMode::None;
    module().values.editedEntryId = 0;
    module().values.storedViewPassword.clear();
}

void EntryFixture::openNew(QList<ModalSteps::Step> steps) {
    // Must exist before the next line: that call returns once the dialog has closed, too late to
    // begin answering it.
    ModalSteps answering(std::move(steps));
    module().links.openEntryDialog(EntryMode::New);
    EXPECT_TRUE(answering.allDone()) << answering.seen().join(QLatin1Char(',')).toStdString();
}

void EntryFixture::openChange(int id, QList<ModalSteps::Step> steps) {
    ModalSteps answering(std::move(steps));
    module().links.openEntryDialog(EntryMode::Edit, id);
    EXPECT_TRUE(answering.allDone()) << answering.seen().join(QLatin1Char(',')).toStdString();
}

void EntryFixture::scriptMessageAnswers(const QStringList& answers) {
    QStringList lines;
    for (const QString& answer : answers)
        lines << QStringLiteral("外部接口_信息框\t") + answer;
    journal_->setAnswers(lines);
}

// A result that is no number becomes 0, so callers can test for an id above 0.
int EntryFixture::idOf(const QString& title) {
    return db_->scalar(QStringLiteral("select `id` from zg_rc where `日志标题`='%1'").arg(title)).toInt();
}

int EntryFixture::addForeignEntry(const QString& title) {
    addEntry(QStringLiteral("2006年12月28日"), title, QStringLiteral("08:00"), QStringLiteral("09:00"),
             QStringLiteral("x"), QStringLiteral("假"), QStringLiteral("假"), QStringLiteral("0"),
             QStringLiteral("2002"));
    return idOf(title);
}

int EntryFixture::addProtected(const QString& title, const QString& password, bool legacy) {
    addEntry(QStringLiteral("2006年12月28日"), title);
    const int id = idOf(title);
    db_->exec(QStringLiteral("update zg_rc set `查看密码`='%1' where `id`=%2")
                  .arg(legacy ? password : hashViewPassword(password))
                  .arg(id));
    return id;
}

namespace {

// Goes through QVariant so that a number comes back as text as well as a string does; an index
// past the end gives an empty text.
QString arg(const QJsonObject& line, int index) {
    return line.value(QStringLiteral("args")).toArray().at(index).toVariant().toString();
}

} // namespace

QStringList EntryFixture::messages() const {
    QStringList out;
    for (const QJsonObject& line : journal_->lines())
        if (line.value(QStringLiteral("fn")).toString() == QStringLiteral("外部接口_信息框"))
            out << arg(line, 1) + QLatin1Char('|') + arg(line, 2);
    return out;
}

QStringList EntryFixture::logs() const {
    QStringList out;
    for (const QJsonObject& line : journal_->lines())
        if (line.value(QStringLiteral("fn")).toString() == QStringLiteral("外部接口_日志报告"))
            out << arg(line, 3) + QLatin1Char('|') + arg(line, 4);
    return out;
}

// Walks the journal once instead of joining messages() and logs(), which would lose how the two
// kinds of call interleave.
QStringList EntryFixture::messagesAndLogCodes() const {
    QStringList out;
    for (const QJsonObject& line : journal_->lines()) {
        const QString fn = line.value(QStringLiteral("fn")).toString();
        if (fn == QStringLiteral("外部接口_信息框"))
            out << arg(line, 1);
        else if (fn == QStringLiteral("外部接口_日志报告"))
            out << arg(line, 3);
    }
    return out;
}

QStringList EntryFixture::traces() const {
    QStringList out;
    for (const QJsonObject& line : journal_->lines())
        if (line.value(QStringLiteral("fn")).toString() == QStringLiteral("外部接口_错误报告"))
            out << arg(line, 0);
    return out;
}

QString EntryFixture::journalText() const {
    QFile file(journal_->path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString EntryFixture::storedHex(int id, const QString& column) {
    return db_->scalar(QStringLiteral("select hex(`%1`) from zg_rc where `id`=%2").arg(column).arg(id));
}

// Upper case because MySQL's hex() answers so: a "j" is "6a" from toHex() but "6A" from
// storedHex().
QString EntryFixture::gbkHex(const QString& text) {
    return QString::fromLatin1(CodePage936::encode(text).toHex().toUpper());
}
