// Answers the message boxes that open while it lives, from a timer, and keeps what
// each one said: its text, caption and icon.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

class MessageAnswerer : public QObject {
public:
    struct Message {
        QString text;
        QString caption;
        QMessageBox::Icon icon;
    };

    explicit MessageAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);

    QList<Message> messages;

private:
    void poll();

    QMessageBox::StandardButton answer_;
    QTimer timer_;
};
