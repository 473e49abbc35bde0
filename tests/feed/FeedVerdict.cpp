/*
 * Writes the calendar to a temporary file, has an external checker script parse it and keeps the
 * JSON the script prints. The constructor does all the work; the other methods only read the
 * stored object. Whatever goes wrong ends up under "refused", so callers have one place to look.
 */
#include "FeedVerdict.h"

#include "ProcessRunner.h"

#include <QJsonDocument>
#include <QTemporaryFile>
#include <iostream>

const char* FeedVerdict::nameOf(Parser parser) {
    switch (parser) {
    case Parser::Vobject:
        return "python3-vobject";
    case Parser::RubyIcalendar:
        return "ruby-icalendar";
    default:
        return "python3-icalendar";
    }
}

FeedVerdict::FeedVerdict(const QByteArray& calendarText, Parser parser) {
    QTemporaryFile file;
    // The flush matters: the checker opens the file by name and would miss bytes still in the
    // buffer.
    if (!file.open() || file.write(calendarText) != calendarText.size() || !file.flush()) {
        verdict_.insert(QStringLiteral("refused"), QStringLiteral("cannot write the calendar"));
        return;
    }
    const QString program = parser == Parser::RubyIcalendar ? QStringLiteral("/usr/bin/ruby")
                                                            : QStringLiteral("/usr/bin/python3");
    const QString checker = parser == Parser::RubyIcalendar ? QStringLiteral(FEED_CHECKER_RUBY)
                            : parser == Parser::Vobject     ? QStringLiteral(FEED_CHECKER_VOBJECT)
                                                            : QStringLiteral(FEED_CHECKER);
    const ProcessRun run = ProcessRunner::run(program, {checker, file.fileName()});
    const QJsonDocument document = QJsonDocument::fromJson(run.out);
    verdict_ = document.object();
    // A checker that fails but names its own refusal keeps that text. A crash, a failure without a
    // reason or output that is not a JSON object, which parses to an empty one, gets the checker's
    // stderr instead.
    if (!run.normalExit || (run.exitCode != 0 && refused().isEmpty()) || verdict_.isEmpty())
        verdict_.insert(QStringLiteral("refused"),
                        QStringLiteral("checker failed: %1").arg(QString::fromUtf8(run.err)));
    // The verdict in the test's output, for the record.
    std::cout << nameOf(parser) << ": " << calendarText.size() << " bytes, " << events().size() << " events, "
              << errors().size() << " complaints, " << lines().size() << " lines over 75 octets or split"
              << (refused().isEmpty() ? std::string() : ", refused: " + refused().toStdString()) << '\n';
}

QJsonObject FeedVerdict::event(const QString& uid) const {
    // If a UID occurs twice, the first event is returned.
    for (const auto& value : events())
        if (value.toObject().value(QStringLiteral("uid")).toString() == uid)
            return value.toObject();
    return {};
}

std::string FeedVerdict::summary() const {
    QJsonObject shown = verdict_;
    shown.remove(QStringLiteral("events"));
    return QJsonDocument(shown).toJson(QJsonDocument::Compact).toStdString();
}
