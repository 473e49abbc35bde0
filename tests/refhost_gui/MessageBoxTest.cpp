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
        QString shownText;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QStringList shownButtons;
        ModalAnswerer answerer([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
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
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return QStringLiteral("no text label");
    const QSize room = label->size();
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
        QStringLiteral("执行SQL语句失败。\n数据库服务器的回答：SELECT command denied to user "
                       "'schedule_reader'@'localhost' for table `schedule`.`zg_rc`（1142）")};
    QStringList ids;
    for (const refhost::CatalogueEntry& entry : refhost::MessageCatalogue::instance().entries())
        ids << entry.id;
    ASSERT_FALSE(ids.isEmpty());
    ids << QStringLiteral("001_008_99999");
    for (const QString& id : ids) {
        for (const QString& extra : extras) {
            SCOPED_TRACE((id + QStringLiteral(" + ") + extra).toStdString());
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
