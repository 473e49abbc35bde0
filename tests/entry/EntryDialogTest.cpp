/*
 * Opens the entry dialog for new and for stored entries and checks its layout, defaults, loading,
 * password prompt, text filtering and ways of closing. The dialogs are modal, so a test hands over
 * its steps beforehand: each names the window title it belongs to and the code to run on that
 * window. Controls can be read only while the dialog is up, so read() copies them into a Shown,
 * which the test compares after the dialog has closed. Messages, log lines and traces come from
 * the fixture's journal, which a test clears just before the action it wants to observe.
 */
#include "EntryFixture.h"

#include "entry/EntryDialogNames.h"
#include "entry/EntryEditor.h"
#include "entry/PasswordDialogNames.h"
#include "entry/internal/EntryDialog.h"
#include "module/ModuleState.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/GbkPlainTextEdit.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>

using EntryDialogTest = EntryFixture;

namespace {

// A copy of the dialog's state by value, so that it can still be compared when the dialog is gone.
// The default values are those of an empty form, which a step that never ran would leave behind.
struct Shown {
    QString windowTitle;
    QDate date;
    QString kind;
    QString start;
    QString end;
    QString title;
    QString content;
    bool passwordTicked = false;
    bool passwordEnabled = false;
    QString password;
    QString confirmation;
    bool remind = false;
    bool followed = false;
    QString storeCaption;
};

// Takes the controls by object name, so it works on the new and the change dialog alike. It must
// run before the step closes the dialog.
Shown read(QWidget* d) {
    auto list = [d](const char* name) { return ModalSteps::child<QComboBox>(d, name)->currentText(); };
    auto box = [d](const char* name) { return ModalSteps::child<QCheckBox>(d, name)->isChecked(); };
    auto edit = [d](const char* name) { return ModalSteps::child<ByteLimitedLineEdit>(d, name); };
    Shown s;
    s.windowTitle = d->windowTitle();
    s.date = ModalSteps::child<QDateEdit>(d, EntryDialogNames::dateBox)->date();
    s.kind = list(EntryDialogNames::kindList);
    // A time is two lists, hour and minute, joined here to the form in which it is stored: "08"
    // and "00" give "08:00".
    s.start =
        list(EntryDialogNames::startHourList) + QLatin1Char(':') + list(EntryDialogNames::startMinuteList);
    s.end = list(EntryDialogNames::endHourList) + QLatin1Char(':') + list(EntryDialogNames::endMinuteList);
    s.title = edit(EntryDialogNames::titleBox)->text();
    s.content = ModalSteps::child<GbkPlainTextEdit>(d, EntryDialogNames::contentBox)->toPlainText();
    s.passwordTicked = box(EntryDialogNames::passwordCheck);
    // True only when both boxes are enabled; one enabled box alone reads as disabled.
    s.passwordEnabled = edit(EntryDialogNames::passwordBox)->isEnabled() &&
                        edit(EntryDialogNames::confirmationBox)->isEnabled();
    s.password = edit(EntryDialogNames::passwordBox)->text();
    s.confirmation = edit(EntryDialogNames::confirmationBox)->text();
    s.remind = box(EntryDialogNames::remindCheck);
    s.followed = box(EntryDialogNames::followCheck);
    s.storeCaption = ModalSteps::child<PictureButton>(d, EntryDialogNames::storeButton)->text();
    return s;
}

// Holds for a fresh dialog and for one after 重填. The reminder tick and the enabled state of the
// password boxes are left out because they differ between the two; the caller checks them.
void expectNewDefaults(const Shown& s) {
    EXPECT_EQ(s.date, QDate(2006, 12, 28));
    EXPECT_EQ(s.kind, QStringLiteral("工作事务"));
    EXPECT_EQ(s.start, QStringLiteral("08:00"));
    EXPECT_EQ(s.end, QStringLiteral("17:00"));
    EXPECT_EQ(s.title, QString());
    EXPECT_EQ(s.content, QString());
    EXPECT_FALSE(s.passwordTicked);
    EXPECT_FALSE(s.followed);
}

} // namespace

