// The six exports as a host reaches them: libschedule.so opened by path, the
// functions looked up by name, the reference host's libraries behind them.
#include "ExportedModule.h"
#include "HostJournal.h"
#include "TestDatabase.h"
#include "WindowCloser.h"
#include "data/CodePage936.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Names passed as data and returned texts are code page 936 bytes, while the literals here are
// read as UTF-8, so they go through QString. The symbol names that ModuleLibrary hands to dlsym
// are not converted.
QByteArray gbk(const char* utf8) {
    return CodePage936::encode(QString::fromUtf8(utf8));
}

TEST(Exports, AllSixAreThere) {
    ModuleLibrary module;
    // The streamed message is evaluated only when the assertion fails, and then dlopen has left an
    // error for dlerror to return.
    ASSERT_TRUE(module.ok()) << dlerror();
    // Each getter casts whatever dlsym returns, so a symbol that is not exported shows up here as
    // a null pointer.
    EXPECT_NE(module.call(), nullptr);
    EXPECT_NE(module.open(), nullptr);
    EXPECT_NE(module.remind(), nullptr);
    EXPECT_NE(module.openOnDate(), nullptr);
    EXPECT_NE(module.information(), nullptr);
    EXPECT_NE(module.declaration(), nullptr);
}

TEST(Exports, InformationTextByteForByte) {
    ModuleLibrary module;
    ASSERT_TRUE(module.ok());
    // Put together as Unicode and encoded once for the comparison. The maker's details come from
    // the MAKER_ constants, so the text follows their values.
    const QString expected =
        QStringLiteral("模块编号：008_01\r\n模块名称：日程提醒\r\n模块版本：2.0.00.06.1228\r\n"
                       "发布日期：2006-12-28\r\n") +
        QStringLiteral("作者姓名：") + QString::fromUtf8(MAKER_NAME) + QStringLiteral("\r\n邮政编码：") +
        QString::fromUtf8(MAKER_POSTCODE) + QStringLiteral("\r\n通信地址：") +
        QString::fromUtf8(MAKER_ADDRESS) + QStringLiteral("\r\n电话号码：") + QString::fromUtf8(MAKER_PHONE) +
        QStringLiteral("\r\n传真号码：") + QString::fromUtf8(MAKER_FAX) + QStringLiteral("\r\n电子信箱：") +
        QString::fromUtf8(MAKER_EMAIL) + QStringLiteral("\r\n主页地址：") +
        QString::fromUtf8(MAKER_HOMEPAGE) + QStringLiteral("\r\n其它信息：祝您一帆风顺，心想事成！\r\n");
    // QByteArray copies the characters up to the terminator, so the later comparison is between
    // two texts and not one buffer with itself.
    const QByteArray first(module.information()());
    EXPECT_EQ(first, CodePage936::encode(expected));
    // Four breaks in the first literal, seven between the maker's details and one at the end make
    // 12. A line break inside a MAKER_ value would raise the count.
    EXPECT_EQ(first.count("\r\n"), 12);
    // A second call answers an equal text.
    EXPECT_EQ(QByteArray(module.information()()), first);
}

TEST(Exports, DeclarationTextByteForByte) {
    ModuleLibrary module;
    ASSERT_TRUE(module.ok());
    // Four blocks, each opening with its own version line. Their order, the blank lines between
    // them and the single break at the end are all part of the comparison.
    const char* expected = ".版本 2\r\n\r\n"
                           ".子程序 外部接口_调用dll, , 公开\r\n"
                           ".参数 参数_句柄, 整数型\r\n"
                           ".参数 参数_员工编号, 文本型\r\n"
                           ".参数 参数_菜单编号, 文本型\r\n"
                           ".参数 参数_标志, 文本型\r\n"
                           ".参数 参数_附加参数, 整数型\r\n"
                           ".参数 参数_数组个数, 整数型\r\n\r\n"
                           ".版本 2\r\n\r\n"
                           ".子程序 外部接口_日程管理, , 公开, 001\r\n"
                           ".参数 参数_MYSQL句柄, 整数型\r\n"
                           ".参数 参数_职工编号, 文本型\r\n"
                           ".参数 参数_菜单编号, 文本型\r\n\r\n"
                           ".版本 2\r\n\r\n"
                           ".子程序 外部接口_最新日程提醒, , 公开, 002\r\n"
                           ".参数 参数_MYSQL句柄, 整数型\r\n"
                           ".参数 参数_菜单编号, 文本型\r\n"
                           ".参数 参数_职工编号, 文本型\r\n"
                           ".参数 参数_年月日, 文本型\r\n"
                           ".参数 参数_读取日程id, 整数型\r\n\r\n"
                           ".版本 2\r\n\r\n"
                           ".子程序 外部接口_日程管理_提醒, , 公开, 003\r\n"
                           ".参数 参数_MYSQL句柄\r\n"
                           ".参数 参数_职工编号, 文本型\r\n";
    const QByteArray text(module.declaration()());
    EXPECT_EQ(text, gbk(expected));
    // Counted in encoded bytes: a Chinese character takes two here, against three in the UTF-8
    // literal above.
    EXPECT_EQ(text.size(), 664);
    EXPECT_EQ(QByteArray(module.declaration()()), text);
}

