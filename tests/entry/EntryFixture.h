// The main window on its own test database, with the entry dialog and the
// password prompt opened as the controller opens them and answered by steps.
#pragma once

#include "MainWindowFixture.h"
#include "ModalSteps.h"

class EntryFixture : public MainWindowFixture {
protected:
    void SetUp() override;

    // EntryMode::New or EntryMode::Edit (editedEntryId = id), then the dialog modally.
    void openNew(QList<ModalSteps::Step> steps);
    void openChange(int id, QList<ModalSteps::Step> steps);

    // The host's next answers to 外部接口_信息框, in order; later ones answer the default.
    void scriptMessageAnswers(const QStringList& answers);

    int idOf(const QString& title);
    // An entry of staff member 2002 on 28 December 2006; answers its id.
    int addForeignEntry(const QString& title);
    // A protected entry: the password stored in its hash form unless legacy.
    int addProtected(const QString& title, const QString& password, bool legacy = false);

    // Message ids with their extra texts ("id|extra") and log records
    // ("code|text"), in the order they reached the host.
    QStringList messages() const;
    QStringList logs() const;
    // Both, as "message id" and "log code", in the order they reached the host.
    QStringList messagesAndLogCodes() const;
    // Every trace id reported since the journal was last cleared.
    QStringList traces() const;
    // The whole journal as one text, to look for what must never reach it.
    QString journalText() const;

    // A text held as GBK bytes in the database, by hex.
    QString storedHex(int id, const QString& column);
    static QString gbkHex(const QString& text);
};
