// Each connection's open transaction: the statements it ran (named in the log
// when it cannot be saved) and, once it is lost (its server went away, or the
// server rolled it back), why; and per connection the count of transactions
// that ended without being saved and the outcome of the last one.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <optional>

typedef struct st_mysql MYSQL;

class OpenTransactions {
public:
    enum class Outcome { Saved = 0, Failed = 1, Unknown = 2 };
    struct Open {
        QList<QByteArray> statements;
        QString lost; // empty while the transaction stands
    };

    static OpenTransactions& instance();

    void begin(MYSQL* connection);
    bool isOpen(MYSQL* connection);
    // Kept only while a transaction begun by begin() is open on the connection.
    void note(MYSQL* connection, const QByteArray& statement);
    // The first reason stays: later failures follow from it.
    void markLost(MYSQL* connection, const QString& reason);
    std::optional<QString> lostReason(MYSQL* connection);
    // Ends the connection's transaction; nullopt when none was begun.
    std::optional<Open> end(MYSQL* connection);
    void finish(MYSQL* connection, Outcome outcome);
    int unsaved(MYSQL* connection);
    Outcome lastOutcome(MYSQL* connection);

private:
    OpenTransactions() = default;
    QMutex mutex_;
    QHash<MYSQL*, Open> open_;
    QHash<MYSQL*, int> unsaved_;
    QHash<MYSQL*, Outcome> last_;
};