// The module-wide objects are made at the first call of any export (with their
// three start-up traces, no context) and made again only after an unload.
TEST(Exports, ModuleWideObjectsLiveFromFirstCallToUnload) {
    // Made before any load, so the journal's path is in the environment when the host libraries
    // first write, and it outlasts both loads.
    HostJournal journal;
    const QStringList startUp = {QStringLiteral("008_1001_001"), QStringLiteral("008_1003_001"),
                                 QStringLiteral("008_1004_001")};
    // The ModuleLibrary belongs to the loop body, so its destructor unloads the module at the end
    // of round 0, and round 1 has to show the start-up traces again.
    for (int load = 0; load < 2; ++load) {
        journal.clear();
        ModuleLibrary module;
        ASSERT_TRUE(module.ok());
        EXPECT_TRUE(journal.traceIds().isEmpty()) << "loading alone does nothing";
        // As the first export called, this one brings the three start-up traces. declaration()
        // adds none and open() adds its own, which makes four ids in exactly this order.
        module.information()();
        module.declaration()();
        module.open()(0, "1001", "008"); // handle 0: the trace only
        EXPECT_EQ(journal.traceIds(), startUp + QStringList{QStringLiteral("008_2001_001")})
            << "load " << load;
        // In a trace call argument 0 is the trace id, 1 the context and 2 the module version. The
        // version is checked on every trace, the empty context only on the start-up ones.
        for (const HostCall& call : journal.calls(QStringLiteral("外部接口_错误报告"))) {
            EXPECT_EQ(call.args.at(2).toString(), QStringLiteral("2.0.00.06.1228"));
            if (startUp.contains(call.args.at(0).toString())) {
                EXPECT_EQ(call.args.at(1).toString(), QString());
            }
        }
    }
}