// Reads the state twice within one dialog, on opening and after 重填. In between, fields are changed
// on purpose, so that the second reading shows a real return to the defaults.
TEST_F(EntryDialogTest, NewEntryControlsDefaultsAndReset) {
    openWindow();
    Shown opened, afterReset;
    QString focused;
    openNew(
        {{QStringLiteral("新建日程"), [&](QWidget* d) {
              opened = read(d);
              // Taken before any click or typing moves the focus; an empty name stands for no
              // focused widget.
              focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
              // The design: window, a few geometries, the limits and the lists.
              EXPECT_EQ(d->size(), QSize(420, 300));
              EXPECT_EQ(ModalSteps::child<QWidget>(d, EntryDialogNames::contentBox)->geometry(),
                        QRect(73, 82, 335, 97));
              EXPECT_EQ(ModalSteps::child<QWidget>(d, EntryDialogNames::closeButton)->geometry(),
                        QRect(326, 240, 80, 20));
              auto* title = ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox);
              EXPECT_EQ(title->byteLimit(), 30);
              for (const char* name : {EntryDialogNames::passwordBox, EntryDialogNames::confirmationBox}) {
                  auto* box = ModalSteps::child<ByteLimitedLineEdit>(d, name);
                  EXPECT_EQ(box->byteLimit(), 10);
                  EXPECT_TRUE(box->passwordEcho());
              }
              auto* hours = ModalSteps::child<QComboBox>(d, EntryDialogNames::startHourList);
              auto* minutes = ModalSteps::child<QComboBox>(d, EntryDialogNames::endMinuteList);
              ASSERT_EQ(hours->count(), 24);
              ASSERT_EQ(minutes->count(), 60);
              // The position in a list equals its value, written with two digits: index 23 is
              // "23", index 7 is "07".
              EXPECT_EQ(hours->itemText(23), QStringLiteral("23"));
              EXPECT_EQ(minutes->itemText(7), QStringLiteral("07"));
              EXPECT_TRUE(
                  ModalSteps::child<PictureButton>(d, EntryDialogNames::resetButton)->hasStatePictures());

              // Typed past the limit: 15 double-byte characters fill the 30 bytes.
              ModalSteps::type(d, EntryDialogNames::titleBox,
                               QStringLiteral("一二三四五六七八九十一二三四五六七"));
              // Seventeen characters were typed, 34 bytes in a double-byte encoding; the last two
              // found no room and did not arrive.
              EXPECT_EQ(title->text(), QStringLiteral("一二三四五六七八九十一二三四五"));
              ModalSteps::type(d, EntryDialogNames::contentBox, QStringLiteral("内容"));
              // Ticking comes before typing, since the password boxes are disabled until then.
              ModalSteps::click(d, EntryDialogNames::passwordCheck);
              ModalSteps::type(d, EntryDialogNames::passwordBox, QStringLiteral("abc"));
              ModalSteps::click(d, EntryDialogNames::followCheck);
              // Index 1 is not the default kind, so 重填 has something to put back.
              ModalSteps::child<QComboBox>(d, EntryDialogNames::kindList)->setCurrentIndex(1);
              ModalSteps::click(d, EntryDialogNames::resetButton);
              // Read before the close click below, while the controls still show what 重填 did.
              afterReset = read(d);
              ModalSteps::click(d, EntryDialogNames::closeButton);
          }}});
    EXPECT_EQ(opened.windowTitle, QStringLiteral("新建日程"));
    EXPECT_EQ(opened.storeCaption, QStringLiteral("确  定"));
    expectNewDefaults(opened);
    EXPECT_TRUE(opened.remind);
    EXPECT_FALSE(opened.passwordEnabled);
    EXPECT_EQ(focused, EntryDialogNames::titleBox);

    expectNewDefaults(afterReset);
    EXPECT_FALSE(afterReset.remind); // 重填 unticks all three
    EXPECT_EQ(afterReset.password, QString());
    EXPECT_TRUE(afterReset.passwordEnabled); // the boxes keep their enabled state
    // Neither 重填 nor closing stores anything: the table is still empty.
    EXPECT_EQ(db_->scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("0"));
}

