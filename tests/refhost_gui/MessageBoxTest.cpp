/*
 * Opens real message boxes through refhost::dialogs::messageBox and checks what a user would see
 * and what number comes back. The call blocks while the box is up, so a ModalAnswerer is set up
 * first; its action runs with the box on screen, copies out what is to be checked and then ends
 * the box. The comparisons follow once messageBox has returned. The first test compares text,
 * icon, buttons and answer for chosen ids; the second measures whether the text of the catalogue's
 * entries fits its label, with short and very long extra texts.
 */
#include "HostDialogs.h"
#include "MessageCatalogue.h"
#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One box to open and what it must show. id and extra go to messageBox, click ends the box, and
// the remaining fields are compared afterwards. buttons must be in sorted order, as captionsOf
// returns them; textParts need only occur somewhere in the text.
struct MessageCase {
    const char* id;
    const char* extra;
    const char* click; // button caption; "Escape" / "Return" press that key
    int answer;
    QMessageBox::Icon icon;
    QStringList buttons;
    QStringList textParts;
};

QStringList captionsOf(QMessageBox* box) {
    QStringList captions;
    for (QAbstractButton* button : box->buttons())
        captions << button->text();
    // The order of buttons in a box depends on the platform's style, so the captions are compared
    // sorted. 保留 sorts before 删除 by character code, which is the order keepDelete is written in.
    captions.sort();
    return captions;
}

} // namespace

TEST(MessageBox, ShowsCatalogueTextIconAndButtonsAndAnswersWindowsCodes) {
    const QStringList ok{QStringLiteral("确定")};
    const QStringList keepDelete{QStringLiteral("保留(&K)"), QStringLiteral("删除(&D)")};
    const QString keep = QStringLiteral("要保留这条记录吗？");
    const QList<MessageCase> cases{
        // 保留 keeps the record (6, a yes); Enter, Esc and the close box keep it too.
        {"001_1000_00026", "", "保留(&K)", 6, QMessageBox::Question, keepDelete, {keep}},
        {"001_1000_00026",
         "",
         "删除(&D)",
         7,
         QMessageBox::Question,
         keepDelete,
         {keep, QStringLiteral("删除")}},
        {"001_1000_00026", "", "Escape", 6, QMessageBox::Question, keepDelete, {keep}},
        {"001_1000_00026", "", "Return", 6, QMessageBox::Question, keepDelete, {keep}},
        {"001_1000_00021",
         "执行SQL语句失败。",
         "确定",
         1,
         QMessageBox::Critical,
         ok,
         {QStringLiteral("保存失败。"), QStringLiteral("执行SQL语句失败。")}},
        {"001_1000_00057", "", "确定", 1, QMessageBox::Warning, ok, {QStringLiteral("权限")}},
        {"001_008_00002", "", "Escape", 1, QMessageBox::Information, ok, {QStringLiteral("当前日期")}},
        // An id the catalogue lacks still shows the id and the caller's text.
        {"001_008_99999",
         "附加说明",
         "确定",
         1,
         QMessageBox::Information,
         ok,
         {QStringLiteral("001_008_99999"), QStringLiteral("附加说明")}},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.click);
        // These are filled while the box is up and compared after messageBox has returned, so
        // nothing has to reach into the box later.
        QString shownText;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QStringList shownButtons;
        ModalAnswerer answerer([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            // A failed ASSERT leaves only the lambda, not the test. The box is then still open,
            // and the answerer's own time limit has to close it.
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            shownIcon = box->icon();
            shownButtons = captionsOf(box);
            const QString click = QString::fromUtf8(c.click);
            if (click == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (click == QLatin1String("Return"))
                QTest::keyClick(box, Qt::Key_Return);
            else
                EXPECT_TRUE(ModalAnswerer::clickButton(box, click));
        });
        const int answer = refhost::dialogs::messageBox(QString::fromUtf8(c.id), QString::fromUtf8(c.extra));
        // Checked before the values: had the action not run, the shown values would still be their
        // initial ones and the later failures would mislead.
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(shownIcon, c.icon);
        EXPECT_EQ(shownButtons, c.buttons);
        for (const QString& part : c.textParts)
            EXPECT_TRUE(shownText.contains(part)) << shownText.toStdString();
    }
}