TEST(Exports, DispatchByExactName) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ModuleLibrary module;
    ASSERT_TRUE(module.ok());
    // A string block: texts laid end to end, each closed by a null byte. The count passed with it
    // decides how many are read, so count 1 takes the date alone.
    const QByteArray three = gbk("2007年1月5日") + '\0' + "second" + '\0' + "third" + '\0';
    // The encoded name is 17 bytes, eight characters of two bytes and an underscore, so 183 x's
    // fill it up to 200. A valid name that is only the beginning of a longer one must not match.
    const QByteArray longName =
        gbk("外部接口_日程管理") + QByteArray(200 - gbk("外部接口_日程管理").size(), 'x');
    // Block and count are separate fields so that rows can make them disagree, such as a block
    // with count 0 or a null block with count 2. Empty traces mean that nothing was forwarded.
    struct Case {
        const char* purpose;
        QByteArray name;
        const char* block;
        int count;
        QStringList traces;
        bool versionCheck;
    } cases[] = {
        {"open, no strings", gbk("外部接口_日程管理"), nullptr, 0, {QStringLiteral("008_2001_001")}, true},
        {"open, strings unused",
         gbk("外部接口_日程管理"),
         three.constData(),
         3,
         {QStringLiteral("008_2001_001")},
         true},
        {"open on date",
         gbk("外部接口_最新日程提醒"),
         three.constData(),
         3,
         {QStringLiteral("008_2001_002")},
         true},
        {"open on date needs a string", gbk("外部接口_最新日程提醒"), three.constData(), 0, {}, false},
        {"reminder",
         gbk("外部接口_日程管理_提醒"),
         three.constData(),
         1,
         {QStringLiteral("008_2001_005")},
         false},
        {"reminder needs a string", gbk("外部接口_日程管理_提醒"), three.constData(), 0, {}, false},
        {"negative count", gbk("外部接口_日程管理_提醒"), nullptr, -5, {}, false},
        {"null block", gbk("外部接口_最新日程提醒"), nullptr, 2, {}, false},
        {"trailing blank", gbk("外部接口_日程管理 "), nullptr, 0, {}, false},
        {"leading blank", gbk(" 外部接口_日程管理"), nullptr, 0, {}, false},
        {"200 bytes", longName, nullptr, 0, {}, false},
        {"empty name", QByteArray(""), three.constData(), 3, {}, false},
        {"itself", gbk("外部接口_调用dll"), three.constData(), 3, {}, false},
        {"not GBK", QByteArray("\xFF\xFE\x81"), nullptr, 0, {}, false},
    };
    module.information()(); // start-up traces out of the way
    // The rows that reach an opening export would otherwise wait for as long as a window stays
    // open.
    const WindowCloser closer;
    for (const Case& c : cases) {
        // A new journal for each row, so the counts below belong to this one call.
        HostJournal journal;
        // The block travels as an integer, so the rows with a null block arrive as 0.
        module.call()(db.handle(), "1001", "008", c.name.constData(),
                      reinterpret_cast<std::intptr_t>(c.block), c.count);
        // The exports' own traces; the window and the escaping trace as well.
        EXPECT_EQ(journal.traceIds().filter(QStringLiteral("008_2001_")), c.traces) << c.purpose;
        // Both opening exports check versions exactly once. The reminder is forwarded without a
        // check, and names that are turned away never get that far.
        EXPECT_EQ(journal.calls(QStringLiteral("外部接口_版本需求检查")).size(), c.versionCheck ? 1 : 0)
            << c.purpose;
    }
    HostJournal journal;
    // Here the whole journal must stay empty, not just the exports' own traces.
    module.call()(db.handle(), "1001", "008", nullptr, 0, 0);
    EXPECT_TRUE(journal.calls().isEmpty()) << "null name";
}

// Null texts are empty texts, and a handle of 0 stops the opening exports
// right after their trace.
TEST(Exports, NullTextsAndNullHandle) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ModuleLibrary module;
    ASSERT_TRUE(module.ok());
    // Brings out the start-up traces before the journal exists, because the trace list below is
    // compared whole and without a filter.
    module.information()();
    const WindowCloser closer;

    HostJournal journal;
    module.open()(0, nullptr, nullptr);
    module.openOnDate()(0, nullptr, nullptr, nullptr);
    EXPECT_EQ(journal.traceIds(),
              QStringList({QStringLiteral("008_2001_001"), QStringLiteral("008_2001_002")}));
    EXPECT_TRUE(journal.calls(QStringLiteral("外部接口_版本需求检查")).isEmpty());

    journal.clear();
    // With a real handle the call goes past its trace to the version check, even though both texts
    // are null.
    module.open()(db.handle(), nullptr, nullptr);
    const QList<HostCall> checks = journal.calls(QStringLiteral("外部接口_版本需求检查"));
    ASSERT_EQ(checks.size(), 1);
    // Ten lines of file name, version and 至少 (at least), joined by CRLF with none after the last.
    // The order of the libraries counts as well.
    EXPECT_EQ(checks.first().args.at(1).toString(),
              QStringLiteral("skinkit.dll,2.0.00.06.1127,至少\r\nhostbase.dll,2.0.00.06.1127,至少\r\n"
                             "filterkit.dll,2.0.00.06.1127,至少\r\nmultitool.dll,2.0.00.06.1127,至少\r\n"
                             "hostshared.dll,2.0.00.06.1127,至少\r\nmsgnotify.dll,2.0.00.06.1127,至少\r\n"
                             "docmanage.dll,2.0.00.06.1127,至少\r\ndocinvoke.dll,2.0.00.06.1127,至少\r\n"
                             "filexfer.dll,2.0.00.06.1127,至少\r\nhelpview.dll,2.0.00.06.1127,至少"));

    // The reminder check with a null staff number is nobody's: no query, nothing offered.
    journal.clear();
    module.remind()(db.handle(), nullptr, nullptr);
    EXPECT_TRUE(journal.calls(QStringLiteral("外部接口_多项查询")).isEmpty());
    EXPECT_TRUE(journal.calls(QStringLiteral("外部接口_日志报告")).isEmpty());
    EXPECT_TRUE(journal.calls(QStringLiteral("外部接口_通知")).isEmpty());

    // A staff number whose last double-byte character is cut off is not the
    // staff number without it.
    journal.clear();
    // 0x81 opens a double-byte character in code page 936, and here the terminator follows it. The
    // check still runs and is logged once, but neither the staff number in argument 1 nor the
    // condition ending argument 4 may have shrunk to 1001.
    module.remind()(db.handle(), "1001\x81", "008");
    const QList<HostCall> cut = journal.calls(QStringLiteral("外部接口_日志报告"));
    ASSERT_EQ(cut.size(), 1);
    EXPECT_NE(cut.first().args.at(1).toString(), QStringLiteral("1001"));
    EXPECT_FALSE(cut.first().args.at(4).toString().endsWith(QStringLiteral("`职工编号`='1001'")));
}

