#include "paging/internal/PageNumberModel.h"

PageNumberModel::PageNumberModel(QObject* parent) : QAbstractListModel(parent) {}

// The reset makes attached views drop their current index, so the selection has to be set again
// afterwards. Negative counts become 0.
void PageNumberModel::setPageCount(int pageCount) {
    beginResetModel();
    pageCount_ = pageCount > 0 ? pageCount : 0;
    texts_.clear();
    endResetModel();
}

// Items have no children, so a valid parent has no rows.
int PageNumberModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return pageCount_ > 0 ? pageCount_ : static_cast<int>(texts_.size());
}

QVariant PageNumberModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return pageCount_ > 0 ? QString::number(index.row() + 1) : texts_.at(index.row());
}

bool PageNumberModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the texts added by code take other values; the page numbers are what they are.
    if (!index.isValid() || pageCount_ > 0 || index.row() >= texts_.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    texts_[index.row()] = value.toString();
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags PageNumberModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Row may equal the size, which appends. The new rows are empty until setData() fills them, the
// two steps by which QComboBox::addItem works.
bool PageNumberModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || count <= 0 || pageCount_ > 0 || row < 0 || row > texts_.size())
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        texts_.insert(row, QString());
    endInsertRows();
    return true;
}

bool PageNumberModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || count <= 0 || row < 0 || row + count > rowCount())
        return false;
    if (pageCount_ > 0) {
        // Removing any page empties the list: pages come only as the whole run.
        if (row != 0 || count != pageCount_)
            return false;
        // The count must change between begin and end, so that views see the old rows before and
        // none after.
        beginRemoveRows(parent, row, row + count - 1);
        pageCount_ = 0;
        endRemoveRows();
        return true;
    }
    beginRemoveRows(parent, row, row + count - 1);
    texts_.remove(row, count);
    endRemoveRows();
    return true;
}

// Handles exact lookups of page numbers itself and leaves stored texts and other kinds of match to
// the base class.
QModelIndexList PageNumberModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                       Qt::MatchFlags flags) const {
    const bool exactText = (flags & Qt::MatchTypeMask) == Qt::MatchExactly ||
                           (flags & Qt::MatchTypeMask) == Qt::MatchFixedString;
    if (pageCount_ <= 0 || !exactText || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QAbstractListModel::match(start, role, value, hits, flags);
    // Only the canonical decimal form is an item's text ("07" is none).
    const QString text = value.toString();
    bool ok = false;
    const int page = text.toInt(&ok);
    QModelIndexList found;
    // "12" among 40 pages gives row 11. A page before the start row counts only with MatchWrap,
    // and hits is not consulted because a number occurs at most once.
    if (ok && page >= 1 && page <= pageCount_ && QString::number(page) == text &&
        (start.row() <= page - 1 || (flags & Qt::MatchWrap)))
        found << index(page - 1);
    return found;
}
