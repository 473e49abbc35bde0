#include "paging/ListPager.h"

#include "paging/internal/PageNumberModel.h"

#include "host/HostServices.h"
#include "host/MessageIds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace {

// Null entries are expected: the buttons come from QPointers that may be unbound or already
// cleared.
void setButtonsEnabled(std::initializer_list<QAbstractButton*> buttons, bool enabled) {
    for (QAbstractButton* button : buttons)
        if (button)
            button->setEnabled(enabled);
}

void setLabel(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

QString fraction(int part, int whole) {
    return QString::number(part) + QLatin1Char('/') + QString::number(whole);
}

} // namespace

ListPager::ListPager(HostServices& host) : host_(host) {}

// Takes all the widgets or none: with one missing, the earlier binding stays as it was. The
// closing show() puts fresh widgets into the state of the current counts, which before a load is
// "0/0" with the buttons disabled.
void ListPager::bind(QAbstractButton* firstButton, QAbstractButton* lastButton,
                     QAbstractButton* previousButton, QAbstractButton* nextButton, QComboBox* jumpBox,
                     QLabel* rowLabel, QLabel* pageLabel, QTreeWidget* listView) {
    host_.tracePager("001_listpager_1001_001");
    if (!firstButton || !lastButton || !previousButton || !nextButton || !jumpBox || !rowLabel ||
        !pageLabel || !listView)
        return;
    firstButton_ = firstButton;
    lastButton_ = lastButton;
    previousButton_ = previousButton;
    nextButton_ = nextButton;
    jumpBox_ = jumpBox;
    // The page numbers come from a model of the count alone, made once per box.
    pageNumbers_ = jumpBox->findChild<PageNumberModel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!pageNumbers_) {
        pageNumbers_ = new PageNumberModel(jumpBox);
        jumpBox->setModel(pageNumbers_);
    }
    rowLabel_ = rowLabel;
    pageLabel_ = pageLabel;
    listView_ = listView;
    show();
}

void ListPager::countTotal() {
    host_.tracePager("001_listpager_1001_002");
    if (connectionHandle_ > 0 && !schemeNumber_.isEmpty() && !queryText_.isEmpty()) {
        // A failed count (-1) reads as no rows; so does any other negative answer.
        totalRows_ = std::max(host_.countRows(connectionHandle_, queryText_, schemeNumber_), 0);
    } else {
        totalRows_ = 0;
    }
}

void ListPager::load(std::intptr_t connectionHandle, const QString& schemeNumber, const QString& queryText,
                     int countFlag, const QString& staffNumber) {
    const TraceId traceId = "001_listpager_1001_002";
    host_.tracePager(traceId);
    const MessageId* refusal = nullptr;
    if (connectionHandle == 0)
        refusal = &MessageId::connectionInvalid;
    else if (schemeNumber.isEmpty())
        refusal = &MessageId::noFilterScheme;
    else if (queryText.isEmpty())
        refusal = &MessageId::noQueryText;
    if (refusal) {
        host_.messageBox(connectionHandle, *refusal, QString());
        host_.tracePager(traceId);
        return;
    }

    connectionHandle_ = connectionHandle;
    schemeNumber_ = schemeNumber;
    queryText_ = queryText;
    countFlag_ = countFlag;
    staffNumber_ = staffNumber;

    refresh(countFlag_, 1);
    if (countFlag_ == 1)
        countTotal();
    if (pageCount_ > 0) {
        currentPage_ = 1;
        if (jumpBox_ && pageNumbers_)
            pageNumbers_->setPageCount(pageCount_);
    } else {
        currentPage_ = 0;
    }
    show();
}

