// The items of the jump box: the page numbers "1" to pageCount, answered from
// the count alone, so a result of a million pages lists every page at the cost
// of one number. Items added by code (the "0" of an empty result) are kept as
// texts, so the box's clear, addItem and findText work as on any combo box.
#pragma once

#include <QAbstractListModel>
#include <QStringList>

class PageNumberModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PageNumberModel(QObject* parent = nullptr);

    // Replaces every item by the page numbers 1..pageCount (none for 0 or less).
    void setPageCount(int pageCount);
    int pageCount() const { return pageCount_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // A page number is found by arithmetic, not by reading a million items.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                Qt::MatchWrap)) const override;

private:
    int pageCount_ = 0;
    QStringList texts_; // the items added by code while no pages are listed
};
