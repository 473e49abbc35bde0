// Tells the user once per operation that the database cannot be reached, or
// that a query or statement failed and why. One user action runs many nested
// queries (今天 rebuilds the calendar, the views and the followed list); the
// first failure of the action shows the host's message, the rest of the same
// action stay quiet. The action is over when control is back in the event loop.
#pragma once

#include "host/HostServices.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class UnreachableNotice {
public:
    explicit UnreachableNotice(HostServices& host) : host_(host) {}

    void report(std::intptr_t connectionHandle);
    // A failed call of this action: messageId with what failed and why, the
    // server's words or that it cannot be reached.
    void reportFailure(std::intptr_t connectionHandle, const HostServices::CallError& error,
                       MessageId messageId, const QString& what);
    // The window whose actions these are: while it holds back its painting the
    // action runs on, even though the events put off so far are being run.
    void watch(QWidget* window) { window_ = window; }

private:
    void show(std::intptr_t connectionHandle, MessageId messageId, const QString& extraText);
    void endOfAction();

    HostServices& host_;
    QPointer<QWidget> window_;
    bool shown_ = false;
    QObject turn_; // receiver of the end-of-action reset
};