// Three readings: ticked and filled in, unticked, ticked again. Unticking disables both boxes and
// empties them, and ticking again enables them without bringing the old text back.
TEST_F(EntryDialogTest, PasswordBoxFollowsItsCheckBox) {
    openWindow();
    QList<Shown> states;
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  ModalSteps::click(d, EntryDialogNames::passwordCheck);
                  ModalSteps::type(d, EntryDialogNames::passwordBox, QStringLiteral("abc"));
                  ModalSteps::type(d, EntryDialogNames::confirmationBox, QStringLiteral("abc"));
                  states << read(d);
                  ModalSteps::click(d, EntryDialogNames::passwordCheck);
                  states << read(d);
                  ModalSteps::click(d, EntryDialogNames::passwordCheck);
                  states << read(d);
                  d->close();
              }}});
    ASSERT_EQ(states.size(), 3);
    EXPECT_TRUE(states[0].passwordEnabled);
    EXPECT_EQ(states[0].password, QStringLiteral("abc"));
    EXPECT_FALSE(states[1].passwordEnabled);
    // The two texts joined are empty only if both are, so one comparison covers password and
    // confirmation.
    EXPECT_EQ(states[1].password + states[1].confirmation, QString());
    EXPECT_TRUE(states[2].passwordEnabled);
    EXPECT_EQ(states[2].password + states[2].confirmation, QString());
}

// Stored texts are matched against the lists part by part, and a part without a match leaves its
// list at the first item. So "-1:30" shows as "00:30": no hour "-1", but a minute "30". "25:70"
// misses both and shows "00:00", and kind "7" falls back to 工作事务. A tick needs exactly 真: the
// stored reminder "1" stays unticked.
TEST_F(EntryDialogTest, LoadingStoredValues) {
    struct Case {
        const char* purpose;
        const char* start;
        const char* end;
        const char* kind;
        const char* remind;
        const char* followed;
        const char* shownStart;
        const char* shownEnd;
        const char* shownKind;
        bool shownRemind;
        bool shownFollowed;
    } cases[] = {
        {"half past nine", "09:30", "17:05", "1", "真", "真", "09:30", "17:05", "个人事务", true, true},
        {"a start without colon stays", "9", "10:00", "0", "假", "假", "00:00", "10:00", "工作事务", false,
         false},
        {"times the lists do not hold", "25:70", "-1:30", "7", "1", "真", "00:00", "00:30", "工作事务", false,
         true},
    };
    openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        // The purpose doubles as the title by which idOf() finds the entry, so it must be unique
        // among the cases. It must also fit the title box's 30 bytes, as the title is compared
        // whole; the longest here have 27.
        const QString title = QString::fromUtf8(c.purpose);
        // The day is stored without a leading zero, 5 and not 05, and must still load as a date.
        addEntry(QStringLiteral("2006年12月5日"), title, QString::fromUtf8(c.start), QString::fromUtf8(c.end),
                 QStringLiteral("第一行\r\n第二行"), QString::fromUtf8(c.followed),
                 QString::fromUtf8(c.remind), QString::fromUtf8(c.kind));
        Shown shown;
        openChange(idOf(title), {{QStringLiteral("修改日程"), [&](QWidget* d) {
                                      shown = read(d);
                                      d->close();
                                  }}});
        EXPECT_EQ(shown.storeCaption, QStringLiteral("修  改"));
        EXPECT_EQ(shown.date, QDate(2006, 12, 5));
        EXPECT_EQ(shown.title, title);
        // The line break is stored as CR LF, while a Qt plain text edit gives it back as a single
        // LF.
        EXPECT_EQ(shown.content,
                  QStringLiteral("第一行\r\n第二行").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(shown.start, QString::fromUtf8(c.shownStart));
        EXPECT_EQ(shown.end, QString::fromUtf8(c.shownEnd));
        EXPECT_EQ(shown.kind, QString::fromUtf8(c.shownKind));
        EXPECT_EQ(shown.remind, c.shownRemind);
        EXPECT_EQ(shown.followed, c.shownFollowed);
        // An entry stored without a password opens with the tick off and the boxes disabled, as a
        // new one does.
        EXPECT_FALSE(shown.passwordTicked);
        EXPECT_FALSE(shown.passwordEnabled);
    }
}