namespace {

// Where the text of a shown box does not fit its label: empty when it fits.
// The label's own measure of its text is what it paints with.
QString cutOf(QMessageBox* box) {
    // Qt gives the text label of a QMessageBox this object name. A box without it is reported as a
    // fault, not as a fit.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return QStringLiteral("no text label");
    const QSize room = label->size();
    // A wrapping label gets taller as it gets narrower, so its height is asked for at the width it
    // really has. Its minimum width covers the parts that cannot be broken. Without wrapping the
    // plain size hint is the whole need.
    const QSize needed = label->wordWrap()
                             ? QSize(label->minimumSizeHint().width(), label->heightForWidth(room.width()))
                             : label->sizeHint();
    QStringList faults;
    if (needed.width() > room.width() || needed.height() > room.height())
        faults << QStringLiteral("text needs %1x%2, label has %3x%4")
                      .arg(needed.width())
                      .arg(needed.height())
                      .arg(room.width())
                      .arg(room.height());
    // The label's geometry is in the coordinates of its parent, so it is compared with the box's
    // rect, which starts at 0,0, and not with its place on the screen.
    if (!box->rect().contains(label->geometry()))
        faults << QStringLiteral("label outside the box");
    const QRect screen = box->screen()->availableGeometry();
    if (box->width() > screen.width() || box->height() > screen.height())
        faults << QStringLiteral("box larger than the screen");
    return faults.join(QStringLiteral("; "));
}

} // namespace

TEST(MessageBox, EveryCatalogueTextFitsItsBoxAlsoWithTheLongestExtraTexts) {
    // The longest extra texts the module hands over.
    const QStringList extras{
        QString(), QStringLiteral("日程密码，密码不能包含空格。"),
        QStringLiteral("结束时间必须大于开始时间。\n日程标题或日程内容。"),
        // A failure with the server's own words.
        QStringLiteral("执行SQL语句失败。\n数据库返回的错误：SELECT command denied to user "
                       "'schedule_reader'@'localhost' for table `schedule`.`zg_rc`（错误号 1142）"),
        // A change that met another writer's in every field the dialog has.
        QStringLiteral("这条日程在您打开之后已被别处修改，下列内容与您的修改不同，这次没有保存：\n"
                       "“日程日期”现为“2006年12月28日”\n“开始时间”现为“08:00”\n“结束时间”现为“09:30”\n"
                       "“事务类型”现为“个人事务”\n“日程标题”现为“一二三四五六七八九十一二三四五”\n"
                       "“日程内容”现为“一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五"
                       "六七八九十…”\n"
                       "“需要密码”已在别处更改\n“使用弹出窗口提醒自己”现为“否”\n“关注此日程”现为“是”\n"
                       "再按“修  改”，将以您的修改覆盖这些内容。"),
        QStringLiteral("“日程内容”的文字太长，最多可以保存 65535 个字节。")};
    QStringList ids;
    for (const refhost::CatalogueEntry& entry : refhost::MessageCatalogue::instance().entries())
        ids << entry.id;
    // Must come before the unknown id is added: with an empty catalogue the loop would otherwise
    // run for that one id and pass.
    ASSERT_FALSE(ids.isEmpty());
    ids << QStringLiteral("001_008_99999");
    for (const QString& id : ids) {
        for (const QString& extra : extras) {
            SCOPED_TRACE((id + QStringLiteral(" + ") + extra).toStdString());
            // Starts as a fault, so a box that never appears fails the check below; only cutOf can
            // make it empty.
            QString cut = QStringLiteral("not shown");
            ModalAnswerer answerer([&](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                ASSERT_NE(box, nullptr);
                cut = cutOf(box);
                box->close();
            });
            refhost::dialogs::messageBox(id, extra);
            EXPECT_TRUE(cut.isEmpty()) << cut.toStdString();
        }
    }
}