// With the right to open granted, each opening export shows the window and
// returns once it has been closed; the set-up ran on the stored context.
TEST(Exports, OpeningExportsReturnWhenTheWindowCloses) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // Without a granted right the call ends during the window's set-up and there would be no
    // window to close.
    ASSERT_TRUE(db.exec(QStringLiteral(
        "insert into host_permission (`职工编号`,`菜单编号`,`权限`) values ('1001','008','01,03,04,05')")));
    ModuleLibrary module;
    ASSERT_TRUE(module.ok());
    module.information()();
    // The added null byte makes this a block of one string for the call by name. The direct call
    // reads the same bytes as a plain text.
    const QByteArray date = gbk("2007年1月5日") + '\0';
    // openOnDate takes the menu number before the staff number, while open and call take the staff
    // number first. The checks on the rights request below would catch a swap.
    struct Case {
        const char* purpose;
        std::function<void()> call;
        QString exportTrace;
    } cases[] = {
        {"direct", [&] { module.open()(db.handle(), "1001", "008"); }, QStringLiteral("008_2001_001")},
        {"direct on a date", [&] { module.openOnDate()(db.handle(), "008", "1001", date.constData()); },
         QStringLiteral("008_2001_002")},
        {"by name",
         [&] {
             // The encoded name is a temporary that lives until the end of this full expression,
             // and so for the whole call.
             module.call()(db.handle(), "1001", "008", gbk("外部接口_最新日程提醒").constData(),
                           reinterpret_cast<std::intptr_t>(date.constData()), 1);
         },
         QStringLiteral("008_2001_002")},
    };
    for (const Case& c : cases) {
        HostJournal journal;
        // New for each case, like the journal, so closed() lists only the window of this call.
        const WindowCloser closer;
        c.call();
        EXPECT_EQ(closer.closed(), QStringList{QStringLiteral("MainWindow")}) << c.purpose;
        const QStringList traces = journal.traceIds();
        // Guards first() below, which must not be used on an empty list.
        ASSERT_FALSE(traces.isEmpty()) << c.purpose;
        EXPECT_EQ(traces.first(), c.exportTrace) << c.purpose;
        EXPECT_TRUE(traces.contains(QStringLiteral("008_1001_002"))) << c.purpose << ": set-up ran";
        const QList<HostCall> rights = journal.calls(QStringLiteral("外部接口_取权限"));
        // The rights are asked for once, with the staff number in argument 1 and the menu number
        // in argument 2 whichever way the call came in.
        ASSERT_EQ(rights.size(), 1) << c.purpose;
        EXPECT_EQ(rights.first().args.at(1).toString(), QStringLiteral("1001")) << c.purpose;
        EXPECT_EQ(rights.first().args.at(2).toString(), QStringLiteral("008")) << c.purpose;
    }
}

} // namespace