// An entry of another staff member and an id that does not exist end alike: same message, same
// single query, no dialog. The staff number in the query is what keeps the foreign entry from
// being found.
TEST_F(EntryDialogTest, EntryThatCannotBeOpened) {
    addForeignEntry(QStringLiteral("别人的"));
    const int foreign = idOf(QStringLiteral("别人的"));
    openWindow();
    for (int id : {foreign, 999999}) {
        clearJournal();
        // No window is expected, so there are no steps; seen() would list one that came up all the
        // same.
        ModalSteps nothing({});
        module().links.openEntryDialog(EntryMode::Edit, id);
        EXPECT_TRUE(nothing.seen().isEmpty()) << id; // never shown
        EXPECT_EQ(messages(), QStringList{QStringLiteral("001_008_00004|")}) << id;
        const QStringList logged = logs();
        // Guards the access to logged[0] below, and shows that the failed lookup is not followed
        // by another statement.
        ASSERT_EQ(logged.size(), 1);
        EXPECT_EQ(
            logged[0],
            QStringLiteral("00007|zg_rc|select * from zg_rc where `id`=%1 and `职工编号`='1001'").arg(id));
    }
}

// Opens protected entries four times: given up at the prompt, opened after two wrong tries, looked
// at after one wrong try, and opened with a password stored in the older form.
TEST_F(EntryDialogTest, PasswordAskedBeforeAnythingIsShown) {
    const int id = addProtected(QStringLiteral("机密"), QStringLiteral("Ab1"));
    // The last argument stores the password as typed instead of in the present form.
    const int legacy = addProtected(QStringLiteral("旧密码"), QStringLiteral("old"), true);
    openWindow();

    // Closing the prompt without its password: the entry dialog is never shown.
    clearJournal();
    bool entryShown = false;
    openChange(id,
               {{QStringLiteral("请输入查看密码"), [&](QWidget* prompt) {
                     // Looks while the prompt is up, because a dialog shown behind it could be
                     // gone again later. An entry dialog that exists but is hidden does not count.
                     for (QWidget* w : QApplication::topLevelWidgets())
                         entryShown |= qobject_cast<EntryDialog*>(w) && w->isVisible();
                     EXPECT_EQ(prompt->size(), QSize(276, 70));
                     EXPECT_FALSE(
                         ModalSteps::child<QLabel>(prompt, PasswordDialogNames::picture)->pixmap().isNull());
                     ModalSteps::type(prompt, PasswordDialogNames::passwordBox,
                                      QStringLiteral("ab1")); // letter case counts
                     ModalSteps::click(prompt, PasswordDialogNames::confirmButton);
                     // The wrong try leaves the prompt open, so the step has to close it itself to
                     // give up.
                     prompt->close();
                 }}});
    EXPECT_FALSE(entryShown);
    // A wrong try followed by closing must not count as acceptance; the successful opening below
    // sets the flag.
    EXPECT_FALSE(module().values.passwordAccepted);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("001_008_00006|")});

    // Wrong, empty, then right: unlimited tries, then the entry as stored.
    clearJournal();
    Shown shown;
    // Makes one try at the prompt. The step runs after this function has returned, so it captures
    // typed by value; the box is cleared so that the text typed is the whole password.
    auto attempt = [](const QString& typed) {
        return ModalSteps::Step{QStringLiteral("请输入查看密码"), [typed](QWidget* prompt) {
                                    auto* box = ModalSteps::child<QLineEdit>(
                                        prompt, PasswordDialogNames::passwordBox);
                                    box->clear();
                                    ModalSteps::type(prompt, PasswordDialogNames::passwordBox, typed);
                                    ModalSteps::click(prompt, PasswordDialogNames::confirmButton);
                                }};
    };
    // The steps are used in this order: the prompt comes back after each of the two wrong tries,
    // and the entry dialog follows the right one.
    openChange(id, {attempt(QStringLiteral("x")),
                    attempt(QString()),
                    attempt(QStringLiteral("Ab1")),
                    {QStringLiteral("修改日程"), [&](QWidget* d) {
                         shown = read(d);
                         d->close();
                     }}});
    // Three tries but two messages: the empty password is refused like a wrong one, and the right
    // one passes silently.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("001_008_00006|"), QStringLiteral("001_008_00006|")}));
    EXPECT_TRUE(module().values.passwordAccepted);
    EXPECT_EQ(shown.title, QStringLiteral("机密"));
    EXPECT_TRUE(shown.passwordTicked);
    EXPECT_TRUE(shown.passwordEnabled);
    // The tick shows that the entry has a password, but the password itself is not put into the
    // boxes.
    EXPECT_EQ(shown.password + shown.confirmation, QString());

    // After a wrong try the box is empty, nothing selected, the cursor in it.
    QString left = QStringLiteral("<not asked again>");
    bool selected = true;
    bool focused = false;
    openChange(id, {attempt(QStringLiteral("wrong")),
                    {QStringLiteral("请输入查看密码"),
                     [&](QWidget* prompt) {
                         auto* box = ModalSteps::child<QLineEdit>(prompt, PasswordDialogNames::passwordBox);
                         left = box->text();
                         selected = box->hasSelectedText();
                         focused = box->hasFocus();
                         // Typed without clearing the box: leftover text would make the password
                         // wrong and the entry dialog would not follow.
                         ModalSteps::type(prompt, PasswordDialogNames::passwordBox, QStringLiteral("Ab1"));
                         ModalSteps::click(prompt, PasswordDialogNames::confirmButton);
                     }},
                    {QStringLiteral("修改日程"), [&](QWidget* d) { d->close(); }}});
    EXPECT_EQ(left, QString());
    EXPECT_FALSE(selected);
    EXPECT_TRUE(focused);

    // A password an earlier writer stored as typed is honoured too.
    openChange(legacy, {attempt(QStringLiteral("old")), {QStringLiteral("修改日程"), [&](QWidget* d) {
                                                             shown = read(d);
                                                             d->close();
                                                         }}});
    EXPECT_EQ(shown.title, QStringLiteral("旧密码"));
}

