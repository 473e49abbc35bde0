/*
 * Inserts the entry and issues the token before any server starts; a failed fixture leaves ok()
 * false.
 */
#include "FeedSubscription.h"

FeedSubscription::FeedSubscription(Serve serve) {
    if (!feed.ok())
        return;
    FeedRow row;
    row.title = QStringLiteral("部门例会");
    id = feed.insert(row);
    token = feed.issueToken();
    if (serve == Serve::Yes)
        server.emplace(feed.options());
}
