// The host's message texts (messages.tsv in the share directory), read once.
#pragma once

#include "HostCore.h"

#include <QHash>
#include <QMutex>

namespace refhost {

class MessageCatalogue {
public:
    static MessageCatalogue& instance();
    std::optional<CatalogueEntry> find(const QString& id);
    QList<CatalogueEntry> entries();
    // Parses catalogue text; malformed lines are reported and skipped.
    static QHash<QString, CatalogueEntry> parse(const QString& text, const QString& origin);

private:
    MessageCatalogue() = default;
    void loadOnce(); // under mutex_
    QMutex mutex_;
    bool loaded_ = false;
    QHash<QString, CatalogueEntry> entries_;
};

} // namespace refhost