// Sends text to both boxes by two routes, input method and key press, and by pasting to the
// content box. GBK holds 誠 and 乗 but neither the emoji nor the Thai letter, which must be dropped
// without taking their neighbours along.
TEST_F(EntryDialogTest, TextsOutsideGbkNeverArrive) {
    openWindow();
    QString title, content;
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  for (const char* name : {EntryDialogNames::titleBox, EntryDialogNames::contentBox}) {
                      QWidget* box = ModalSteps::child<QWidget>(d, name);
                      ModalSteps::type(d, name, QStringLiteral("誠"));
                      for (const QString& outside :
                           {QStringLiteral("😀"), QStringLiteral("ก"), QStringLiteral("a😀")}) {
                          // A commit as an input method sends it, with no composition before it.
                          // The same text follows as a key press, because the two reach the box as
                          // different events.
                          QInputMethodEvent commit;
                          commit.setCommitString(outside);
                          QApplication::sendEvent(box, &commit);
                          QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, outside);
                          QApplication::sendEvent(box, &key);
                      }
                      // Shows that the box still takes input, at the end of its text, after the
                      // refused ones.
                      ModalSteps::type(d, name, QStringLiteral("乗"));
                  }
                  for (const QString& pasted : {QStringLiteral("粘贴"), QStringLiteral("粘贴😀")}) {
                      // The second paste loses just its emoji, so 粘贴 arrives twice.
                      QApplication::clipboard()->setText(pasted);
                      ModalSteps::child<GbkPlainTextEdit>(d, EntryDialogNames::contentBox)->paste();
                  }
                  title = ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)->text();
                  content =
                      ModalSteps::child<GbkPlainTextEdit>(d, EntryDialogNames::contentBox)->toPlainText();
                  d->close();
              }}});
    // Each input without what GBK cannot hold: the "a" of "a😀", committed and typed, arrives.
    EXPECT_EQ(title, QStringLiteral("誠aa乗"));
    EXPECT_EQ(content, QStringLiteral("誠aa乗粘贴粘贴"));
}

