// A database of its own for one test on the private server, with the host's
// schema (and optionally the demo data), dropped again at the end.
#pragma once

#include <QString>
#include <cstdint>

typedef struct st_mysql MYSQL;

class TestDatabase {
public:
    explicit TestDatabase(bool withDemoData = false);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool ok() const { return connection_ != nullptr; }
    QString name() const { return name_; }
    MYSQL* connection() const { return connection_; }
    std::intptr_t handle() const { return reinterpret_cast<std::intptr_t>(connection_); }

    // Runs a statement given in UTF-8 (sent as GBK); false and a test failure note on error.
    bool exec(const QString& sql);
    // First field of the first row, decoded from GBK; empty when none.
    QString scalar(const QString& sql);
    // Ends this connection from the server side, as a restart or timeout would,
    // and keeps it from reconnecting by itself; false on failure (noted).
    bool killConnection();

private:
    QString name_;
    MYSQL* connection_ = nullptr;
};
