// What the feed answers, whichever worker thread asks: GET and HEAD of
// /feed/<token>.ics, the token owner's calendar with validators, 404 for
// everything unknown, 503 while the database does not answer. Each thread
// keeps a database connection of its own; what is known of each calendar is
// shared (FeedCalendars).
#pragma once

#include "FeedAvailability.h"
#include "FeedCalendars.h"
#include "FeedExchange.h"
#include "FeedRows.h"
#include "FeedSettings.h"

class FeedWorker;

class FeedService {
public:
    explicit FeedService(const FeedSettings& settings);

    FeedAnswer answer(const FeedRequest& request);

private:
    FeedWorker& worker();
    FeedAnswer unavailable(FeedWorker& worker);
    // The tag of these rows as this server shows them (database, zone, staff).
    QByteArray tagOf(const QString& staff, const FeedRows::Digest& digest) const;
    // Makes the text from the rows of one snapshot; nullopt when they could not be read.
    std::optional<FeedCalendars::View> build(FeedWorker& worker, const QString& staff);

    FeedSettings settings_;
    FeedAvailability availability_;
    FeedCalendars calendars_;
};