TEST_F(EntryDialogTest, OpenedFromTheFollowedList) {
    addEntry(QStringLiteral("2006年12月28日"), QStringLiteral("关注的"), QStringLiteral("08:00"),
             QStringLiteral("09:00"), QStringLiteral("x"), QStringLiteral("真"));
    openWindow();
    ReportListView* followed = window()->controls().followedList;
    ASSERT_EQ(followed->itemCount(), 1);
    QString shown;
    // The steps must be in place before the double click, since the dialog opens and closes within
    // that call.
    ModalSteps steps({{QStringLiteral("修改日程"), [&](QWidget* d) {
                           shown = ModalSteps::child<QLineEdit>(d, EntryDialogNames::titleBox)->text();
                           d->close();
                       }}});
    // The item's rectangle is in viewport coordinates, so the clicks go to the viewport and not to
    // the list itself.
    const QRect item = followed->visualItemRect(followed->topLevelItem(0));
    QTest::mouseClick(followed->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(followed->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_TRUE(steps.allDone());
    EXPECT_EQ(shown, QStringLiteral("关注的"));
    // The double click also records which entry is being edited, by its id in the table.
    EXPECT_EQ(module().values.editedEntryId, idOf(QStringLiteral("关注的")));
}

// Escape is the keyboard's 关  闭: the same handler, so the host sees the same trace.
TEST_F(EntryDialogTest, EscapeClosesAsTheCloseButtonDoes) {
    openWindow();
    for (const bool byKey : {true, false}) {
        clearJournal();
        bool open = false;
        openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                      if (byKey)
                          QTest::keyClick(d, Qt::Key_Escape);
                      else
                          ModalSteps::click(d, EntryDialogNames::closeButton);
                      // Read inside the step, right after the key or the click: the dialog has to
                      // be hidden at once by either way.
                      open = d->isVisible();
                  }}});
        EXPECT_FALSE(open) << byKey;
        // This also proves that the step closed the dialog through the handler; open would be
        // false even if the step had not run.
        EXPECT_TRUE(traces().contains(QStringLiteral("008_2004_005"))) << byKey;
    }
}

// The check boxes sit on the dialog's own background, not on a block of the
// style's button colour.
TEST_F(EntryDialogTest, TheCheckBoxesSitOnTheDialogsBackground) {
    openWindow();
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  const QImage shown = d->grab().toImage();
                  // A pixel near the bottom left corner stands for the plain background: in a
                  // dialog 300 high it is at (2, 297).
                  const QColor background = shown.pixelColor(2, d->height() - 3);
                  for (const char* name : {EntryDialogNames::passwordCheck, EntryDialogNames::remindCheck,
                                           EntryDialogNames::followCheck}) {
                      auto* box = ModalSteps::child<QCheckBox>(d, name);
                      // The top right corner, clear of the caption.
                      const QPoint end = box->mapTo(d, QPoint(box->width() - 2, 1));
                      EXPECT_EQ(shown.pixelColor(end), background) << name;
                  }
                  ModalSteps::click(d, EntryDialogNames::closeButton);
              }}});
}
