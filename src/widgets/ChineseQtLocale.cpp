#include "widgets/ChineseQtLocale.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>
#include <vector>

namespace {

bool isCOrPosix(const QByteArray& name) {
    return name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.") || name.startsWith("C@");
}

// A variable of the environment, set back to what it was when the scope ends.
class EnvironmentChange {
public:
    EnvironmentChange(const char* name, const std::optional<QByteArray>& value)
        : name_(name), old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        set(value);
    }
    ~EnvironmentChange() { set(old_); }
    EnvironmentChange(const EnvironmentChange&) = delete;
    EnvironmentChange& operator=(const EnvironmentChange&) = delete;

private:
    void set(const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }
    const char* name_;
    std::optional<QByteArray> old_;
};

} // namespace

void ChineseQtLocale::useChineseDatesWhereCOrPosix() {
    const QByteArray all = qgetenv("LC_ALL");
    QByteArray time = all.isEmpty() ? qgetenv("LC_TIME") : all;
    if (time.isEmpty())
        time = qgetenv("LANG");
    if (!isCOrPosix(time))
        return;
    std::vector<std::unique_ptr<EnvironmentChange>> changes;
    if (!all.isEmpty()) {
        // LC_ALL would override LC_TIME: the other categories Qt reads keep its value.
        for (const char* category :
             {"LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES", "LC_MEASUREMENT", "LC_COLLATE"})
            changes.push_back(std::make_unique<EnvironmentChange>(category, all));
        changes.push_back(std::make_unique<EnvironmentChange>("LC_ALL", std::nullopt));
    }
    changes.push_back(std::make_unique<EnvironmentChange>("LC_TIME", QByteArray("zh_CN.UTF-8")));
    // Qt reads the environment at its first use of the system locale, and keeps it.
    (void)QLocale::system();
    // changes restores the environment, last change first.
    while (!changes.empty())
        changes.pop_back();
}

// The resource lives in a static library: named here, it is linked and registered.
static void initialiseQtTexts() {
    Q_INIT_RESOURCE(schedule_qt_texts);
}

bool ChineseQtLocale::installMissingQtTexts(QCoreApplication& application) {
    initialiseQtTexts();
    // Owned by the application, so it goes when the application does.
    auto* texts = new QTranslator(&application);
    if (!texts->load(QStringLiteral(":/schedule/translations/schedule_qt_zh_CN.qm"))) {
        delete texts;
        return false;
    }
    QCoreApplication::installTranslator(texts);
    return true;
}
