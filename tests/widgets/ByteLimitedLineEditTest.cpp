#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/GbkPlainTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types each character as the keyboard would deliver it (a key event carrying
// the text), also characters that have no key code.
void type(QWidget& widget, const QString& text) {
    // A surrogate pair goes out as one event, since either half alone is no character; a high half
    // at the very end has no partner and is sent alone.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // With an unknown key code the widget has only the event's text to go by.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
        QCoreApplication::sendEvent(&widget, &press);
        i += length - 1;
    }
}

} // namespace

TEST(ByteLimitedLineEdit, CountsBytesOfCodePage936) {
    struct Case {
        QString text;
        int bytes;
    };
    // ASCII counts one byte and a Chinese character two, so a日b is 1 + 2 + 1 = 4. A single refused
    // character makes the whole text -1.
    const Case cases[] = {{QString(), 0},
                          {QStringLiteral("abc"), 3},
                          {QStringLiteral("日程"), 4},
                          {QStringLiteral("a日b"), 4},
                          {QString(QChar(0x0E01)), -1},        // Thai: not in GBK
                          {QStringLiteral("x\U0001F600"), -1}, // emoji: not in GBK
                          // Single bytes 0x80 and 0xFF to the converter, refused by the server's gbk.
                          {QStringLiteral("a\u20ACb"), -1},
                          {QStringLiteral("a\uF8F5b"), -1},
                          // A NUL would end the text at the first C string on its way.
                          {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ByteLimitedLineEdit::gbkByteCount(c.text), c.bytes) << c.text.toStdString();
}

TEST(ByteLimitedLineEdit, RefusesTheByteBeyondTheLimit) {
    struct Case {
        const char* what;
        QString typed;
        QString kept;
    };
    const QString thirtyAscii(30, QLatin1Char('a'));
    const QString fifteenWide(15, QChar(0x65E5)); // 日, two bytes each
    // A character is kept whole or not at all: 29 bytes plus a two-byte one would make 31, so the
    // text stays at 29.
    const Case cases[] = {
        {"31st ASCII byte", thirtyAscii + QStringLiteral("b"), thirtyAscii},
        {"typing on after a refused byte", thirtyAscii + QStringLiteral("bcd"), thirtyAscii},
        {"31st byte after fifteen wide characters", fifteenWide + QStringLiteral("b"), fifteenWide},
        {"wide character that would need bytes 30 and 31", QString(29, QLatin1Char('a')) + QChar(0x65E5),
         QString(29, QLatin1Char('a'))},
        {"character outside GBK", QStringLiteral("ab") + QChar(0x0E01) + QStringLiteral("c"),
         QStringLiteral("abc")},
        {"character outside the basic plane", QStringLiteral("a\U0001F600b"), QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        ByteLimitedLineEdit edit;
        edit.setByteLimit(30);
        type(edit, c.typed);
        EXPECT_EQ(edit.text(), c.kept) << c.what;
    }
}

TEST(ByteLimitedLineEdit, TextTooLongFromCodeCanBeShortenedButNotLengthened) {
    ByteLimitedLineEdit edit;
    edit.setByteLimit(4);
    edit.setText(QStringLiteral("日程安排")); // 8 bytes, put in by code
    // The cursor goes to the end without a selection, so the typed letter would be an addition and
    // not a replacement.
    edit.end(false);
    type(edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("日程安排"));
    // The 6 bytes left are still above the limit of 4, yet the edit goes through because it
    // shortens the text.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("日程安"));

    edit.setText(QStringLiteral("a") + QChar(0x0E01) + QStringLiteral("b"));
    // Deleting is allowed even while the rest still holds a character outside GBK; adding another
    // one is not.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("a") + QChar(0x0E01));
    type(edit, QString(QChar(0x0E02)));
    EXPECT_EQ(edit.text(), QStringLiteral("a") + QChar(0x0E01));

    // Pasting over such a text is no shortening: the limit holds for what is pasted.
    edit.selectAll();
    edit.insert(QStringLiteral("abcdefgh"));
    EXPECT_EQ(edit.text(), QStringLiteral("a") + QChar(0x0E01));
    edit.selectAll();
    // Exactly 4 bytes meet the limit, so this text replaces the selection.
    edit.insert(QStringLiteral("abcd"));
    EXPECT_EQ(edit.text(), QStringLiteral("abcd"));
}

// A paste keeps what GBK holds and names what it left out; a password is
// never changed behind the user's back, so there the paste is refused whole.
TEST(ByteLimitedLineEdit, PasteOutsideGbkKeepsTheRestAndPasswordEchoesStars) {
    ByteLimitedLineEdit edit;
    QSignalSpy refused(&edit, &ByteLimitedLineEdit::charactersRefused);
    edit.insert(QStringLiteral("ok"));
    edit.insert(QStringLiteral("日") + QChar(0x0E01) + QStringLiteral("程\U0001F600") + QChar(0x0E01));
    EXPECT_EQ(edit.text(), QStringLiteral("ok日程"));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), QString(QChar(0x0E01)) + QStringLiteral("\U0001F600"));
    // Only refused characters: nothing arrives, as a key that types nothing.
    edit.insert(QString(QChar(0x0E01)));
    EXPECT_EQ(edit.text(), QStringLiteral("ok日程"));
    EXPECT_EQ(refused.count(), 1);
    // What is left must still fit the limit, or nothing arrives.
    ByteLimitedLineEdit limited;
    limited.setByteLimit(4);
    limited.insert(QStringLiteral("日程表") + QChar(0x0E01));
    EXPECT_EQ(limited.text(), QString());

    ByteLimitedLineEdit password;
    password.setPasswordEcho(true);
    QSignalSpy passwordRefused(&password, &ByteLimitedLineEdit::charactersRefused);
    password.insert(QStringLiteral("pw") + QChar(0x0E01));
    EXPECT_EQ(password.text(), QString());
    EXPECT_EQ(passwordRefused.count(), 0);

    edit.setPasswordEcho(true);
    EXPECT_TRUE(edit.passwordEcho());
    EXPECT_EQ(edit.displayText(), QStringLiteral("****"));
    edit.setPasswordEcho(false);
    EXPECT_EQ(edit.displayText(), QStringLiteral("ok日程"));
}