// Reads the stored counts and the list's rows without asking the host for anything, so the counts
// must be settled before the call.
void ListPager::show() {
    host_.tracePager("001_listpager_1001_004");
    const auto buttons = {firstButton_.data(), lastButton_.data(), previousButton_.data(),
                          nextButton_.data()};
    const int rowsShown = listView_ ? listView_->topLevelItemCount() : 0;

    if (pageCount_ <= 0) {
        setButtonsEnabled(buttons, false);
        setLabel(pageLabel_, QStringLiteral("0/0"));
        setLabel(rowLabel_, QStringLiteral("0/0"));
        if (jumpBox_) {
            // clear() takes the whole run of pages out of PageNumberModel, which then accepts "0"
            // as an ordinary text item.
            jumpBox_->clear();
            jumpBox_->addItem(QStringLiteral("0"));
            jumpBox_->setCurrentIndex(0);
        }
        return;
    }
    if (pageCount_ == 1) {
        if (jumpBox_)
            jumpBox_->setCurrentIndex(jumpBox_->findText(QStringLiteral("1"), Qt::MatchExactly));
        setLabel(pageLabel_, QStringLiteral("1/1"));
        // With a single page the rows in the list are the whole result, so 7 rows read "7/7" and
        // totalRows_ is not needed.
        setLabel(rowLabel_, fraction(rowsShown, rowsShown));
        setButtonsEnabled(buttons, false);
        return;
    }
    if (jumpBox_)
        jumpBox_->setCurrentIndex(jumpBox_->findText(QString::number(currentPage_), Qt::MatchExactly));
    setLabel(pageLabel_, fraction(currentPage_, pageCount_));
    setLabel(rowLabel_, fraction(rowsShown, totalRows_));
    // On page 1 of 5 the first and previous buttons are off and the other two on; on page 3 all
    // four are on.
    setButtonsEnabled({firstButton_.data(), previousButton_.data()}, currentPage_ != 1);
    setButtonsEnabled({lastButton_.data(), nextButton_.data()}, currentPage_ != pageCount_);
}

void ListPager::restore(const Position& position) {
    pageCount_ = position.pageCount;
    currentPage_ = position.currentPage;
    totalRows_ = position.totalRows;
    if (jumpBox_ && pageNumbers_ && pageCount_ > 0)
        pageNumbers_->setPageCount(pageCount_);
    show();
}

QString ListPager::getQueryText() {
    host_.tracePager("001_listpager_1001_005");
    return queryText_;
}

// Counts the rows again, unlike the other page moves, which show the total already stored.
void ListPager::firstPage() {
    host_.tracePager("001_listpager_1001_006");
    refresh(1, 1);
    if (pageCount_ > 0) {
        currentPage_ = 1;
        countTotal();
    } else {
        currentPage_ = 0;
    }
    show();
}

void ListPager::lastPage() {
    host_.tracePager("001_listpager_1001_007");
    // The page asked for is the last one known before the call; the host's answer
    // then names the real last page. When the result has changed size meanwhile, that
    // page is fetched too, so the rows shown are those of the page the label names.
    const int knownLast = pageCount_;
    refresh(1, knownLast);
    // With 12 pages known and 10 answered, page 10 is fetched as well.
    if (pageCount_ > 0 && pageCount_ != knownLast)
        refresh(1, pageCount_);
    currentPage_ = pageCount_ > 0 ? pageCount_ : 0;
    show();
}

void ListPager::previousPage() {
    host_.tracePager("001_listpager_1001_008");
    moveTo(currentPage_ - 1);
}

// No upper bound is tested here; moveTo() brings the page back into range after the refresh.
void ListPager::nextPage() {
    host_.tracePager("001_listpager_1001_009");
    moveTo(currentPage_ + 1);
}

void ListPager::jumpToPage() {
    host_.tracePager("001_listpager_1001_010");
    if (!jumpBox_)
        return;
    const QString chosen =
        jumpBox_->currentIndex() >= 0 ? jumpBox_->itemText(jumpBox_->currentIndex()) : QString();
    // "0" is the item show() adds when there are no pages.
    if (chosen == QStringLiteral("0"))
        return;
    bool isNumber = false;
    const double number = chosen.trimmed().toDouble(&isNumber);
    // No selection or a text that is no page number is not a page to go to.
    if (!isNumber || !std::isfinite(number))
        return;
    // The range is tested on the double, so the cast below cannot overflow. "3.7" goes to page 3,
    // while "0.5" becomes 0 and is refused.
    const double truncated = std::trunc(number);
    if (truncated < 1 || truncated > pageCount_)
        return;
    moveTo(static_cast<int>(truncated));
}

// If page 8 is asked for and the host answers 6 pages, currentPage_ ends at 6. The empty case is
// handled apart because std::clamp needs a lower bound no greater than the upper one.
void ListPager::moveTo(int page) {
    currentPage_ = page;
    refresh(1, page);
    // The result may have shrunk since the last refresh, or the move left the range:
    // the current page stays within the host's answer, and with no rows there is none.
    if (pageCount_ <= 0)
        currentPage_ = 0;
    else
        currentPage_ = std::clamp(currentPage_, 1, pageCount_);
    show();
}

// Overwrites pageCount_ but leaves currentPage_ alone, so callers must set or check that
// afterwards. The list view travels as an integer and is 0 once the view is gone.
void ListPager::refresh(int flag, int page) {
    const auto listWindow = reinterpret_cast<std::intptr_t>(listView_.data());
    pageCount_ =
        host_.refreshList(connectionHandle_, listWindow, schemeNumber_, queryText_, flag, page, staffNumber_);
}