TEST(ByteLimitedLineEdit, WithoutALimitOnlyCharactersOutsideGbkAreRefused) {
    struct Case {
        const char* what;
        QString typed;
        QString kept;
    };
    // 200 wide characters are 400 bytes, so no limit applies until one is set. Quote, backslash
    // and percent pass unchanged too.
    const Case cases[] = {
        {"GBK text of any length", QString(200, QChar(0x8AA0)) + QStringLiteral("a\\'%"),
         QString(200, QChar(0x8AA0)) + QStringLiteral("a\\'%")},
        {"Thai between ASCII", QStringLiteral("a") + QChar(0x0E01) + QStringLiteral("b"),
         QStringLiteral("ab")},
        {"emoji", QStringLiteral("\U0001F600x"), QStringLiteral("x")},
        {"Hangul syllable", QStringLiteral("日") + QChar(0xD55C) + QStringLiteral("程"),
         QStringLiteral("日程")},
        {"lone surrogate half at the end", QStringLiteral("z") + QChar(0xD83D), QStringLiteral("z")},
    };
    for (const Case& c : cases) {
        ByteLimitedLineEdit edit;
        type(edit, c.typed);
        EXPECT_EQ(edit.text(), c.kept) << c.what;
        EXPECT_GE(ByteLimitedLineEdit::gbkByteCount(edit.text()), 0) << c.what;
    }
}

// Typed, pasted or dropped, a NUL never arrives in either kind of edit.
TEST(ByteLimitedLineEdit, NulIsRefusedWhereverTextComesIn) {
    const QString withNul = QStringLiteral("标题") + QChar(0) + QStringLiteral("尾");
    ByteLimitedLineEdit line;
    line.insert(QStringLiteral("ok"));
    line.insert(withNul);
    type(line, QString(QChar(0)));
    EXPECT_EQ(line.text(), QStringLiteral("ok标题尾"));

    struct Content : GbkPlainTextEdit {
        using GbkPlainTextEdit::canInsertFromMimeData;
        using GbkPlainTextEdit::insertFromMimeData;
    } content;
    QSignalSpy refused(&content, &GbkPlainTextEdit::charactersRefused);
    type(content, QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    EXPECT_EQ(refused.count(), 0) << "a key's lone NUL is refused quietly";
    QMimeData pasted;
    pasted.setText(withNul);
    EXPECT_TRUE(content.canInsertFromMimeData(&pasted));
    content.insertFromMimeData(&pasted);
    EXPECT_EQ(content.toPlainText(), QStringLiteral("ab标题尾"));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), QString(QChar(0)));
}
